/*
 * Checks light and settings lookup in a World, and access to Visual's fields by name through its
 * class description. The lookups must pass over inactive objects and disabled components,
 * returning null when nothing usable is left. The reflection test walks from class to field to
 * field type, then writes through a field's address.
 */
#include <gtest/gtest.h>

#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

TEST(LightAndSettings, LookUpsSkipDisabledAndHiddenOnes) {
    World w;
    EXPECT_EQ(Light::Main(w), nullptr);
    EXPECT_EQ(RenderSettings::Find(w), nullptr);

    // Two ways of being out of use are covered: here the whole object is inactive, below only the
    // components are disabled.
    GameObject& hidden = w.CreateObject("HiddenSun");
    hidden.AddComponent<Light>();
    hidden.SetActive(false);
    GameObject& off = w.CreateObject("OffSun");
    off.AddComponent<Light>().setEnabled(false);
    off.AddComponent<RenderSettings>().setEnabled(false);
    EXPECT_EQ(Light::Main(w), nullptr);
    EXPECT_EQ(RenderSettings::Find(w), nullptr);

    GameObject& sun = w.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    auto& settings = sun.AddComponent<RenderSettings>();
    EXPECT_EQ(Light::Main(w), &light);
    EXPECT_EQ(RenderSettings::Find(w), &settings);

    // The light shines along its forward: pitched down 90 degrees it points straight down.
    sun.transform().setEulerAngles(Vec3(90, 0, 0));
    EXPECT_NEAR(light.direction().y, -1.0f, 1e-5f);
}

TEST(VisualReflection, NestedProportionsAndEnumsReachableByName) {
    const ClassInfo& info = Visual::StaticClass();
    const FieldInfo* props = info.FindField("proportions");
    ASSERT_NE(props, nullptr);
    ASSERT_NE(props->type->FindField("legLength"), nullptr);
    for (const char* name : {"mesh", "model", "color", "pattern", "secondColor", "moving", "pose"})
        EXPECT_NE(info.FindField(name), nullptr) << name;

    World w;
    auto& v = w.CreateObject("Box").AddComponent<Visual>();
    const FieldInfo* mesh = info.FindField("mesh");
    // The text is parsed straight into the object's memory, so the plain member read afterwards
    // must see the new value.
    ASSERT_TRUE(mesh->type->fromString(mesh->address(&v), "8"));
    EXPECT_EQ(v.mesh, MeshKind::Model);
}

}  // namespace
}  // namespace aq
