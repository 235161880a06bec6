/*
 * Looks up classes, fields and operations by name, and converts values between their memory form,
 * text and the Value variant. Class look-ups walk from the derived class to its bases, and
 * operations go through a cache that a global counter marks stale. ScalarType pairs the text
 * parsers and printers below it into shared TypeInfo objects, which the header's TypeOf hands to
 * fields. The To... functions turn loosely typed call arguments into what an operation takes,
 * falling back to zero, false or empty text instead of failing.
 */
#include "platform/engine/Reflection.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/engine/Prefab.h"

namespace aq {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Records its own address in the global list, so a ClassInfo has to stay where it was made and
// never be destroyed. The cast is legal because the vector behind All() is not itself const.
ClassInfo::ClassInfo(std::string name, const ClassInfo* base) : name_(std::move(name)), base_(base) {
    auto& all = const_cast<std::vector<const ClassInfo*>&>(All());
    all.push_back(this);
}

// Compares addresses, not names, and counts a class as being itself. This relies on there being
// one ClassInfo per class.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

// A field in a derived class hides one of the same name in a base, because the nearer class is
// searched first.
const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const auto& f : c->fields_)
            if (f.name == n) return &f;
    return nullptr;
}

namespace {
// Bumped by every registration of an operation; starts above the "never built" mark.
uint64_t gMethodGeneration = 1;
}  // namespace

// The cache holds pointers into the methods_ vectors of this class and its bases, and a later
// registration may move those. A changed generation therefore forces a full rebuild before
// anything is read from it. Since emplace leaves an existing key alone, walking upward lets an
// override keep its place.
const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
    if (allMethodsBuilt_ != gMethodGeneration) {
        allMethods_.clear();
        for (const ClassInfo* c = this; c; c = c->base_)  // the most derived one wins
            for (const auto& [name, index] : c->methodIndex_)
                allMethods_.emplace(name, &c->methods_[index]);
        allMethodsBuilt_ = gMethodGeneration;
    }
    auto it = allMethods_.find(n);
    return it == allMethods_.end() ? nullptr : it->second;
}

void ClassInfo::AddField(FieldInfo f) {
    fields_.push_back(std::move(f));
}

// A replaced operation keeps its slot, so the index stored for its name stays right.
void ClassInfo::AddMethod(MethodInfo m) {
    auto it = methodIndex_.find(m.name);
    if (it != methodIndex_.end()) {
        methods_[it->second] = std::move(m);  // registered again: the later one replaces it
    } else {
        // The size before the push is the new element's index, and the name must be copied here
        // before m is moved from.
        methodIndex_.emplace(m.name, methods_.size());
        methods_.push_back(std::move(m));
    }
    // The counter is shared by all classes because caches of derived classes also point at this
    // class's operations.
    ++gMethodGeneration;
}

const ClassInfo* ClassInfo::Find(std::string_view n) {
    for (const ClassInfo* c : All())
        if (c->name() == n) return c;
    return nullptr;
}

// A static inside the function is made on first use, so classes can register during static
// initialisation whichever .cpp runs first.
const std::vector<const ClassInfo*>& ClassInfo::All() {
    static std::vector<const ClassInfo*> all;
    return all;
}

namespace detail {

std::string IntToString(long long v) {
    return std::to_string(v);
}

// The whole text must be a number: "12x" fails, though out may already hold 12. The plus sign is
// stripped because from_chars does not accept one.
bool ParseInt(std::string_view s, long long& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// strtod needs a terminated string, hence the copy. Leading spaces are accepted, but anything left
// after the number makes it fail.
static bool ParseDouble(std::string_view s, double& out) {
    std::string tmp(s);
    if (tmp.empty()) return false;
    char* end = nullptr;
    out = std::strtod(tmp.c_str(), &end);
    return end == tmp.c_str() + tmp.size();
}

// Keeps six significant digits, so 0.1234567 becomes "0.123457" and reading the text back need not
// give the same value.
static std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Wants exactly n numbers separated by whitespace. Numbers are stored as they are read, so "1 x"
// returns false with the first one already written.
static bool ParseFloats(std::string_view s, float* out, int n) {
    std::istringstream in{std::string(s)};
    for (int i = 0; i < n; ++i) {
        std::string tok;
        if (!(in >> tok)) return false;
        double d;
        if (!ParseDouble(tok, d)) return false;
        out[i] = static_cast<float>(d);
    }
    std::string extra;
    return !(in >> extra);
}

static std::string FloatsText(const float* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += FloatText(v[i]);
    }
    return s;
}

// The result says whether the text was understood; the value itself goes to out, which is
// untouched on failure.
bool ParseBool(std::string_view s, bool& out) {
    if (s == "true" || s == "1" || s == "True") return out = true, true;
    if (s == "false" || s == "0" || s == "False") return out = false, true;
    return false;
}

static TypeInfo Make(TypeKind kind, const char* name, std::function<std::string(const void*)> to,
                     std::function<bool(void*, std::string_view)> from) {
    TypeInfo t;
    t.kind = kind;
    t.name = name;
    t.toString = std::move(to);
    t.fromString = std::move(from);
    return t;
}

// The descriptions are statics built on the first call, so references to them can be kept for the
// rest of the run.
const TypeInfo& ScalarType(TypeKind kind) {
    static const TypeInfo kBool = Make(
        TypeKind::Bool, "bool",
        [](const void* p) { return std::string(*static_cast<const bool*>(p) ? "true" : "false"); },
        [](void* p, std::string_view s) { return ParseBool(s, *static_cast<bool*>(p)); });
    static const TypeInfo kInt = Make(
        TypeKind::Int, "int", [](const void* p) { return std::to_string(*static_cast<const int*>(p)); },
        [](void* p, std::string_view s) {
            long long v;
            // Parsing into a wider type first lets "3000000000" be refused instead of wrapping.
            if (!ParseInt(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
            *static_cast<int*>(p) = static_cast<int>(v);
            return true;
        });
    static const TypeInfo kFloat = Make(
        TypeKind::Float, "float", [](const void* p) { return FloatText(*static_cast<const float*>(p)); },
        [](void* p, std::string_view s) {
            double d;
            if (!ParseDouble(s, d)) return false;
            *static_cast<float*>(p) = static_cast<float>(d);
            return true;
        });
    static const TypeInfo kDouble = Make(
        TypeKind::Double, "double", [](const void* p) { return FloatText(*static_cast<const double*>(p)); },
        [](void* p, std::string_view s) { return ParseDouble(s, *static_cast<double*>(p)); });
    static const TypeInfo kString = Make(
        TypeKind::String, "string", [](const void* p) { return *static_cast<const std::string*>(p); },
        [](void* p, std::string_view s) {
            *static_cast<std::string*>(p) = std::string(s);
            return true;
        });
    // The vector and colour types are read as float arrays starting at their first member, so
    // their components must stay adjacent and in order.
    static const TypeInfo kVec2 = Make(
        TypeKind::Vec2, "Vec2", [](const void* p) { return FloatsText(&static_cast<const Vec2*>(p)->x, 2); },
        [](void* p, std::string_view s) { return ParseFloats(s, &static_cast<Vec2*>(p)->x, 2); });
    static const TypeInfo kVec3 = Make(
        TypeKind::Vec3, "Vec3", [](const void* p) { return FloatsText(&static_cast<const Vec3*>(p)->x, 3); },
        [](void* p, std::string_view s) { return ParseFloats(s, &static_cast<Vec3*>(p)->x, 3); });
    static const TypeInfo kColor = Make(
        TypeKind::Color, "Color",
        [](const void* p) { return FloatsText(&static_cast<const Color*>(p)->r, 4); },
        [](void* p, std::string_view s) { return ParseFloats(s, &static_cast<Color*>(p)->r, 4); });
    // The text form is three Euler angles, not four components. Parsing into a local first leaves
    // the rotation alone when the text is bad.
    static const TypeInfo kQuat = Make(
        TypeKind::Quat, "Quat",
        [](const void* p) {
            const Vec3 e = math::ToEuler(*static_cast<const Quat*>(p));
            return FloatsText(&e.x, 3);
        },
        [](void* p, std::string_view s) {
            Vec3 e;
            if (!ParseFloats(s, &e.x, 3)) return false;
            *static_cast<Quat*>(p) = math::Euler(e);
            return true;
        });
    static const TypeInfo kPrefab = Make(
        TypeKind::Prefab, "Prefab",
        [](const void* p) {
            // The field itself is a pointer, so p is the address of that pointer.
            const Prefab* pf = *static_cast<const Prefab* const*>(p);
            return pf ? pf->name : std::string("null");
        },
        [](void* p, std::string_view s) {
            const Prefab* pf = Prefab::Find(s);
            // "null" clears the field, while an unknown name is refused and leaves it as it was.
            if (!pf && s != "null") return false;
            *static_cast<const Prefab**>(p) = pf;
            return true;
        });
    switch (kind) {
        case TypeKind::Bool:
            return kBool;
        case TypeKind::Int:
            return kInt;
        case TypeKind::Float:
            return kFloat;
        case TypeKind::Double:
            return kDouble;
        case TypeKind::String:
            return kString;
        case TypeKind::Vec2:
            return kVec2;
        case TypeKind::Vec3:
            return kVec3;
        case TypeKind::Color:
            return kColor;
        case TypeKind::Quat:
            return kQuat;
        case TypeKind::Prefab:
            return kPrefab;
        // Enums, refs, lists and records are described by TypeOf itself, which does not ask for
        // them here.
        default:
            return kInt;
    }
}

bool ToBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        bool out = false;
        // Both must hold: "0" parses but is false, and "maybe" does not parse, so each gives
        // false.
        return ParseBool(*s, out) && out;
    }
    if (auto* o = std::get_if<Object*>(&v)) return *o != nullptr;
    return false;
}

// A float loses its fraction, so 2.9 gives 2, but the text "2.9" is no whole number and gives 0.
// An object or an empty value gives 0 too.
int ToInt(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&v)) {
        long long out = 0;
        return ParseInt(*s, out) ? static_cast<int>(out) : 0;
    }
    return 0;
}

float ToFloat(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* s = std::get_if<std::string>(&v)) {
        double out = 0;
        return ParseDouble(*s, out) ? static_cast<float>(out) : 0.0f;
    }
    return 0;
}

// Objects and empty values have no text and give "".
std::string ToText(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return FloatText(*f);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

}  // namespace detail
}  // namespace aq
