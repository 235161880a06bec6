#pragma once

#include <string>
#include <string_view>

namespace aq {

// A saved setting: its case-sensitive key and the value its readers get while it is absent.
struct IntKey {
    const char* name;
    int readDefault;
};
struct FloatKey {
    const char* name;
    float readDefault;
};
struct StringKey {
    const char* name;
    const char* readDefault;
};

// Every key the game keeps in its saved settings, in one place.
namespace keys {

// Progress of the character and the quests.
inline constexpr IntKey CurrentQuest{"CurrentQuest", 0};
inline constexpr IntKey Level{"Level", 1};
inline constexpr IntKey Exp{"Exp", 0};
inline constexpr IntKey MaxExp{"MaxExp", 75};
inline constexpr IntKey HP{"HP", 75};
inline constexpr IntKey MP{"MP", 50};
inline constexpr IntKey EatStat{"EatStat", 30};
inline constexpr IntKey DrinkStat{"DrinkStat", 30};
inline constexpr IntKey Tutorial{"Tutorial", 0};

// Appearance and profile. Owned textures and hats are saved under their object's own name (read 0).
inline constexpr IntKey setTexture{"setTexture", 0};
inline constexpr IntKey setHat{"setHat", 0};
inline constexpr StringKey PlayerName{"PlayerName", ""};
inline constexpr IntKey Started{"Started", 0};

// Menu choices no level scene reads back.
inline constexpr IntKey Player{"Player", 0};
inline constexpr IntKey FreeMode{"FreeMode", 0};
inline constexpr IntKey demo{"demo", 0};
inline constexpr IntKey Scene{"Scene", 0};
inline constexpr IntKey World{"World", 0};
inline constexpr IntKey setP{"setP", 0};

// The front end's own: the furthest quest row reached (a replayed earlier row keeps it), the row
// being replayed plus one (0: none), and the links the menus open, empty until someone sets them.
inline constexpr IntKey ReachedQuest{"ReachedQuest", 0};
inline constexpr IntKey ReplayQuest{"ReplayQuest", 0};
inline constexpr StringKey RateLink{"RateLink", ""};
inline constexpr StringKey StoreLink{"StoreLink", ""};
inline constexpr StringKey PrivacyLink{"PrivacyLink", ""};
// The menus' sound switch: 1 on, 0 off (every sound silent), kept for the next session.
inline constexpr IntKey Sound{"Sound", 1};

// Read but written by nobody. "currentQuest" differs from "CurrentQuest" by its first letter.
inline constexpr IntKey Unlock{"Unlock", 0};
inline constexpr IntKey P_Body{"P_Body", 0};
inline constexpr IntKey currentQuestLower{"currentQuest", 0};

// Consumable attacks: "AttackCount" + attack number.
inline constexpr const char* AttackCountPrefix = "AttackCount";
inline constexpr int AttackCountDefault = 2;
inline constexpr IntKey S_Atk{"S_Atk", 1};

// Hints, guides and small panels. "info" + hint number.
inline constexpr const char* InfoPrefix = "info";
inline constexpr int InfoDefault = 0;
inline constexpr IntKey Care{"Care", 0};
inline constexpr IntKey Cake{"Cake", 0};
inline constexpr IntKey Bone{"Bone", 0};
inline constexpr IntKey Milk{"Milk", 0};
inline constexpr IntKey Toy{"Toy", 0};
inline constexpr IntKey SailorsHat{"SailorsHat", 0};
inline constexpr IntKey F_Buy{"F_Buy", 0};
inline constexpr IntKey Policy{"Policy", 1};

// Collections: "Pack" + pack number; an unlocked pack under its own identifier (read 0).
inline constexpr const char* PackPrefix = "Pack";
inline constexpr int PackDefault = 0;

// Last placement of the player.
inline constexpr FloatKey PlayerX{"PlayerX", 0};
inline constexpr FloatKey PlayerY{"PlayerY", 0};
inline constexpr FloatKey PlayerZ{"PlayerZ", 0};

// The wallet's one currency.
inline constexpr const char* Coins = "coins";

// A key made of a prefix and a number: no separator, no leading zeros ("AttackCount1").
inline std::string Numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// Every integer key with a fixed name, for look-ups by name.
inline constexpr IntKey kIntKeys[] = {
    CurrentQuest, Level,    MaxExp,       Exp,         HP,      MP,     EatStat,
    DrinkStat,    Tutorial, setTexture,   setHat,      Started, Player, FreeMode,
    demo,         Scene,    World,        setP,        Unlock,  P_Body, currentQuestLower,
    S_Atk,        Care,     Cake,         Bone,        Milk,    Toy,    SailorsHat,
    F_Buy,        Policy,   ReachedQuest, ReplayQuest,
};

// What the game's readers get for an absent integer key, numbered keys included; 0 for any other.
int ReadDefault(std::string_view key);

}  // namespace keys
}  // namespace aq
