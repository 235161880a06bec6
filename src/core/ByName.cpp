/*
 * Resolves class and member names through the reflection registry, so a call can reach a component
 * whose header is not included. Targets enter a shared list as they are constructed. Member calls
 * go through one check before touching the component, while the find functions look the class up
 * themselves. Failures in naming or kind end in one reporter, which uses a shared set to log each
 * call site and target pair once until the set is cleared.
 */
#include "core/ByName.h"

#include <set>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"

namespace aq {

namespace {

// A function-local static exists before the first Target constructor finishes, whichever source
// file initialises first, and so is destroyed after the targets that remove themselves from it.
std::vector<const ByName::Target*>& TargetList() {
    static std::vector<const ByName::Target*> list;
    return list;
}

// Call sites and targets already reported to the current world.
std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}

// The variable exists only so that its initialiser runs the registration at start-up.
[[maybe_unused]] const bool kResetsWithWorld = SharedState::Register(&ByName::ResetLogged);

// "QuestManager.cpp:490 aq::QuestManager::TagPlayer" from a source location.
std::string Where(const ByName::Caller& at) {
    // The parameter list is cut before the return type, because parameters can contain spaces:
    // "void aq::A::F(int, int)" becomes "void aq::A::F", then "aq::A::F". A bare function name
    // passes through unchanged.
    std::string_view file = at.file_name();
    if (size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::string_view fn = at.function_name();
    if (size_t paren = fn.find('('); paren != std::string_view::npos) fn = fn.substr(0, paren);
    if (size_t space = fn.find_last_of(' '); space != std::string_view::npos) fn.remove_prefix(space + 1);
    return std::string(file) + ":" + std::to_string(at.line()) + " " + std::string(fn);
}

const char* KindName(ByName::Kind kind) {
    return kind == ByName::Kind::Field ? "field" : kind == ByName::Kind::Method ? "operation" : "class";
}

std::string WithArticle(ByName::Kind kind) {
    return std::string(kind == ByName::Kind::Method ? "an " : "a ") + KindName(kind);
}

}  // namespace

ByName::Target::Target(std::string_view cls, std::string_view m, Kind k)
    : className(cls), member(m), kind(k) {
    // The list stores the address of the target itself, which is why targets cannot be copied.
    TargetList().push_back(this);
}

ByName::Target::~Target() {
    auto& list = TargetList();
    std::erase(list, this);
}

std::string ByName::Target::text() const {
    return member.empty() ? std::string(className) : std::string(className) + "." + std::string(member);
}

// The span views the live list, so constructing or destroying a target can invalidate it.
std::span<const ByName::Target* const> ByName::Targets() {
    return TargetList();
}

std::string ByName::Missing(const Target& target) {
    const ClassInfo* info = ClassInfo::Find(target.className);
    if (!info) return "no class " + std::string(target.className) + " is registered";
    // A Class target has no member to look up, so a registered class is enough.
    const bool found = target.kind == Kind::Field    ? info->FindField(target.member) != nullptr
                       : target.kind == Kind::Method ? info->FindMethod(target.member) != nullptr
                                                     : true;
    if (found) return {};
    return std::string(target.className) + " has no " + KindName(target.kind) + " " +
           std::string(target.member);
}

void ByName::ResetLogged() {
    Logged().clear();
}

// Always returns false, so a failing check can return the report directly. The problem text is not
// part of the set's key: a second, different problem with the same target at the same place is not
// logged.
bool ByName::Report(World& world, const Target& target, std::string_view problem, const Caller& at) {
    const std::string where = Where(at);
    if (Logged().insert(where + " " + target.text()).second)
        world.log.Write("by-name call from " + where + ": " + std::string(problem));
    return false;
}

// True when `member` can be used on `target` (a component of its class, the member registered).
bool ByName::Check(World& world, const Component* target, const Target& member, Kind kind, const Caller& at) {
    if (member.kind != kind)
        return Report(world, member,
                      "the target " + member.text() + " is listed as " + WithArticle(member.kind) +
                          ", used as " + WithArticle(kind),
                      at);
    // This must come before the look-up below, whose result is dereferenced without a null test.
    if (std::string missing = Missing(member); !missing.empty()) return Report(world, member, missing, at);
    const ClassInfo* info = ClassInfo::Find(member.className);
    if (target && !target->classInfo().IsA(*info))
        return Report(world, member,
                      target->classInfo().name() + " is not a " + std::string(member.className), at);
    return true;
}

// Null has two meanings here: the class is not registered, which is reported, or the object has no
// such component, which is silent.
Component* ByName::Find(const GameObject& object, const Target& target, Caller at) {
    const ClassInfo* info = ClassInfo::Find(target.className);
    if (!info) {
        Report(object.world(), target, Missing(target), at);
        return nullptr;
    }
    return object.GetComponent(*info);
}

Behaviour* ByName::FindBehaviour(const GameObject& object, const Target& target, Caller at) {
    // A component that is not a Behaviour also gives null, without a report.
    return dynamic_cast<Behaviour*>(Find(object, target, at));
}

Component* ByName::FindObjectOfType(World& world, const Target& target, bool includeInactive, Caller at) {
    const ClassInfo* info = ClassInfo::Find(target.className);
    if (!info) {
        Report(world, target, Missing(target), at);
        return nullptr;
    }
    return world.FindObjectOfType(*info, includeInactive);
}

bool ByName::SetField(Component& target, const Target& field, std::string_view text, Caller at) {
    if (!Check(target.world(), &target, field, Kind::Field, at)) return false;
    const FieldInfo* f = target.classInfo().FindField(field.member);
    // A registered setter takes precedence over writing through the address. With neither a setter
    // nor an address and parser, the result is a silent false.
    if (f->set) return f->set(&target, text);
    if (!f->address || !f->type->fromString) return false;
    return f->type->fromString(f->address(&target), text);
}

bool ByName::SetField(const GameObject& object, const Target& field, std::string_view text, Caller at) {
    Component* c = Find(object, field, at);
    // Passing `at` on keeps the original caller in the log; the default argument would name this
    // line instead.
    return c && SetField(*c, field, text, at);
}

bool ByName::SetRefField(Component& target, const Target& field, Object* value, Caller at) {
    if (!Check(target.world(), &target, field, Kind::Field, at)) return false;
    const FieldInfo* f = target.classInfo().FindField(field.member);
    // Only the address route is used here, so a field without an address is reported as not a
    // reference even if it has a setter.
    if (!f->address || f->type->kind != TypeKind::Ref)
        return Report(target.world(), field, field.text() + " is not a reference", at);
    return f->type->assign(f->address(&target), value);
}

bool ByName::GetBool(Component& target, const Target& field, Caller at) {
    if (!Check(target.world(), &target, field, Kind::Field, at)) return false;
    const FieldInfo* f = target.classInfo().FindField(field.member);
    // The value is compared as text, from the getter if there is one. A field with neither getter
    // nor address gives "" and so reads false, as does any spelling other than "true" or "1".
    std::string text = f->get ? f->get(&target) : (f->address ? f->type->toString(f->address(&target)) : "");
    return text == "true" || text == "1";
}

bool ByName::Call(Component& target, const Target& method, const Value& arg, Caller at) {
    if (!Check(target.world(), &target, method, Kind::Method, at)) return false;
    const MethodInfo* m = target.classInfo().FindMethod(method.member);
    // The default Value holds monostate and means no argument, so the operation gets an empty list
    // instead of one blank value. The true returned below says that the operation was invoked, not
    // what it returned.
    if (std::holds_alternative<std::monostate>(arg)) {
        m->invoke(target, {});
    } else {
        const Value args[1] = {arg};
        m->invoke(target, args);
    }
    return true;
}

}  // namespace aq
