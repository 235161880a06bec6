#pragma once

#if __has_include(<source_location>)
#include <source_location>
#endif
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Reflection.h"

namespace aq {

class Behaviour;
class Component;
class GameObject;
class Object;
class World;

// Reaches classes the game calls without including them, through the registry by class and
// member name. Every such call names a ByName::Target (core/ByNameTargets.h holds them all), so
// one test can check that each target is registered. An object without the component is normal
// and silent; a class, field or operation that is not registered at all is a developer error:
// the first such call from each place writes one line to the developer log with the caller.
class ByName {
  public:
    enum class Kind { Class, Field, Method };

    // A class, or a field or operation of a class, that the game reaches by name. It is listed in
    // Targets() while it exists, so declare the game's as constants.
    struct Target {
        Target(std::string_view className, std::string_view member, Kind kind);
        explicit Target(std::string_view className) : Target(className, {}, Kind::Class) {}
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;
        ~Target();
        std::string_view className;
        std::string_view member;
        Kind kind;
        std::string text() const;
    };
    static std::span<const Target* const> Targets();
    // Why the target cannot be reached ("no class X is registered", ...); empty when it can.
    static std::string Missing(const Target& target);

#ifdef __cpp_lib_source_location
    using Caller = std::source_location;
#else
    // clang 14 over libstdc++ 12 has no std::source_location; its builtins name the same call site.
    struct Caller {
        static constexpr Caller current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                        const char* function = __builtin_FUNCTION()) {
            return Caller{file, line, function};
        }
        constexpr const char* file_name() const { return file_; }
        constexpr unsigned line() const { return line_; }
        constexpr const char* function_name() const { return function_; }
        const char* file_;
        unsigned line_;
        const char* function_;
    };
#endif

    // The first component of the object whose class is, or derives from, the target's class.
    static Component* Find(const GameObject& object, const Target& target, Caller at = Caller::current());
    static Behaviour* FindBehaviour(const GameObject& object, const Target& target,
                                    Caller at = Caller::current());
    // The first such component in the world (inactive objects too when asked).
    static Component* FindObjectOfType(World& world, const Target& target, bool includeInactive = false,
                                       Caller at = Caller::current());

    // Field targets. False ("false" for GetBool) when the field is missing or the text does not parse.
    static bool SetField(Component& target, const Target& field, std::string_view text,
                         Caller at = Caller::current());
    // On the object's component of the field's class; false when it has none.
    static bool SetField(const GameObject& object, const Target& field, std::string_view text,
                         Caller at = Caller::current());
    static bool SetRefField(Component& target, const Target& field, Object* value,
                            Caller at = Caller::current());
    static bool GetBool(Component& target, const Target& field, Caller at = Caller::current());

    // Method targets: calls the operation; false when it is missing.
    static bool Call(Component& target, const Target& method, const Value& arg = {},
                     Caller at = Caller::current());

    // Forgets which misses were already logged (a new world logs them again).
    static void ResetLogged();

  private:
    static bool Report(World& world, const Target& target, std::string_view problem, const Caller& at);
    static bool Check(World& world, const Component* target, const Target& member, Kind kind,
                      const Caller& at);
};

}  // namespace aq
