#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace aq {
namespace {

class Listener : public Behaviour {};
class Heavy : public Rigidbody {};
class Tagged {
  public:
    virtual ~Tagged() = default;
    int tag = 3;
};
class TaggedBox : public Tagged, public BoxCollider {};

// The kinds read from one field (Behaviour, Collider, Rigidbody) answer as dynamic_cast does, for
// the engine's own classes and for classes that derive from them, with another base in front.
TEST(ComponentKinds, AnswerAsDynamicCastDoes) {
    World w;
    GameObject& o = w.CreateObject("Kinds");
    o.AddComponent<Listener>();
    o.AddComponent<BoxCollider>();
    o.AddComponent<SphereCollider>();
    o.AddComponent<CharacterController>();
    o.AddComponent<TerrainCollider>();
    o.AddComponent<Heavy>();
    o.AddComponent<TaggedBox>();
    for (const auto& c : o.components()) {
        Component* raw = c.get();
        const Component* craw = raw;
        EXPECT_EQ(ComponentCast<Behaviour>(raw), dynamic_cast<Behaviour*>(raw)) << typeid(*raw).name();
        EXPECT_EQ(ComponentCast<Collider>(raw), dynamic_cast<Collider*>(raw)) << typeid(*raw).name();
        EXPECT_EQ(ComponentCast<Rigidbody>(raw), dynamic_cast<Rigidbody*>(raw)) << typeid(*raw).name();
        EXPECT_EQ(ComponentCast<const Collider>(craw), dynamic_cast<const Collider*>(craw));
    }
    EXPECT_EQ(o.GetComponents<Collider>().size(), 5u);
    EXPECT_EQ(o.GetComponent<Rigidbody>(), o.GetComponent<Heavy>());
    EXPECT_EQ(ComponentCast<Collider>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace aq
