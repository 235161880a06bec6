/*
 * Turns target text such as `Canvas/Label.text` into a node that can be read and, where a setter
 * exists, written. Parse splits the text into a head and steps, consulting the class registry but
 * not the scene. Resolve then lets Head find the starting object or component and hands one node
 * through Member, Index, Child and PickType, which replace it in place. Nodes read live objects or
 * storage through closures, apart from counts, which are fixed when resolved. The first failure
 * ends the walk and carries a flag that separates a script's mistake from an unexpected game
 * state.
 */
#include "app/ConsoleTarget.h"

#include <charconv>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// '/' is not a stop character, so a whole object path like `Canvas/Panel` is read as one word.
// Names that contain a stop character cannot be written in a target.
bool Stop(char c) {
    return c == '.' || c == ':' || c == '[' || c == ']';
}

// Reads up to the next '.', ':', '[' or ']'.
std::string_view Word(std::string_view text, size_t& i) {
    // The result is a view into `text` and is empty when `i` already stands on a stop character or
    // at the end; Parse turns that into its own error for each place a name is due.
    const size_t from = i;
    while (i < text.size() && !Stop(text[i]))
        ++i;
    return text.substr(from, i - from);
}

// Reads "[12]" into 12 and moves `i` past the ']'. On failure `i` stays where it was, and Parse
// gives up at once.
bool Bracket(std::string_view text, size_t& i, long long& out, std::string& error) {
    // text[i] is '['.
    const size_t close = text.find(']', i);
    // The comma expression stores the message and then returns false; Parse uses the same form
    // throughout.
    if (close == std::string_view::npos) return error = "a '[' without its ']'", false;
    const std::string_view digits = text.substr(i + 1, close - i - 1);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: "2x" yields 2 but stops early and is refused. "-1" parses and is caught by the sign
    // test, and a number too large for long long sets `ec`. Later casts to size_t rely on the
    // index not being negative.
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || out < 0)
        return error = "\"[" + std::string(digits) + "]\" is not an index (a whole number from 0)", false;
    i = close + 1;
    return true;
}

// "[i]". Built by appending: g++ 12 at -O2 warns (-Wrestrict, wrongly) on "[" + to_string(i).
std::string Indexed(long long i) {
    std::string s(1, '[');
    s += std::to_string(i);
    s += ']';
    return s;
}

ConsoleError Fail(std::string message) {
    return ConsoleError{false, std::move(message)};
}
ConsoleError ScriptFail(std::string message) {
    return ConsoleError{true, std::move(message)};
}

// Lists a class's own fields before those of its bases, for error messages.
std::string FieldNames(const ClassInfo& c) {
    std::string s;
    for (const ClassInfo* k = &c; k; k = k->base())
        for (const auto& f : k->fields())
            s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

std::string FieldNames(const TypeInfo& t) {
    std::string s;
    for (const auto& f : t.fields)
        s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

// A null pointer becomes a Null node here, so callers can pass a missing object straight in and
// let the next step, or the printing, deal with it.
ConsoleNode ObjectNode(Object* o) {
    ConsoleNode n;
    n.kind = o ? ConsoleNode::Kind::Object : ConsoleNode::Kind::Null;
    n.object = o;
    return n;
}

// Declared early because the two builders call each other: a record prints its fields through
// FieldNode, and a field with storage is built by StoredNode.
ConsoleNode FieldNode(const FieldInfo& f, void* self);

// Climbs from the object to its root, putting each parent in front: "Label", then "Panel/Label",
// then "Canvas/Panel/Label".
std::string FullPath(const GameObject& o) {
    std::string p = o.name;
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}

// A node for a value stored at `data` of type `type` (a list element or a record field).
ConsoleNode StoredNode(const TypeInfo& type, void* data) {
    // A reference is followed at once, so the next step acts on the object it names. The slot is
    // remembered even when the reference is empty, since that is what allows it to be pointed at
    // something.
    if (type.kind == TypeKind::Ref) {
        ConsoleNode n = ObjectNode(type.deref(data));
        n.refInfo = &type;
        n.refData = data;
        return n;
    }
    ConsoleNode n;
    n.kind = ConsoleNode::Kind::Value;
    n.type = &type;
    n.data = data;
    if (type.kind == TypeKind::List) {
        // "[a, b, c]", each entry as it would print alone.
        n.get = [&type, data] {
            std::string s(1, '[');
            const size_t count = type.size(data);
            for (size_t i = 0; i < count; ++i) {
                if (i) s += ", ";
                // Going through StoredNode makes nested lists, records and references print by
                // their own rules; an empty reference inside a list shows as "null".
                s += StoredNode(*type.element, type.at(data, i)).Text();
            }
            return s + "]";
        };
    } else if (type.kind == TypeKind::Record) {
        // Prints name and value pairs: a record with x = 1 and y = 2 becomes "{x 1, y 2}". The
        // record's own address serves as `self` for its fields.
        n.get = [&type, data] {
            std::string s;
            for (const auto& f : type.fields)
                s += (s.empty() ? "" : ", ") + f.name + " " + FieldNode(f, data).Text();
            return "{" + s + "}";
        };
    } else {
        n.get = [&type, data] { return type.toString(data); };
        // The text conversion decides whether a write succeeds, and its result is passed back to
        // the caller.
        n.set = [&type, data](std::string_view v) { return type.fromString(data, v); };
    }
    return n;
}

// A node for a reflected field of `self`.
ConsoleNode FieldNode(const FieldInfo& f, void* self) {
    // A field with an address can be walked into as a list, record or reference. One without is
    // known only through its getter and leaves `data` null, which makes Member and Index treat it
    // as a plain value.
    if (f.address) {
        ConsoleNode n = StoredNode(*f.type, f.address(self));
        // Writes go through the setter when the class gave one, so its side effects happen.
        if (f.set) n.set = [&f, self](std::string_view v) { return f.set(self, v); };
        return n;
    }
    ConsoleNode n;
    n.kind = ConsoleNode::Kind::Value;
    n.type = f.type;
    n.get = [&f, self] { return f.get ? f.get(self) : std::string(); };
    if (f.set) n.set = [&f, self](std::string_view v) { return f.set(self, v); };
    return n;
}

// Wraps a getter and setter pair as a bool value without storage. Passing no setter leaves `set`
// empty, which marks the node read-only.
ConsoleNode BoolNode(std::function<bool()> get, std::function<void(bool)> set) {
    ConsoleNode n;
    n.kind = ConsoleNode::Kind::Value;
    n.type = &TypeOf<bool>();
    n.get = [get] { return std::string(get() ? "true" : "false"); };
    if (set)
        n.set = [set](std::string_view v) {
            bool b = false;
            // Text that is not a bool is refused before the setter runs, so a bad write changes
            // nothing.
            if (!TypeOf<bool>().fromString(&b, v)) return false;
            set(b);
            return true;
        };
    return n;
}

// Any text is accepted, so a write reports success once the setter has run. Callers that wrap a
// number replace the type afterwards.
ConsoleNode TextNode(std::function<std::string()> get, std::function<void(std::string)> set) {
    ConsoleNode n;
    n.kind = ConsoleNode::Kind::Value;
    n.type = &TypeOf<std::string>();
    n.get = std::move(get);
    if (set)
        n.set = [set](std::string_view v) {
            set(std::string(v));
            return true;
        };
    return n;
}

}  // namespace

// `Canvas/Label.text` gives the Path head "Canvas/Label" and a Member step "text";
// `@Enemy[2].child[0]` gives the tag Enemy, index 2 and a Child step 0. `out` is cleared first,
// but may be partly filled when this returns false.
bool ConsoleTarget::Parse(std::string_view text, ConsolePath& out, std::string& error) {
    out = ConsolePath{};
    out.text = std::string(text);
    if (text.empty()) return error = "an empty target", false;
    size_t i = 0;
    if (text[0] == '@') {
        ++i;
        out.head = ConsolePath::Head::Tag;
        out.name = std::string(Word(text, i));
        if (out.name.empty()) return error = "a tag name must follow '@'", false;
        // A bracket right after the tag belongs to the head and selects among the tagged objects.
        // A second one becomes an Index step.
        if (i < text.size() && text[i] == '[' && !Bracket(text, i, out.index, error)) return false;
    } else {
        // The leading slash is dropped from the name, but it still forces an object lookup where
        // the bare name would be taken as a component class.
        const bool rooted = text[0] == '/';
        if (rooted) ++i;
        out.name = std::string(Word(text, i));
        if (out.name.empty())
            return error = "\"" + std::string(text) + "\" does not start with a name", false;
        const ClassInfo* c = ClassInfo::Find(out.name);
        // Only a single unrooted name that matches a component class counts as a Type head.
        // Anything with a '/' is a path, even if its parts are class names.
        if (!rooted && out.name.find('/') == std::string::npos && c && c->IsA(Component::StaticClass()))
            out.head = ConsolePath::Head::Type;
        else
            out.head = ConsolePath::Head::Path;
    }
    while (i < text.size()) {
        ConsoleStep step;
        const char c = text[i];
        if (c == '[') {
            step.kind = ConsoleStep::Kind::Index;
            if (!Bracket(text, i, step.index, error)) return false;
        } else if (c == '.') {
            ++i;
            step.name = std::string(Word(text, i));
            if (step.name.empty()) return error = "a field name must follow '.'", false;
            // `child` is special only when a bracket follows; a plain `.child` stays an ordinary
            // field name.
            if (step.name == "child" && i < text.size() && text[i] == '[') {
                step.kind = ConsoleStep::Kind::Child;
                if (!Bracket(text, i, step.index, error)) return false;
            }
        } else if (c == ':') {
            ++i;
            step.kind = ConsoleStep::Kind::Pick;
            step.name = std::string(Word(text, i));
            if (step.name.empty()) return error = "a class name must follow ':'", false;
            // Checked while parsing, so a misspelt class is reported as a script error whatever
            // the scene holds.
            const ClassInfo* k = ClassInfo::Find(step.name);
            if (!k || !k->IsA(Component::StaticClass()))
                return error = "no component class is named \"" + step.name + "\"", false;
        } else {
            // Reached by a stray ']' or by text right after a bracket, such as the 'b' in
            // "list[0]b".
            return error = std::string("unexpected '") + c + "' in \"" + std::string(text) + "\"", false;
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

bool ConsoleTarget::Resolve(std::string_view text, ConsoleNode& out, ConsoleError& error) const {
    ConsolePath path;
    std::string why;
    if (!Parse(text, path, why)) return error = ScriptFail(why), false;
    return Resolve(path, out, error);
}

// `out` is also the working node of the walk, so after a failure it may hold the last node reached
// and should not be used.
bool ConsoleTarget::Resolve(const ConsolePath& path, ConsoleNode& out, ConsoleError& error) const {
    if (!Head(path, out, error)) return false;
    // `shown` is the part of the target already walked, and grows only after each step has run. If
    // `Door.key.name` fails because `key` is empty, the message therefore names "Door.key".
    std::string shown;
    if (path.head == ConsolePath::Head::Tag) {
        shown = "@" + path.name;
        // Index 0 is left out, so `@Enemy` and `@Enemy[0]` read the same in messages.
        if (path.index) shown += Indexed(path.index);
    } else {
        shown = path.name;
    }
    for (const ConsoleStep& step : path.steps) {
        bool ok = false;
        switch (step.kind) {
            case ConsoleStep::Kind::Member:
                ok = Member(out, step.name, shown, error);
                shown += "." + step.name;
                break;
            case ConsoleStep::Kind::Index:
                ok = Index(out, step.index, shown, error);
                shown += Indexed(step.index);
                break;
            case ConsoleStep::Kind::Child:
                ok = Child(out, step.index, shown, error);
                shown += ".child" + Indexed(step.index);
                break;
            case ConsoleStep::Kind::Pick:
                ok = PickType(out, step.name, shown, error);
                shown += ":" + step.name;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Returns null with the error filled in for anything but an object. An empty reference counts as a
// game state failure, while a value is the script's mistake.
GameObject* ConsoleTarget::ResolveObject(const ConsolePath& path, ConsoleError& error) const {
    ConsoleNode node;
    if (!Resolve(path, node, error)) return nullptr;
    if (node.kind == ConsoleNode::Kind::Null) {
        error = Fail(path.text + " is empty (it refers to no object)");
        return nullptr;
    }
    if (node.kind == ConsoleNode::Kind::Value) {
        error = ScriptFail(path.text + " is a value (" + node.Text() + "), not an object");
        return nullptr;
    }
    return node.gameObject();
}

std::string ConsoleTarget::Elsewhere(std::string_view path) const {
    // A moved or renamed parent is the usual mistake: say where objects of that name are.
    const size_t slash = path.rfind('/');
    // Only the last name matters here: for "Canvas/Old/Label" every object called "Label" is a
    // candidate, wherever it sits.
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string found;
    int shown = 0;
    for (GameObject* o : world_.AllObjects()) {
        if (o->name != last) continue;
        // Three full paths are listed; a fourth match adds only the dots, to keep the message
        // short.
        if (++shown > 3) {
            found += ", ...";
            break;
        }
        found += (found.empty() ? "" : ", ") + FullPath(*o);
    }
    return found.empty() ? "" : " (objects of that name: " + found + ")";
}

// A bare name is searched among all objects at any depth, while a path with a '/' must start at a
// root object. In both cases the first active match returns at once and the first inactive one is
// kept as the fallback.
GameObject* ConsoleTarget::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    GameObject* inactive = nullptr;
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* o : world_.AllObjects()) {
            // Objects already marked for destruction are passed over, so a dying object does not
            // hide a live one of the same name.
            if (o->name != path || o->destroyRequested()) continue;
            if (o->activeInHierarchy()) return o;
            if (!inactive) inactive = o;
        }
        return inactive;
    }
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = path.substr(slash + 1);
    for (GameObject* root : world_.RootObjects()) {
        if (root->name != first) continue;
        Transform* t = root->transform().Find(rest);
        // Several roots may share a name, so one that lacks the rest of the path does not end the
        // search.
        if (!t) continue;
        GameObject* o = &t->gameObject();
        if (o->activeInHierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

// Searches twice, first without inactive objects and then with them, so an inactive component is
// returned only when the first search finds nothing.
Component* ConsoleTarget::FindComponent(const ClassInfo& type) const {
    if (Component* c = world_.FindObjectOfType(type, false)) return c;
    return world_.FindObjectOfType(type, true);
}

// Finds the node the steps start from, and leaves `out` untouched on failure.
bool ConsoleTarget::Head(const ConsolePath& path, ConsoleNode& out, ConsoleError& error) const {
    switch (path.head) {
        case ConsolePath::Head::Tag: {
            const auto found = world_.FindGameObjectsWithTag(path.name);
            // Indexes count from 0: with two tagged objects, [1] is the last and [2] fails. The
            // message tells having none apart from having too few.
            if (static_cast<size_t>(path.index) >= found.size()) {
                error = Fail(found.empty() ? "no active object is tagged \"" + path.name + "\""
                                           : "only " + std::to_string(found.size()) +
                                                 " active objects are tagged \"" + path.name + "\"");
                return false;
            }
            out = ObjectNode(found[static_cast<size_t>(path.index)]);
            return true;
        }
        case ConsolePath::Head::Type: {
            const ClassInfo* c = ClassInfo::Find(path.name);
            // An unknown class is treated like one with no instance, and both fall through to the
            // search by object name.
            if (Component* found = c ? FindComponent(*c) : nullptr) {
                out = ObjectNode(found);
                return true;
            }
            // A class name that is also an object's name ("Canvas") still finds the object.
            if (GameObject* o = FindByPath(path.name)) {
                out = ObjectNode(o);
                return true;
            }
            error = Fail("no " + path.name + " in the scene \"" + world_.sceneName() + "\"");
            return false;
        }
        case ConsolePath::Head::Path: {
            GameObject* o = FindByPath(path.name);
            if (!o) {
                error = Fail("no object named \"" + path.name + "\" in the scene \"" + world_.sceneName() +
                             "\"" + Elsewhere(path.name));
                return false;
            }
            out = ObjectNode(o);
            return true;
        }
    }
    return false;
}

// Handles empty references first, then values, then objects. For an object the order of lookup
// decides who answers: the component's own fields, the built-in names, the game object's reflected
// fields, then each component in turn. Moving a step changes what existing scripts read when names
// clash.
bool ConsoleTarget::Member(ConsoleNode& node, const std::string& name, const std::string& shown,
                           ConsoleError& error) const {
    if (node.kind == ConsoleNode::Kind::Null) {
        // A reference to nothing is not an active object; anything else it cannot answer.
        if (name == "active" || name == "activeSelf") {
            // There is no object to switch, so the node has no setter, but a script can still test
            // the state without an error.
            node = BoolNode([] { return false; }, nullptr);
            return true;
        }
        error = Fail(shown + " is empty (it refers to no object), so it has no ." + name);
        return false;
    }

    if (node.kind == ConsoleNode::Kind::Value) {
        const TypeInfo& t = *node.type;
        // Without storage there is no address to find fields from, so such a record falls through
        // to the plain value error below.
        if (t.kind == TypeKind::Record && node.data) {
            if (const FieldInfo* f = t.FindField(name)) {
                node = FieldNode(*f, node.data);
                return true;
            }
            error = ScriptFail(shown + " has no field \"" + name + "\" (fields: " + FieldNames(t) + ")");
            return false;
        }
        if (t.kind == TypeKind::List && node.data &&
            (name == "count" || name == "Count" || name == "Length")) {
            // The count is taken now and captured, so the node keeps it even if the list grows
            // later; resolve the target again for a fresh one.
            const size_t n = t.size(node.data);
            node = TextNode([n] { return std::to_string(n); }, nullptr);
            // TextNode marks its node as a string, so the type is corrected here to keep the count
            // a number.
            node.type = &TypeOf<int>();
            return true;
        }
        error = ScriptFail(shown + " is a value (" + node.Text() + ") and has no ." + name);
        return false;
    }

    GameObject* go = node.gameObject();
    Component* comp = node.component();
    // A component's own fields come first; the names every object answers come next.
    if (comp) {
        // Coming first, a component's field hides a built-in name: if its class reflects
        // `enabled`, that field is used and not the object's switch.
        if (const FieldInfo* f = comp->classInfo().FindField(name)) {
            node = FieldNode(*f, comp);
            return true;
        }
    }
    // The closures below capture this Ref and test it on each call, so reading through an empty
    // one gives false, empty text or a zero position.
    Ref<GameObject> ref(go);
    if (name == "active") {
        // Reading asks for activeInHierarchy but writing calls SetActive, as `.activeSelf` does,
        // so a value written here need not read back the same.
        node = BoolNode([ref] { return ref && ref->activeInHierarchy(); },
                        [ref](bool on) {
                            if (ref) ref->SetActive(on);
                        });
        return true;
    }
    if (name == "activeSelf") {
        node = BoolNode([ref] { return ref && ref->activeSelf(); },
                        [ref](bool on) {
                            if (ref) ref->SetActive(on);
                        });
        return true;
    }
    if (name == "enabled") {
        // Only behaviours have a switch of their own (found above); an object answers for itself.
        node = BoolNode([ref] { return ref && ref->activeSelf(); },
                        [ref](bool on) {
                            if (ref) ref->SetActive(on);
                        });
        return true;
    }
    if (name == "name") {
        node = TextNode([ref] { return ref ? ref->name : std::string(); },
                        [ref](std::string s) {
                            if (ref) ref->name = std::move(s);
                        });
        return true;
    }
    if (name == "tag") {
        node = TextNode([ref] { return ref ? ref->tag() : std::string(); },
                        [ref](std::string s) {
                            if (ref) ref->setTag(std::move(s));
                        });
        return true;
    }
    if (name == "parent") {
        Transform* p = go->transform().parent();
        // A root object has no parent and yields a Null node. No reference slot is recorded, so
        // the parent cannot be re-pointed through this node.
        node = ObjectNode(p ? &p->gameObject() : nullptr);
        return true;
    }
    if (name == "childCount") {
        const size_t n = go->transform().childCount();
        node = TextNode([n] { return std::to_string(n); }, nullptr);
        node.type = &TypeOf<int>();
        return true;
    }
    if (name == "position") {
        // Starts from a fresh node so that the object pointer and reference slot of the previous
        // step do not linger in a value.
        node = ConsoleNode{};
        node.kind = ConsoleNode::Kind::Value;
        node.type = &TypeOf<Vec3>();
        // The position is computed from the transform and has no storage, so `.position.x` is
        // refused; all three numbers are read and written as one text.
        node.get = [ref] {
            Vec3 p = ref ? ref->transform().position() : Vec3(0, 0, 0);
            return TypeOf<Vec3>().toString(&p);
        };
        node.set = [ref](std::string_view v) {
            Vec3 p;
            // Parsing goes into a local first, so malformed text leaves the object where it was.
            if (!ref || !TypeOf<Vec3>().fromString(&p, v)) return false;
            ref->transform().setPosition(p);
            return true;
        };
        return true;
    }
    if (const FieldInfo* f = go->classInfo().FindField(name)) {
        node = FieldNode(*f, go);
        return true;
    }
    // An object's components answer in order: `Canvas/Label.text` is the label's text.
    for (const auto& c : go->components()) {
        // The first component with the field wins. This also runs when the target named a
        // component, so a field its class lacks may be answered by another component on the same
        // object.
        if (const FieldInfo* f = c->classInfo().FindField(name)) {
            node = FieldNode(*f, c.get());
            return true;
        }
    }
    // A named component has a fixed set of fields, so a missing one is a script error. What an
    // object carries depends on the scene, so that case is reported as a game state failure.
    if (comp) {
        error = ScriptFail(comp->classInfo().name() + " has no field \"" + name +
                           "\" (fields: " + FieldNames(comp->classInfo()) + ")");
    } else {
        std::string kinds;
        for (const auto& c : go->components())
            kinds += (kinds.empty() ? "" : ", ") + c->classInfo().name();
        error = Fail("object " + shown + " (\"" + go->name + "\") has no component with a field \"" + name +
                     "\" (it has: " + kinds + ")");
    }
    return false;
}

bool ConsoleTarget::Index(ConsoleNode& node, long long index, const std::string& shown,
                          ConsoleError& error) const {
    // Only a list with storage can be indexed. An empty reference gets a state failure, while
    // indexing an object or another value is the script's mistake.
    if (node.kind != ConsoleNode::Kind::Value || !node.type || node.type->kind != TypeKind::List ||
        !node.data) {
        if (node.kind == ConsoleNode::Kind::Null) {
            error = Fail(shown + " is empty (it refers to no object), so it has no [" +
                         std::to_string(index) + "]");
            return false;
        }
        error = ScriptFail(shown + " is not a list, so it cannot take [" + std::to_string(index) + "]");
        return false;
    }
    const size_t n = node.type->size(node.data);
    // The cast relies on Bracket having refused negative numbers. With 3 entries, [2] is the last
    // one accepted.
    if (static_cast<size_t>(index) >= n) {
        error = Fail(shown + " has " + std::to_string(n) + " entries, so it has no [" +
                     std::to_string(index) + "]");
        return false;
    }
    // An entry that is a reference becomes an object node, so `list[0].name` can go on walking.
    // Other entries keep a pointer into the list and should be used before the list changes.
    node = StoredNode(*node.type->element, node.type->at(node.data, static_cast<size_t>(index)));
    return true;
}

bool ConsoleTarget::Child(ConsoleNode& node, long long index, const std::string& shown,
                          ConsoleError& error) const {
    if (node.kind != ConsoleNode::Kind::Object) {
        error = node.kind == ConsoleNode::Kind::Null
                    ? Fail(shown + " is empty, so it has no children")
                    : ScriptFail(shown + " is a value, so it has no children");
        return false;
    }
    // A component node works here too, because gameObject() gives the object that carries it.
    Transform& t = node.gameObject()->transform();
    if (static_cast<size_t>(index) >= t.childCount()) {
        error = Fail(shown + " (\"" + node.gameObject()->name + "\") has " + std::to_string(t.childCount()) +
                     " children, so it has no child[" + std::to_string(index) + "]");
        return false;
    }
    node = ObjectNode(&t.GetChild(static_cast<size_t>(index))->gameObject());
    return true;
}

bool ConsoleTarget::PickType(ConsoleNode& node, const std::string& type, const std::string& shown,
                             ConsoleError& error) const {
    const ClassInfo* c = ClassInfo::Find(type);
    // Parse already refuses unknown classes; this covers a ConsolePath that was filled in by other
    // means.
    if (!c) {
        error = ScriptFail("no component class is named \"" + type + "\"");
        return false;
    }
    if (node.kind != ConsoleNode::Kind::Object) {
        error = node.kind == ConsoleNode::Kind::Null
                    ? Fail(shown + " is empty, so it has no " + type)
                    : ScriptFail(shown + " is a value, so it has no " + type);
        return false;
    }
    GameObject* go = node.gameObject();
    // The search is made on the game object, so a pick can also follow a component and move to
    // another one beside it.
    Component* found = go->GetComponent(*c);
    if (!found) {
        error = Fail("object " + shown + " (\"" + go->name + "\") has no " + type);
        return false;
    }
    node = ObjectNode(found);
    return true;
}

}  // namespace aq
