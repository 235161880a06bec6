#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ConsoleCompare.h"
#include "app/ConsoleLine.h"
#include "app/ConsoleTarget.h"

namespace aq {

// One console line, checked and split into its parts before the script runs, so a script that
// cannot be read fails before it has changed anything.
struct ConsoleCommand {
    enum class Verb {
        Seed,
        Scene,
        Frames,
        Advance,
        Call,
        Click,
        Key,
        Axis,
        Touch,
        Ad,
        SaveSet,
        WalletAdd,
        Get,
        Set,
        Place,
        Screenshot,
        Echo,
        ExpectActive,
        ExpectText,
        ExpectLog,
        ExpectCount,
        ExpectWallet,
        ExpectSave,
        ExpectValue
    };

    Verb verb = Verb::Echo;
    int line = 0;
    std::string text;  // the command as written, without its comment

    ConsolePath target;  // most commands' subject
    ConsolePath other;   // place ... at OTHER
    std::string name;    // method, key, axis, scene, save key, file, ad action, touch phase, value type
    std::string value;   // the literal to set or compare with
    std::vector<ConsoleToken> args;  // call arguments, converted when the operation is known
    ConsoleCompare::Op op = ConsoleCompare::Op::Eq;
    int64_t count = 0;   // frames, seed, wallet amount, count
    double amount = 0;   // seconds, axis value
    float x = 0, y = 0;  // touch

    // False with the reason when the words do not make a command.
    static bool Parse(const std::vector<ConsoleToken>& words, ConsoleCommand& out, std::string& error);
    // Every command word, for messages.
    static const char* Verbs();
};

}  // namespace aq
