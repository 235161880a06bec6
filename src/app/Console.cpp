/*
 * Drives the running game from a text script and checks what it finds there. Load turns the whole
 * text into commands first, so a line that does not parse stops the run before the script has
 * changed anything in the game; Run then passes the commands to Execute in order and stops at the
 * first that is not Ok. Execute handles the simple verbs itself and hands the rest to methods such
 * as Call, Set and Expect, which find their objects through targets_. The string `why` travels
 * beside the outcome: on Ok it is a note for the output, otherwise the reason printed with the
 * source and line.
 */
#include "app/Console.h"
#include "app/ConsoleLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "app/FrameLoop.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"

namespace aq {
namespace {

// Shared by the command that adds to the wallet and the one that checks it, so both work on the
// same balance.
constexpr const char* kCurrency = "coins";

bool Int(const std::string& s, int64_t& out) {
    return ConsoleLine::ParseInt(s, out);
}
bool Real(const std::string& s, double& out) {
    return ConsoleLine::ParseReal(s, out);
}

// Prints with %g, which keeps six significant digits: a float 0.1 widened to double comes out as
// "0.1" and not "0.10000000149", so a saved float can match the number as a script writes it.
std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Names kinds for error messages. Float and Double share one name because Call reads their
// arguments the same way.
std::string KindName(TypeKind k) {
    switch (k) {
        case TypeKind::Bool:
            return "bool";
        case TypeKind::Int:
            return "int";
        case TypeKind::Float:
        case TypeKind::Double:
            return "float";
        case TypeKind::String:
            return "string";
        case TypeKind::Ref:
            return "object";
        default:
            return "value";
    }
}

// Gives the form shown in error messages: a method Move with an Int and a String parameter reads
// "Move(int, string)".
std::string Signature(const MethodInfo& m) {
    std::string s;
    for (TypeKind k : m.params)
        s += (s.empty() ? "" : ", ") + KindName(k);
    return m.name + "(" + s + ")";
}

// Lists the class's own methods first and then those of each base in turn, so inherited operations
// are offered in the error message too.
std::string MethodNames(const ClassInfo& c) {
    std::string s;
    for (const ClassInfo* k = &c; k; k = k->base())
        for (const auto& m : k->methods())
            s += (s.empty() ? "" : ", ") + Signature(m);
    return s.empty() ? "none" : s;
}

// Reads a reflected field by name as text; false when the class has no such field.
bool ReadField(Object& o, const char* name, std::string& out) {
    const FieldInfo* f = o.classInfo().FindField(name);
    if (!f) return false;
    // A getter takes precedence over the raw address. The address is usable only when the field's
    // type can also turn itself into text; a field with neither counts as unreadable, like a
    // missing one.
    if (f->get) {
        out = f->get(&o);
        return true;
    }
    if (f->address && f->type->toString) {
        out = f->type->toString(f->address(&o));
        return true;
    }
    return false;
}

// A text component: one of the interface's texts when that class exists, else anything
// with a text field.
bool IsText(const Component& c) {
    // Looked up once, on the first call, and kept for the life of the process, so the class has to
    // be registered before the first text lookup.
    static const ClassInfo* text = ClassInfo::Find("Text");
    if (text) return c.classInfo().IsA(*text);
    return c.classInfo().FindField("text") != nullptr;
}

// Searches depth first: the object's own components, then each child's whole subtree in order, and
// the first hit wins. With activeOnly an inactive object ends the search of its branch at once,
// since nothing below it can be active in the hierarchy.
Component* TextIn(GameObject& o, bool activeOnly) {
    if (activeOnly && !o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.components())
        if (IsText(*c)) return c.get();
    for (Transform* t : o.transform().children())
        if (Component* c = TextIn(t->gameObject(), activeOnly)) return c;
    return nullptr;
}

}  // namespace

Console::Console(World& world, FrameLoop& loop, std::ostream& out, std::ostream& err)
    : world_(world), loop_(loop), targets_(world), out_(out), err_(err) {}

// Parses without touching the world. On failure `error` starts with the line number, to which Run
// prepends the source name, and `out` still holds the commands read before the bad line, so
// callers must not use it.
bool Console::Load(std::string_view script, std::vector<ConsoleCommand>& out, std::string& error) {
    out.clear();
    int line = 0;
    size_t at = 0;
    // The comparison is <= so that an empty last line is visited too: for "a\n" the second pass
    // starts at 2, equal to the size, and reads an empty text.
    while (at <= script.size()) {
        const size_t nl = script.find('\n', at);
        const std::string_view text =
            script.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        // Without a newline the position moves one past the size, which is what ends the loop;
        // stopping at the size itself would read an empty line again and again.
        at = nl == std::string_view::npos ? script.size() + 1 : nl + 1;
        ++line;
        std::vector<ConsoleToken> words;
        std::string why;
        if (!ConsoleLine::Split(text, words, why)) {
            error = std::to_string(line) + ": cannot parse `" + std::string(text) + "`: " + why;
            return false;
        }
        // Skipped only after the line has been counted, so the numbers in messages match the
        // script as an editor shows it.
        if (words.empty()) continue;
        ConsoleCommand c;
        if (!ConsoleCommand::Parse(words, c, why)) {
            error = std::to_string(line) + ": cannot parse `" + ConsoleLine::Join(words) + "`: " + why;
            return false;
        }
        c.line = line;
        out.push_back(std::move(c));
    }
    return true;
}

// Reads the stream to its end before the first command runs, so a script typed on standard input
// does nothing until the input is closed.
int Console::Run(std::istream& in, const std::string& source) {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Run(text, source);
}

// Returns kBadScript for a line that cannot be parsed or run, kFailed when the game did not do or
// hold what a command needed, and kPassed otherwise. Commands that ran before the stop keep their
// effects on the world.
int Console::Run(std::string_view script, const std::string& source) {
    std::vector<ConsoleCommand> commands;
    std::string error;
    if (!Load(script, commands, error)) {
        err_ << source << ":" << error << "\n";
        return kBadScript;
    }
    // Done once for each Console, so an ad mode chosen by one script still holds when Run is
    // called again with another.
    if (!started_) {
        started_ = true;
        // A script decides what happens to every rewarded video (ad complete / ad close), unless
        // it asks for `ad auto complete`.
        if (Services* s = world_.services()) s->ads().SetOutcome(AdOutcome::Manual);
    }
    // The loop's counter is not reset between scripts; the difference gives the frames this script
    // ran.
    const int64_t framesBefore = loop_.framesRun();
    for (const ConsoleCommand& c : commands) {
        std::string why;
        const Outcome o = Execute(c, why);
        if (o == Outcome::Ok) {
            // A command that went well may still have something to say, such as the value of a
            // get, an echo or the result of a call.
            if (!why.empty()) out_ << source << ":" << c.line << ": " << why << "\n";
            continue;
        }
        if (o == Outcome::Failed) {
            err_ << source << ":" << c.line << ": failed: `" << c.text << "`\n  found: " << why << "\n";
            return kFailed;
        }
        err_ << source << ":" << c.line << ": cannot run `" << c.text << "`: " << why << "\n";
        return kBadScript;
    }
    out_ << source << ": passed, " << commands.size() << " commands, " << loop_.framesRun() - framesBefore
         << " frames\n";
    return kPassed;
}

// Sorts a lookup error: one the script itself caused becomes BadScript, while one that comes from
// the state of the scene becomes Failed.
Console::Outcome Console::FromError(const ConsoleError& e, std::string& why) const {
    why = e.message;
    return e.script ? Outcome::BadScript : Outcome::Failed;
}

// Fewer frames than asked for means the game has quit. That is still Ok, so a script can go on to
// check the state after quitting, and quitNoted_ keeps the note from being repeated for later
// frame commands.
Console::Outcome Console::RunFrames(int64_t frames, std::string& why) {
    const int64_t ran = loop_.Run(frames);
    if (ran < frames && !quitNoted_) {
        quitNoted_ = true;
        why = "the game has asked to quit; frames no longer run";
    }
    return Outcome::Ok;
}

Console::Outcome Console::Execute(const ConsoleCommand& c, std::string& why) {
    using V = ConsoleCommand::Verb;
    Services* services = world_.services();
    switch (c.verb) {
        case V::Seed:
            world_.random.Seed(static_cast<uint64_t>(c.count));
            return Outcome::Ok;
        case V::Scene:
            // Here and below, the comma operator stores the message in `why` first and then
            // returns the outcome after the comma.
            if (!world_.LoadSceneNow(c.name))
                return why = "the scene \"" + c.name + "\" did not load", Outcome::Failed;
            return Outcome::Ok;
        case V::Frames:
            return RunFrames(c.count, why);
        case V::Advance:
            // Rounds to the nearest frame. The division can land just under a whole number, and
            // plain truncation would then run one frame too few.
            return RunFrames(std::llround(c.amount / FrameLoop::kFrameSeconds), why);
        case V::Call:
            return Call(c, why);
        case V::Click:
            return Click(c, why);
        case V::Key:
            // A tap matches both lines, so the press and the release reach the input in one
            // command with no frame run between them.
            if (c.value == "down" || c.value == "tap") world_.input().SetKey(c.name, true);
            if (c.value == "up" || c.value == "tap") world_.input().SetKey(c.name, false);
            return Outcome::Ok;
        case V::Axis:
            world_.input().SetAxis(c.name, static_cast<float>(c.amount));
            return Outcome::Ok;
        case V::Touch: {
            Input& in = world_.input();
            // Without a window nothing sizes the cameras: they must see the screen the touch is on.
            for (Camera* cam : world_.FindObjectsOfType<Camera>(true))
                cam->SetScreenSize(in.screenWidth(), in.screenHeight());
            Vec2 at(c.x, c.y);
            // A named target replaces the coordinates on the line with the point where that object
            // appears on the screen.
            if (!c.target.text.empty() && !ScreenPointOf(c.target, at, why)) return Outcome::Failed;
            // Touches use finger 0 throughout, so a down, later moves and a final up on separate
            // lines form one gesture, with frames able to run in between.
            if (c.name == "tap" || c.name == "down") in.BeginTouch(0, at.x, at.y);
            if (c.name == "move") in.MoveTouch(0, at.x, at.y);
            if (c.name == "tap" || c.name == "up") {
                // The finger is moved to the release point before it lifts, so the gesture ends
                // where the line says. A tap needs no move because it began there.
                if (c.name == "up") in.MoveTouch(0, at.x, at.y);
                in.EndTouch(0);
            }
            return Outcome::Ok;
        }
        case V::Ad:
            return Ad(c, why);
        case V::SaveSet: {
            if (!services) return why = "this run has no saved settings", Outcome::Failed;
            // Relies on the parser having put the type word in the arguments; front() on an empty
            // list would be undefined.
            const std::string& type = c.args.front().text;
            int64_t n = 0;
            double d = 0;
            // The number is parsed as part of the condition, so a value that does not fit its
            // named type falls through and is saved as a string.
            if (type == "int" && Int(c.value, n))
                services->settings().SetInt(c.name, static_cast<int>(n));
            else if (type == "float" && Real(c.value, d))
                services->settings().SetFloat(c.name, static_cast<float>(d));
            else
                services->settings().SetString(c.name, c.value);
            return Outcome::Ok;
        }
        case V::WalletAdd:
            if (!services) return why = "this run has no wallet", Outcome::Failed;
            services->wallet().Add(kCurrency, static_cast<int>(c.count));
            return Outcome::Ok;
        case V::Get: {
            ConsoleNode node;
            ConsoleError e;
            if (!targets_.Resolve(c.target, node, e)) return FromError(e, why);
            // The answer goes out through `why`, which Run prints for a command that succeeded.
            why = c.target.text + " = " + node.Text();
            return Outcome::Ok;
        }
        case V::Set:
            return Set(c, why);
        case V::Place:
            return Place(c, why);
        case V::Screenshot:
            // Without a handler the command is noted and passes, so the same script can run both
            // headless and in a window.
            if (!screenshot_) {
                why = "screenshot " + c.name + ": window mode only";
                return Outcome::Ok;
            }
            if (!screenshot_(c.name, why)) return Outcome::Failed;
            why = "screenshot " + c.name;
            return Outcome::Ok;
        case V::Echo:
            why = c.value;
            return Outcome::Ok;
        default:
            // The verbs not handled above go to Expect, which rejects one it does not know as
            // BadScript. A new action verb therefore needs its own case here.
            return Expect(c, why);
    }
}

Console::Outcome Console::Ad(const ConsoleCommand& c, std::string& why) {
    Services* services = world_.services();
    if (!services) return why = "this run has no advertising service", Outcome::Failed;
    AdService& ads = services->ads();
    // Complete and close act on the video showing now and fail when there is none. The other names
    // only set how the service settles videos, so they work at any time.
    if (c.name == "complete" || c.name == "close") {
        const bool ok = c.name == "complete" ? ads.Complete() : ads.Close();
        if (!ok) return why = "no rewarded video is showing", Outcome::Failed;
    } else if (c.name == "auto complete") {
        ads.SetOutcome(AdOutcome::AutoComplete);
    } else if (c.name == "auto close") {
        ads.SetOutcome(AdOutcome::AutoClose);
    } else {
        ads.SetOutcome(AdOutcome::Manual);
    }
    return Outcome::Ok;
}

// Finds the receiver and its method, turns each word into the type its parameter wants, and
// invokes. Nothing is invoked until the whole argument list has been converted.
Console::Outcome Console::Call(const ConsoleCommand& c, std::string& why) {
    ConsoleNode node;
    ConsoleError e;
    if (!targets_.Resolve(c.target, node, e)) return FromError(e, why);
    if (node.kind == ConsoleNode::Kind::Null)
        return why = c.target.text + " is empty (it refers to no object)", Outcome::Failed;
    if (node.kind == ConsoleNode::Kind::Value)
        return why = c.target.text + " is a value, not an object with operations", Outcome::BadScript;

    // Both are set together: from the named component, or from the object's first component that
    // has the operation.
    Object* receiver = nullptr;
    const MethodInfo* method = nullptr;
    if (Component* comp = node.component()) {
        receiver = comp;
        method = comp->classInfo().FindMethod(c.name);
        if (!method)
            return why = comp->classInfo().name() + " has no operation " + c.name +
                         " (operations: " + MethodNames(comp->classInfo()) + ")",
                   Outcome::BadScript;
    } else {
        GameObject* go = node.gameObject();
        // Component order decides when several components have a method of this name; naming the
        // component in the path picks another.
        for (const auto& comp : go->components()) {
            if ((method = comp->classInfo().FindMethod(c.name))) {
                receiver = comp.get();
                break;
            }
        }
        if (!method)
            return why = "object \"" + go->name + "\" has no component with an operation " + c.name,
                   Outcome::Failed;
    }
    // Checked before the conversion below, which indexes the parameters by argument position and
    // would otherwise run past their end.
    if (c.args.size() != method->params.size())
        return why = Signature(*method) + " takes " + std::to_string(method->params.size()) + " argument" +
                     (method->params.size() == 1 ? "" : "s") + ", the line gives " +
                     std::to_string(c.args.size()),
               Outcome::BadScript;

    std::vector<Value> args;
    for (size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.args[i].text;
        const TypeKind k = method->params[i];
        const std::string bad =
            "argument " + std::to_string(i + 1) + " of " + Signature(*method) + ": " + Quoted(a);
        int64_t n = 0;
        double d = 0;
        switch (k) {
            case TypeKind::Bool:
                if (a == "true" || a == "1")
                    args.emplace_back(true);
                else if (a == "false" || a == "0")
                    args.emplace_back(false);
                else
                    return why = bad + " is not true or false", Outcome::BadScript;
                break;
            case TypeKind::Int:
                // The text is read as 64 bits and then held to the range of int: 3000000000 is
                // refused here, where the cast alone would turn it into -1294967296.
                if (!Int(a, n) || n < INT32_MIN || n > INT32_MAX)
                    return why = bad + " is not a whole number", Outcome::BadScript;
                args.emplace_back(static_cast<int>(n));
                break;
            case TypeKind::Float:
            case TypeKind::Double:
                if (!Real(a, d)) return why = bad + " is not a number", Outcome::BadScript;
                args.emplace_back(static_cast<float>(d));
                break;
            case TypeKind::Ref: {
                // Only the bare word means no object. A quoted "null" is resolved like any other
                // path, so an object of that name can still be passed.
                if (a == "null" && !c.args[i].quoted) {
                    args.emplace_back(static_cast<Object*>(nullptr));
                    break;
                }
                ConsoleNode target;
                ConsoleError te;
                if (!targets_.Resolve(a, target, te)) return FromError(te, why);
                if (target.kind == ConsoleNode::Kind::Value)
                    return why = bad + " is a value, not an object", Outcome::BadScript;
                args.emplace_back(target.object);
                break;
            }
            default:
                // Strings and the kinds without a case of their own are handed over as the text on
                // the line.
                args.emplace_back(a);
                break;
        }
    }
    const std::string result = method->invoke(*receiver, args);
    // An empty result prints nothing; otherwise the output shows the command followed by what it
    // returned.
    if (!result.empty()) why = c.text + " -> " + result;
    return Outcome::Ok;
}

// Presses a button through its own Click method and not through a touch, so the conditions a
// player faces are checked here first: the object active in the hierarchy, the button enabled and
// interactable.
Console::Outcome Console::Click(const ConsoleCommand& c, std::string& why) {
    static const ClassInfo* buttonClass = ClassInfo::Find("Button");
    if (!buttonClass) return why = "this build has no interface buttons", Outcome::BadScript;
    ConsoleNode node;
    ConsoleError e;
    if (!targets_.Resolve(c.target, node, e)) return FromError(e, why);
    if (node.kind == ConsoleNode::Kind::Null)
        return why = c.target.text + " is empty (it refers to no button)", Outcome::Failed;
    if (node.kind == ConsoleNode::Kind::Value)
        return why = c.target.text + " is a value, not a button", Outcome::BadScript;
    Component* button = node.component();
    // The path may name the object or another component on it; either way the Button on that same
    // object is used. Its children are not searched.
    if (!button || !button->classInfo().IsA(*buttonClass))
        button = node.gameObject()->GetComponent(*buttonClass);
    GameObject& go = *node.gameObject();
    if (!button) return why = "object \"" + go.name + "\" has no Button", Outcome::Failed;
    // A player can only press what is on screen and accepts presses.
    if (!go.activeInHierarchy()) return why = "the button \"" + go.name + "\" is not active", Outcome::Failed;
    if (auto* b = dynamic_cast<Behaviour*>(button); b && !b->enabled())
        return why = "the button \"" + go.name + "\" is disabled", Outcome::Failed;
    std::string interactable;
    // A button class with no readable field of this name counts as interactable, since ReadField
    // then returns false and the check is skipped.
    if (ReadField(*button, "interactable", interactable) && interactable != "true")
        return why = "the button \"" + go.name + "\" is not interactable", Outcome::Failed;
    const MethodInfo* click = button->classInfo().FindMethod("Click");
    if (!click) return why = button->classInfo().name() + " has no Click operation", Outcome::BadScript;
    // The button has the last word on whether it takes the press.
    if (click->invoke(*button, {}) == "false")
        return why = "the button \"" + go.name + "\" did not take the press", Outcome::Failed;
    return Outcome::Ok;
}

Console::Outcome Console::Set(const ConsoleCommand& c, std::string& why) {
    ConsoleNode node;
    ConsoleError e;
    if (!targets_.Resolve(c.target, node, e)) return FromError(e, why);
    // Reference slots come first because they take an object, or null, and not text. The kind
    // check further down would turn away a slot that is empty or already points to an object.
    if (node.refInfo) {
        Object* to = nullptr;
        // For the word null `to` stays a null pointer, which asks the slot to let go of its
        // object.
        if (c.value != "null") {
            ConsoleNode target;
            ConsoleError te;
            if (!targets_.Resolve(c.value, target, te)) return FromError(te, why);
            if (target.kind == ConsoleNode::Kind::Value)
                return why = Quoted(c.value) + " is a value, not an object to refer to", Outcome::BadScript;
            to = target.object;
        }
        // A slot that refuses the object as named gets two more tries below. For a null both casts
        // give null, so a refusal leads straight to the error.
        if (node.refInfo->assign(node.refData, to)) return Outcome::Ok;
        // The slot wants the other side: an object for a component, or one of its components.
        if (auto* comp = dynamic_cast<Component*>(to);
            comp && node.refInfo->assign(node.refData, &comp->gameObject()))
            return Outcome::Ok;
        // Offers the components in order and stops at the first one the slot accepts.
        if (auto* go = dynamic_cast<GameObject*>(to))
            for (const auto& comp : go->components())
                if (node.refInfo->assign(node.refData, comp.get())) return Outcome::Ok;
        return why = c.target.text + " cannot refer to " + Quoted(c.value) + " (wrong kind of object)",
               Outcome::BadScript;
    }
    if (node.kind != ConsoleNode::Kind::Value)
        return why = c.target.text + " is an object; set one of its fields", Outcome::BadScript;
    if (!node.set) return why = c.target.text + " cannot be changed", Outcome::BadScript;
    // The setter parses the text itself and returns false when it does not fit the field's type.
    if (!node.set(c.value))
        return why = Quoted(c.value) + " is not a " + (node.type ? node.type->name : std::string("value")) +
                     " for " + c.target.text,
               Outcome::BadScript;
    return Outcome::Ok;
}

// Turns an object into the pixel a finger would touch. It fails when the object is not found, when
// there is no main camera, or when the point lies outside the view; it does not test whether
// something else covers the object.
bool Console::ScreenPointOf(const ConsolePath& path, Vec2& out, std::string& why) {
    ConsoleError e;
    GameObject* o = targets_.ResolveObject(path, e);
    if (!o) {
        FromError(e, why);
        return false;
    }
    Camera* cam = Camera::main(world_);
    if (!cam) return why = "touch " + o->name + ": the scene has no main camera", false;
    // The middle of its solid shape, as a finger would aim; its position without one.
    Vec3 aim = o->transform().position();
    for (const auto& comp : o->components())
        if (auto* col = dynamic_cast<const Collider*>(comp.get()); col && col->enabled() && !col->isTrigger) {
            // The first solid collider decides, even when the object has several.
            aim = col->bounds().center;
            break;
        }
    const Vec3 v = cam->WorldToViewportPoint(aim);
    // The depth test matters: a point behind the camera can still project to x and y between 0 and
    // 1.
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
        return why = "touch " + o->name + ": it is not on the screen", false;
    const Input& in = world_.input();
    // Viewport y grows upwards and touch y downwards, hence the flip: on an 800 by 600 screen the
    // viewport point (0.25, 0.75) becomes pixel (200, 150).
    out = {v.x * static_cast<float>(in.screenWidth()), (1 - v.y) * static_cast<float>(in.screenHeight())};
    return true;
}

Console::Outcome Console::Place(const ConsoleCommand& c, std::string& why) {
    ConsoleError e;
    GameObject* a = targets_.ResolveObject(c.target, e);
    if (!a) return FromError(e, why);
    GameObject* b = targets_.ResolveObject(c.other, e);
    if (!b) return FromError(e, why);
    // Copied before anything moves, so the destination stays put even when both objects hang under
    // the same root.
    const Vec3 to = b->transform().position();
    // A character walks as a whole: its root carries the controller, so the root moves and the
    // named object arrives at the spot.
    static const ClassInfo* controller = ClassInfo::Find("CharacterController");
    Transform& root = a->transform().root();
    // The root moves by the distance the named object still has to go. With the root at x 10, the
    // object at 11 and the spot at 5, the step is -6: the root lands at 4 and the object at 5.
    if (controller && root.gameObject().GetComponent(*controller))
        root.setPosition(root.position() + (to - a->transform().position()));
    else
        a->transform().setPosition(to);
    return Outcome::Ok;
}

// Gets the text a path stands for. `outcome` is written only when this returns false, and `why`
// then holds the reason; on success the caller reads `out`.
bool Console::TextOf(const ConsolePath& path, std::string& out, std::string& why, Outcome& outcome) const {
    ConsoleNode node;
    ConsoleError e;
    if (!targets_.Resolve(path, node, e)) {
        outcome = FromError(e, why);
        return false;
    }
    // A path that ends in a field gives that field's own text, with no search for a text
    // component.
    if (node.kind == ConsoleNode::Kind::Value) {
        out = node.Text();
        return true;
    }
    if (node.kind == ConsoleNode::Kind::Null) {
        why = path.text + " is empty (it refers to no object)";
        outcome = Outcome::Failed;
        return false;
    }
    // A component that is itself a text is used directly; any other component, or an object,
    // starts a search from its object.
    Component* text = node.component();
    if (!text || !IsText(*text)) {
        GameObject& go = *node.gameObject();
        // Visible texts are tried first, so a hidden label earlier in the tree does not win over
        // the one on screen. The second pass lets a script read texts that are all hidden.
        text = TextIn(go, true);
        if (!text) text = TextIn(go, false);
    }
    if (!text || !ReadField(*text, "text", out)) {
        why = "object \"" + node.gameObject()->name + "\" has no text on it or among its children";
        outcome = Outcome::Failed;
        return false;
    }
    return true;
}

// Most cases only fill `found`, `expected` and `shown`, and the comparison at the end decides for
// them; the log check returns on its own because it searches many lines.
Console::Outcome Console::Expect(const ConsoleCommand& c, std::string& why) {
    using V = ConsoleCommand::Verb;
    Services* services = world_.services();
    std::string found;  // the value compared
    std::string shown;  // how it reads in the failure message
    std::string expected = c.value;
    ConsoleCompare::Op op = c.op;

    switch (c.verb) {
        case V::ExpectActive: {
            ConsoleNode node;
            ConsoleError e;
            if (!targets_.Resolve(c.target, node, e)) return FromError(e, why);
            if (node.kind == ConsoleNode::Kind::Value) {
                // A field may stand in for an object here only when it is a bool, which is then
                // compared as true or false.
                if (!node.type || node.type->kind != TypeKind::Bool)
                    return why = c.target.text + " is a value (" + node.Text() + "), not an object",
                           Outcome::BadScript;
                found = node.Text();
            } else if (node.kind == ConsoleNode::Kind::Null) {
                // A reference to nothing counts as inactive, so expecting it to be inactive
                // passes.
                found = "false";
                shown = c.target.text + " refers to no object";
            } else {
                GameObject& go = *node.gameObject();
                found = go.activeInHierarchy() ? "true" : "false";
                shown = "\"" + go.name + "\" is " + (found == "true" ? "active" : "inactive");
                // The object's own flag is on while the hierarchy says inactive, so the cause must
                // be further up.
                if (found == "false" && go.activeSelf()) shown += " (a parent is hidden)";
            }
            op = ConsoleCompare::Op::Eq;
            break;
        }
        case V::ExpectText: {
            Outcome o = Outcome::Failed;
            if (!TextOf(c.target, found, why, o)) return o;
            shown = "the text is " + Quoted(found);
            break;
        }
        case V::ExpectLog: {
            const auto& lines = world_.log.entries();
            bool any = false;
            for (const auto& l : lines)
                any = any || l.find(c.value) != std::string::npos;
            // Passes when presence and wish agree: found with Contains, or not found with the
            // other operator. Past this line the expectation has failed.
            if (any == (op == ConsoleCompare::Op::Contains)) return Outcome::Ok;
            why = "the developer log has " + std::to_string(lines.size()) + " lines";
            // An unwanted text was found, so the first line holding it is shown; otherwise the end
            // of the log gives a hint of what happened instead.
            if (any) {
                for (const auto& l : lines)
                    if (l.find(c.value) != std::string::npos) {
                        why += "; one is " + Quoted(l);
                        break;
                    }
            } else {
                // The sizes are unsigned, so subtracting 5 from a shorter log would wrap to a huge
                // number. With 12 lines this starts at 7 and shows five; with 3 it starts at 0.
                const size_t from = lines.size() > 5 ? lines.size() - 5 : 0;
                if (from < lines.size()) why += "; the last ones:";
                for (size_t i = from; i < lines.size(); ++i)
                    why += "\n    " + lines[i];
            }
            return Outcome::Failed;
        }
        case V::ExpectCount: {
            const ClassInfo* type = nullptr;
            // The type to count comes from the path's first step, or from its head when the path
            // starts with a type.
            if (!c.target.steps.empty()) type = ClassInfo::Find(c.target.steps.front().name);
            if (c.target.head == ConsolePath::Head::Type) type = ClassInfo::Find(c.target.name);
            std::vector<GameObject*> objects;
            if (c.target.head == ConsolePath::Head::Tag) {
                objects = world_.FindGameObjectsWithTag(c.target.name);
            } else if (c.target.head == ConsolePath::Head::Path) {
                // A path gives one object at most, and an inactive one leaves the list empty, so
                // the count is then 0.
                if (GameObject* o = targets_.FindByPath(c.target.name); o && o->activeInHierarchy())
                    objects = {o};
            } else {
                for (GameObject* o : world_.AllObjects())
                    if (o->activeInHierarchy()) objects.push_back(o);
            }
            int64_t n = 0;
            for (GameObject* o : objects) {
                if (!type) {
                    ++n;
                    continue;
                }
                // With a type this counts components and not objects: two matching ones on one
                // object add 2, and derived classes match as well.
                for (const auto& comp : o->components())
                    if (comp->classInfo().IsA(*type)) ++n;
            }
            found = std::to_string(n);
            // The number goes back to text because the shared comparison takes strings; the
            // command's own operator still applies.
            expected = std::to_string(c.count);
            shown = "the count is " + found;
            break;
        }
        case V::ExpectWallet:
            if (!services) return why = "this run has no wallet", Outcome::Failed;
            found = std::to_string(services->wallet().GetBalance(kCurrency));
            expected = std::to_string(c.count);
            shown = "the wallet holds " + found + " " + kCurrency;
            break;
        case V::ExpectSave: {
            if (!services) return why = "this run has no saved settings", Outcome::Failed;
            const auto v = services->settings().Find(c.name);
            double d = 0;
            // The expected value picks the default: a number on the line is compared with "0", any
            // other text with the empty string.
            if (!v) {
                // An absent key reads as the reader's default: 0, or the empty string.
                found = Real(c.value, d) ? "0" : "";
                shown = "\"" + c.name + "\" is not saved (reads as " + (found.empty() ? "\"\"" : found) + ")";
            } else {
                // Brings the stored int, float or string to text. The last branch uses std::get,
                // which throws on any other alternative, so a new settings type needs its own
                // branch before it.
                if (auto* i = std::get_if<int>(&*v))
                    found = std::to_string(*i);
                else if (auto* f = std::get_if<float>(&*v))
                    found = FloatText(*f);
                else
                    found = std::get<std::string>(*v);
                shown = "\"" + c.name + "\" is " + Quoted(found);
            }
            break;
        }
        case V::ExpectValue: {
            ConsoleNode node;
            ConsoleError e;
            if (!targets_.Resolve(c.target, node, e)) return FromError(e, why);
            found = node.Text();
            shown = c.target.text + " is " + Quoted(found);
            break;
        }
        default:
            return why = "not an expectation", Outcome::BadScript;
    }

    bool pass = false;
    std::string cannot;
    // False from Test means the two sides could not be compared at all, which is the script's
    // mistake; a comparison that was made but did not hold shows in `pass` instead.
    if (!ConsoleCompare::Test(found, op, expected, pass, cannot)) return why = cannot, Outcome::BadScript;
    if (pass) return Outcome::Ok;
    // A bool field checked for being active sets no wording of its own, so its bare value is
    // shown.
    why = shown.empty() ? Quoted(found) : shown;
    return Outcome::Failed;
}

}  // namespace aq
