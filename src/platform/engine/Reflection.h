/*
 * Turns member pointers into descriptions that work on untyped memory. TypeOf picks a shared
 * TypeInfo for a C++ type at compile time, Fields gathers a FieldInfo per registered member, and
 * ClassBuilder wraps operations so that they take Value arguments and return text. The results end
 * up in a ClassInfo linked to its base, which callers search by name. StaticClass builds that
 * ClassInfo on first use, base first, and AQ_REGISTER triggers it at program start. The untyped
 * pointers carry no type check, so a caller must pair a description with memory of the matching
 * type.
 */
#pragma once

// Reflected fields and operations callable by name. Each class lists its public fields and its
// operations once (AQ_CLASS in the class body, AQ_REGISTER in the .cpp); the console, the debug
// inspector, SendMessage and button bindings all go through this one registry.
//
//   class QuestManager : public Behaviour {
//       AQ_CLASS(QuestManager, Behaviour)
//   public:
//       int enemyDead = 0;
//       void NextQuest();
//   };
//   AQ_REGISTER(QuestManager) {
//       r.field("enemyDead", &QuestManager::enemyDead);
//       r.method("NextQuest", &QuestManager::NextQuest);
//   }
//
// Records (plain structs held in fields) reflect through a static member:
//   struct elem { int atk = 0; static void Reflect(aq::Fields<elem>& r) { r.field("atk", &elem::atk); } };

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Object;
struct Prefab;

enum class TypeKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Color,
    Quat,
    Enum,
    Ref,
    List,
    Record,
    Prefab
};

// Declared ahead because the two structs refer to each other: a record's TypeInfo holds fields,
// and a field points to its TypeInfo.
struct FieldInfo;

// The kind decides which members are filled: Ref has deref and assign, List has element, size and
// at, Record has fields, and the others have toString and fromString. The rest stay empty, and
// calling an empty std::function throws, so check the kind or the function first.
struct TypeInfo {
    TypeKind kind = TypeKind::Int;
    std::string name;
    // Scalars, vectors, enums, prefabs: text form ("x y z" for vectors) both ways.
    std::function<std::string(const void*)> toString;
    // Returns false when the text cannot be read as this type.
    std::function<bool(void*, std::string_view)> fromString;
    // Ref: the live target or null.
    std::function<Object*(const void*)> deref;
    std::function<bool(void*, Object*)> assign;  // false when the object has the wrong type
    // List: element type and access.
    const TypeInfo* element = nullptr;
    std::function<size_t(const void*)> size;
    // The index is not checked and must be below size.
    std::function<void*(void*, size_t)> at;
    // Record: its fields.
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view name) const;
};

// Describes one named field. A plain member has only an address, a member with a setter has an
// address and set, and a computed property has get and perhaps set.
struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    // A real member: its address inside the owner. Null for a computed property.
    std::function<void*(void* self)> address;
    // A property (or a member whose writes must go through a setter).
    std::function<std::string(const void* self)> get;
    // Empty for a read-only property. Where it stands beside an address, write through it, or the
    // setter's side effects are skipped.
    std::function<bool(void* self, std::string_view)> set;
};

using Value = std::variant<std::monostate, bool, int, float, std::string, Object*>;

struct MethodInfo {
    std::string name;
    // Tells callers what to pass; invoke does not compare the arguments with it.
    std::vector<TypeKind> params;
    // Calls the operation; returns its result as text ("" for void).
    std::function<std::string(Object& self, std::span<const Value> args)> invoke;
};

// The run-time description of one class. Its address is its identity, which IsA compares, and the
// global list keeps a pointer to it from construction on.
class ClassInfo {
  public:
    // A null base marks the root of a hierarchy and ends the walks upward.
    ClassInfo(std::string name, const ClassInfo* base);

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool IsA(const ClassInfo& other) const;

    // Search this class, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    // The result points into a vector that may grow, so look the operation up again after further
    // registrations instead of keeping the pointer.
    const MethodInfo* FindMethod(std::string_view name) const;

    void AddField(FieldInfo f);
    void AddMethod(MethodInfo m);
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    static const ClassInfo* Find(std::string_view name);
    static const std::vector<const ClassInfo*>& All();

  private:
    std::string name_;
    const ClassInfo* base_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    // Being transparent, it lets the maps be searched with a string_view without building a
    // std::string. The standard guarantees equal hashes for a string and a view of the same
    // characters.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Maps a name to a position, not a pointer, because methods_ moves its elements when it grows.
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> methodIndex_;
    // This class's operations and its bases', built on first look-up (and again if any class
    // registers more), so a call by name is one hash and no allocation.
    mutable std::unordered_map<std::string_view, const MethodInfo*, NameHash, std::equal_to<>> allMethods_;
    // The registration counter's value when allMethods_ was last built; any difference means its
    // pointers may be stale.
    mutable uint64_t allMethodsBuilt_ = 0;
};

// ---- type descriptions -------------------------------------------------------------------

template <class T>
struct Fields;

namespace detail {
// These traits recognise a Ref, a vector or an array at compile time and give the type it holds.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
    using Element = T;
};
// True for a type with a static Reflect that accepts Fields<T>&, which is how TypeOf recognises a
// record.
template <class T>
concept HasReflect = requires(Fields<T>& f) {
    T::Reflect(f);
};

const TypeInfo& ScalarType(TypeKind kind);
std::string IntToString(long long v);
bool ParseInt(std::string_view s, long long& out);
}  // namespace detail

// Declared before Fields because field() calls it, while its record branch uses Fields in turn.
template <class T>
const TypeInfo& TypeOf();

// Collects the fields of a class or record.
template <class C>
struct Fields {
    // Belongs to the caller and must outlive this collector.
    std::vector<FieldInfo>& out;

    template <class M>
    Fields& field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.type = &TypeOf<M>();
        // The cast from void* cannot adjust for a base's offset, so self must be the address of
        // the C part of the object, also when the field was found through a derived class.
        f.address = [member](void* self) -> void* { return &(static_cast<C*>(self)->*member); };
        out.push_back(std::move(f));
        return *this;
    }

    // A field read through the member but written through a setter, so side effects happen.
    template <class M, class S>
    Fields& field(const char* name, M C::*member, S setter) {
        // Adds the plain entry first, then gives the entry just pushed its setter.
        field(name, member);
        const TypeInfo* t = out.back().type;
        out.back().set = [member, setter, t](void* self, std::string_view text) {
            // Parses into a copy, so bad text leaves the object unchanged and the setter uncalled.
            M value = static_cast<C*>(self)->*member;
            if (!t->fromString || !t->fromString(&value, text)) return false;
            // std::invoke accepts either a member function of C or a callable that takes the
            // object first.
            std::invoke(setter, *static_cast<C*>(self), value);
            return true;
        };
        return *this;
    }

    // A computed value with no storage of its own.
    template <class G, class S>
    Fields& property(const char* name, G getter, S setter) {
        using M = std::decay_t<std::invoke_result_t<G, const C&>>;
        // M follows from what the getter returns on a const C, stripped of const and reference, so
        // the getter must be callable on a const object.
        FieldInfo f;
        f.name = name;
        f.type = &TypeOf<M>();
        const TypeInfo* t = f.type;
        f.get = [getter, t](const void* self) {
            M v = std::invoke(getter, *static_cast<const C*>(self));
            // Calls toString without a test, so a property's type needs a text form: a Ref, list
            // or record has none.
            return t->toString(&v);
        };
        // Passing nullptr as the setter makes the property read-only, with set left empty.
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            f.set = [setter, t](void* self, std::string_view text) {
                M v{};
                if (!t->fromString(&v, text)) return false;
                std::invoke(setter, *static_cast<C*>(self), v);
                return true;
            };
        }
        out.push_back(std::move(f));
        return *this;
    }
};

// Gives one lasting TypeInfo per type, since each description is a static. Types are matched
// exactly, so a short or unsigned field is refused at compile time although int is accepted.
template <class T>
const TypeInfo& TypeOf() {
    using D = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return detail::ScalarType(TypeKind::Bool);
    } else if constexpr (std::is_same_v<D, int>) {
        return detail::ScalarType(TypeKind::Int);
    } else if constexpr (std::is_same_v<D, float>) {
        return detail::ScalarType(TypeKind::Float);
    } else if constexpr (std::is_same_v<D, double>) {
        return detail::ScalarType(TypeKind::Double);
    } else if constexpr (std::is_same_v<D, std::string>) {
        return detail::ScalarType(TypeKind::String);
    } else if constexpr (std::is_same_v<D, Vec2>) {
        return detail::ScalarType(TypeKind::Vec2);
    } else if constexpr (std::is_same_v<D, Vec3>) {
        return detail::ScalarType(TypeKind::Vec3);
    } else if constexpr (std::is_same_v<D, Color>) {
        return detail::ScalarType(TypeKind::Color);
    } else if constexpr (std::is_same_v<D, Quat>) {
        return detail::ScalarType(TypeKind::Quat);
    } else if constexpr (std::is_same_v<D, const Prefab*>) {
        return detail::ScalarType(TypeKind::Prefab);
    } else if constexpr (std::is_enum_v<D>) {
        // Enums are written and read as their number: an enumerator equal to 2 gives "2", and its
        // name is not understood. A number without an enumerator is accepted as well.
        static const TypeInfo info = [] {
            TypeInfo t;
            t.kind = TypeKind::Enum;
            t.name = "enum";
            t.toString = [](const void* p) {
                return detail::IntToString(static_cast<long long>(*static_cast<const D*>(p)));
            };
            t.fromString = [](void* p, std::string_view s) {
                long long v;
                if (!detail::ParseInt(s, v)) return false;
                *static_cast<D*>(p) = static_cast<D>(v);
                return true;
            };
            return t;
        }();
        return info;
    } else if constexpr (detail::IsRef<D>::value) {
        using Target = typename detail::IsRef<D>::Target;
        static const TypeInfo info = [] {
            TypeInfo t;
            t.kind = TypeKind::Ref;
            t.name = "Ref";
            t.deref = [](const void* p) -> Object* { return static_cast<const D*>(p)->get(); };
            t.assign = [](void* p, Object* o) {
                // Assigning null empties the ref and counts as success.
                if (!o) {
                    *static_cast<D*>(p) = D();
                    return true;
                }
                // An object of another type is refused and the ref keeps its old target.
                auto* typed = dynamic_cast<Target*>(o);
                if (!typed) return false;
                *static_cast<D*>(p) = D(typed);
                return true;
            };
            return t;
        }();
        return info;
    } else if constexpr (detail::IsVector<D>::value || detail::IsArray<D>::value) {
        static const TypeInfo info = [] {
            TypeInfo t;
            t.kind = TypeKind::List;
            t.name = "list";
            // The element type is described by the same function, so lists of lists or of records
            // work too.
            if constexpr (detail::IsVector<D>::value)
                t.element = &TypeOf<typename detail::IsVector<D>::Element>();
            else
                t.element = &TypeOf<typename detail::IsArray<D>::Element>();
            t.size = [](const void* p) { return static_cast<const D*>(p)->size(); };
            // The address holds until the list is resized or destroyed.
            t.at = [](void* p, size_t i) -> void* { return &(*static_cast<D*>(p))[i]; };
            return t;
        }();
        return info;
    } else if constexpr (detail::HasReflect<D>) {
        // Reflect runs while this static is being initialised, so a record must not lead back to
        // itself through its fields, even by way of a list: entering the initialisation again is
        // undefined.
        static const TypeInfo info = [] {
            TypeInfo t;
            t.kind = TypeKind::Record;
            t.name = "record";
            Fields<D> f{t.fields};
            D::Reflect(f);
            return t;
        }();
        return info;
    } else {
        // The condition depends on D so that it fails only when this branch is actually
        // instantiated; a plain false could stop every build.
        static_assert(sizeof(D) == 0,
                      "this field type cannot be reflected; give it a static Reflect(Fields<T>&)");
    }
}

// ---- operations ----------------------------------------------------------------------------

namespace detail {
template <class A>
constexpr TypeKind ParamKind() {
    using D = std::remove_cvref_t<A>;
    // bool comes first because it also counts as an integral type and would be reported as Int.
    if constexpr (std::is_same_v<D, bool>)
        return TypeKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return TypeKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return TypeKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return TypeKind::String;
    else
        return TypeKind::Ref;
}

bool ToBool(const Value& v);
int ToInt(const Value& v);
float ToFloat(const Value& v);
std::string ToText(const Value& v);

// Converts one argument to the parameter's type without its const and reference; for a const
// std::string& the temporary lives until the call ends. A value of the wrong sort becomes zero,
// false, empty text or null and does not stop the call.
template <class A>
std::remove_cvref_t<A> FromValue(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ToBool(v);
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(ToInt(v));
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(ToInt(v));
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(ToFloat(v));
    else if constexpr (std::is_same_v<D, std::string>)
        return ToText(v);
    else if constexpr (std::is_pointer_v<D>) {
        auto* o = std::holds_alternative<Object*>(v) ? std::get<Object*>(v) : nullptr;
        // Gives null for an object of an unrelated type, so an operation taking a pointer must be
        // ready for null.
        return dynamic_cast<D>(o);
    } else if constexpr (IsRef<D>::value) {
        auto* o = std::holds_alternative<Object*>(v) ? std::get<Object*>(v) : nullptr;
        return D(dynamic_cast<typename IsRef<D>::Target*>(o));
    } else {
        static_assert(sizeof(D) == 0, "this parameter type cannot be called by name; register a lambda");
    }
}

// Strings, bools and numbers have a text; other results, such as pointers or enums, give "". bool
// is tested before the arithmetic types so that it reads "true" and not "1".
template <class R>
std::string ResultText(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, std::string>)
        return r;
    else if constexpr (std::is_same_v<D, bool>)
        return r ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<D>)
        return std::to_string(r);
    else
        return "";
}
}  // namespace detail

// What the reflect function receives. Fields go into the vector passed in, while operations go
// straight into the ClassInfo. field() returns the Fields base, so method() cannot be chained
// after it, though field() can follow method().
template <class C>
class ClassBuilder : public Fields<C> {
  public:
    explicit ClassBuilder(ClassInfo& info, std::vector<FieldInfo>& fields) : Fields<C>{fields}, info_(info) {}

    // Matches non-const member functions declared in C itself; a const one needs the adapter form
    // with a lambda.
    template <class R, class... A>
    ClassBuilder& method(const char* name, R (C::*fn)(A...)) {
        MethodInfo m;
        m.name = name;
        // Expands to one kind per parameter: (int, const std::string&) gives Int, String.
        m.params = {detail::ParamKind<A>()...};
        m.invoke = [fn](Object& self, std::span<const Value> args) -> std::string {
            // The cast is unchecked, so invoke must get an object whose class is C or derives from
            // it, as when the operation was found through that object's own classInfo(). The index
            // sequence pairs each parameter with its argument.
            return Call(static_cast<C&>(self), fn, args, std::index_sequence_for<A...>{});
        };
        info_.AddMethod(std::move(m));
        return *this;
    }

    // An operation with a hand-written adapter: fn(C&, span<const Value>) -> std::string.
    template <class F>
    ClassBuilder& method(const char* name, std::vector<TypeKind> params, F fn) {
        MethodInfo m;
        m.name = name;
        // Taken as given and not compared with what fn reads; fn must also check the number of
        // arguments itself.
        m.params = std::move(params);
        m.invoke = [fn](Object& self, std::span<const Value> args) -> std::string {
            return fn(static_cast<C&>(self), args);
        };
        info_.AddMethod(std::move(m));
        return *this;
    }

  private:
    template <class R, class... A, size_t... I>
    static std::string Call(C& self, R (C::*fn)(A...), std::span<const Value> args,
                            std::index_sequence<I...>) {
        // Stands in for missing arguments, so calling an (int, bool) operation with just 5 passes
        // 5 and false. Surplus arguments are ignored. It is static because arg returns a reference
        // to it.
        static const Value kNone;
        auto arg = [&](size_t i) -> const Value& { return i < args.size() ? args[i] : kNone; };
        // A void call has no value to hand to ResultText, hence the separate branch.
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(detail::FromValue<A>(arg(I))...);
            return "";
        } else {
            return detail::ResultText((self.*fn)(detail::FromValue<A>(arg(I))...));
        }
    }

    ClassInfo& info_;
};

namespace detail {
// Each call makes and lists a new ClassInfo, so it must run once per class; the static in
// StaticClass sees to that.
template <class C>
ClassInfo& MakeClass(const char* name, const ClassInfo* base, void (*reflect)(ClassBuilder<C>&)) {
    auto* info = new ClassInfo(name, base);  // lives for the whole program
    std::vector<FieldInfo> fields;
    ClassBuilder<C> builder(*info, fields);
    reflect(builder);
    // Fields become visible in the class only now, in the order registered, whereas operations
    // were added during reflect.
    for (auto& f : fields)
        info->AddField(std::move(f));
    return *info;
}
}  // namespace detail

}  // namespace aq

// Goes inside a class whose base has StaticClass and a virtual classInfo. It ends in a private
// section, so members that follow are private until the next access label.
#define AQ_CLASS(Type, BaseType)                           \
  public:                                                  \
    using Super = BaseType;                                \
    static const ::aq::ClassInfo& StaticClass();           \
    const ::aq::ClassInfo& classInfo() const override {    \
        return StaticClass();                              \
    }                                                      \
    static void ReflectClass(::aq::ClassBuilder<Type>& r); \
                                                           \
  private:

// Asking Super for its class as an argument builds the base before the derived class, whichever
// .cpp is initialised first. The static bool forces registration at program start, so look-up by
// name is complete only once static initialisation has finished. Type is pasted into an identifier
// and must be an unqualified name. The last line is a function header, so the body in braces has
// to follow the macro.
#define AQ_REGISTER(Type)                                                                           \
    const ::aq::ClassInfo& Type::StaticClass() {                                                    \
        static const ::aq::ClassInfo& info =                                                        \
            ::aq::detail::MakeClass<Type>(#Type, &Type::Super::StaticClass(), &Type::ReflectClass); \
        return info;                                                                                \
    }                                                                                               \
    [[maybe_unused]] static const bool aq_registered_##Type = (Type::StaticClass(), true);          \
    void Type::ReflectClass([[maybe_unused]] ::aq::ClassBuilder<Type>& r)
