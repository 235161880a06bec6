#pragma once

#include <string>
#include <vector>

namespace aq {

// One step after the head of a target.
struct ConsoleStep {
    enum class Kind { Member, Index, Child, Pick };
    Kind kind = Kind::Member;
    std::string name;     // Member: field name; Pick: class name
    long long index = 0;  // Index, Child
};

// A target as written, split but not yet looked up.
struct ConsolePath {
    enum class Head { Tag, Type, Path };
    Head head = Head::Path;
    std::string name;     // the tag, class or object path
    long long index = 0;  // @Tag[i]
    std::vector<ConsoleStep> steps;
    std::string text;  // as written, for messages
};

}  // namespace aq
