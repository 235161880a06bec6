#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/World.h"

namespace aq {
namespace {

// A second base placed before the component, so the component part does not start the object.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// An interface that is not a component: reaching it is a cross-cast.
struct Hurtable {
    virtual ~Hurtable() = default;
    virtual int Hurt() { return 1; }
};

class Plain : public Behaviour {};
class Mixed : public Tagged, public Behaviour, public Hurtable {
  public:
    int Hurt() override { return 2; }
};
class MixedMore : public Mixed {};
class OnlyComponent : public Component {};
// Enough distinct classes to fill the table's probes and reach its fallback.
template <int I>
class Many : public Behaviour, public Hurtable {};

template <int... I>
void AddMany(GameObject& o, std::integer_sequence<int, I...>) {
    (o.AddComponent<Many<I>>(), ...);
}

// Every look-up answers as dynamic_cast does, the first time and from the table afterwards.
template <class T>
void ExpectSameAsDynamicCast(const GameObject& o) {
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : o.components()) {
            Component* raw = c.get();
            const Component* craw = raw;
            EXPECT_EQ(ComponentCast<T>(raw), dynamic_cast<T*>(raw)) << typeid(*raw).name();
            EXPECT_EQ(ComponentCast<const T>(craw), dynamic_cast<const T*>(craw));
        }
}

TEST(ComponentCast, AgreesWithDynamicCastAcrossBasesOffsetsAndManyClasses) {
    World w;
    GameObject& o = w.CreateObject("Mixed bag");
    o.AddComponent<Plain>();
    o.AddComponent<Mixed>();
    o.AddComponent<MixedMore>();
    o.AddComponent<OnlyComponent>();
    AddMany(o, std::make_integer_sequence<int, 90>{});
    ExpectSameAsDynamicCast<Behaviour>(o);
    ExpectSameAsDynamicCast<Mixed>(o);
    ExpectSameAsDynamicCast<MixedMore>(o);
    ExpectSameAsDynamicCast<Hurtable>(o);
    ExpectSameAsDynamicCast<Tagged>(o);
    ExpectSameAsDynamicCast<Plain>(o);
    ExpectSameAsDynamicCast<Many<89>>(o);
    ExpectSameAsDynamicCast<Transform>(o);

    Mixed* m = o.GetComponent<Mixed>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tag, 7);
    EXPECT_EQ(o.GetComponent<Hurtable>()->Hurt(), 2);  // Mixed comes before the Many
    EXPECT_EQ(o.GetComponents<Hurtable>().size(), 92u);
    EXPECT_EQ(o.GetComponent<MixedMore>(), o.GetComponents<Mixed>()[1]);
    EXPECT_EQ(ComponentCast<Behaviour>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace aq
