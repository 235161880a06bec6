#include <gtest/gtest.h>

#include <string>

#include "content/Sandbox.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

// Reads a reflected field the way the console does: by class and field name.
std::string Read(World& w, const char* type, const char* field) {
    const ClassInfo* info = ClassInfo::Find(type);
    if (!info) return "<no class>";
    Component* c = w.FindObjectOfType(*info);
    if (!c) return "<no component>";
    const FieldInfo* f = info->FindField(field);
    if (!f) return "<no field>";
    return f->get ? f->get(c) : f->type->toString(f->address(c));
}

TEST(SandboxPhysics, ShowsATriggerAndARayAtWork) {
    World w;
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    // At 2 units a second from x = -4 the ball meets the gate at 1.75 s, leaves it at 2.25 s,
    // turns at x = 4 and meets it again at 5.5 s.
    for (int i = 0; i < 60 * 6; ++i)
        w.Step(1.0f / 60);
    EXPECT_EQ(Read(w, "SandboxPhysics", "enters"), "2");
    EXPECT_EQ(Read(w, "SandboxPhysics", "exits"), "1");
    EXPECT_EQ(Read(w, "SandboxPhysics", "inside"), "true");
    EXPECT_EQ(Read(w, "SandboxPhysics", "rayHit"), "PhysicsFloor");
    EXPECT_NEAR(std::stof(Read(w, "SandboxPhysics", "rayDistance")), 1.0f, 1e-3f);
    // Inside the gate, a ray that may stop at triggers meets the gate first.
    EXPECT_EQ(Read(w, "SandboxPhysics", "rayHitWithTriggers"), "PhysicsGate");
}

}  // namespace
}  // namespace aq
