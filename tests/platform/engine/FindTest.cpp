/*
 * Checks the ways a World looks up its objects: by tag, by name or path, and by component type,
 * and how prefabs stamp out copies that those searches then find. The rule running through the
 * searches is that objects hidden by themselves or by a parent are skipped unless the caller asks
 * for them.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace aq::test {
namespace {

class Finding : public ::testing::Test {
  protected:
    World w;
};

TEST_F(Finding, DefaultsAreUntaggedAndLayerZero) {
    GameObject& o = w.CreateObject();
    EXPECT_EQ(o.name, "GameObject");
    EXPECT_EQ(o.tag(), "Untagged");
    EXPECT_EQ(o.layer, 0);
    EXPECT_TRUE(o.CompareTag("Untagged"));
}

TEST_F(Finding, ByTagSeesActiveObjectsInCreationOrder) {
    GameObject& a = w.CreateObject("A");
    GameObject& b = w.CreateObject("B");
    GameObject& c = w.CreateObject("C");
    for (GameObject* o : {&a, &b, &c})
        o->setTag("Enemy");
    b.SetActive(false);
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &c}));
    a.setTag("Untagged");
    EXPECT_EQ(w.FindWithTag("Enemy"), &c);
    // B was shown again last but still comes before C: the order is that of creation, not of
    // activation.
    b.SetActive(true);
    std::vector<GameObject*> out{&a};  // cleared first
    w.FindGameObjectsWithTag("Enemy", out);
    EXPECT_EQ(out, (std::vector<GameObject*>{&b, &c}));
    EXPECT_EQ(w.FindWithTag("Nobody"), nullptr);
    EXPECT_TRUE(w.FindGameObjectsWithTag("Nobody").empty());
}

TEST_F(Finding, AHiddenParentHidesItsTaggedChildren) {
    GameObject& panel = w.CreateObject("Panel");
    // The item itself stays active; being under a hidden panel is enough to leave it out.
    GameObject& item = w.CreateObject("Item", &panel.transform());
    item.setTag("CheckPoint");
    panel.SetActive(false);
    EXPECT_EQ(w.FindWithTag("CheckPoint"), nullptr);
}

TEST_F(Finding, ByNameAndPath) {
    GameObject& canvas = w.CreateObject("Canvas");
    GameObject& menu = w.CreateObject("Menu", &canvas.transform());
    GameObject& play = w.CreateObject("PlayBtn", &menu.transform());
    struct Case {
        const char* path;
        GameObject* want;
    };
    // A path without a leading slash may begin at any depth, so "Menu/PlayBtn" is found below
    // Canvas. A leading slash ties the first name to a root object, so "/Menu/PlayBtn" finds
    // nothing, Menu being a child. Empty paths give null.
    const Case cases[] = {
        {"Canvas", &canvas},      {"Menu", &menu},         {"Canvas/Menu/PlayBtn", &play},
        {"Menu/PlayBtn", &play},  {"/Canvas/Menu", &menu}, {"/Menu/PlayBtn", nullptr},
        {"Canvas/Nope", nullptr}, {"", nullptr},           {"/", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.Find(c.path), c.want) << c.path;
    menu.SetActive(false);
    EXPECT_EQ(w.Find("Canvas/Menu/PlayBtn"), nullptr);
    EXPECT_EQ(w.Find("PlayBtn"), nullptr);
    EXPECT_NE(canvas.transform().Find("Menu/PlayBtn"), nullptr) << "a wired reference still reaches it";
}

TEST_F(Finding, ByComponentType) {
    GameObject& hidden = w.CreateObject("Hidden");
    hidden.SetActive(false);
    // The hidden probe is created first on purpose: a search that wrongly counted inactive objects
    // would return it instead of the second.
    auto& first = hidden.AddComponent<Probe>();
    auto& second = w.CreateObject("Shown").AddComponent<Probe>();
    EXPECT_EQ(w.FindObjectOfType<Probe>(), &second);
    EXPECT_EQ(w.FindObjectOfType<Probe>(true), &first);
    EXPECT_EQ(w.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(w.FindObjectOfType(Probe::StaticClass()), &second);
    EXPECT_EQ(w.FindObjectOfType(Behaviour::StaticClass()), &second) << "by base class too";
}

TEST_F(Finding, PrefabsNameTheirCopiesAndPlaceThem) {
    // The builder fills in the root of each new copy, and reaches the world through that root to
    // create children.
    const Prefab* p = Prefab::Register("Wolf", [](GameObject& root) {
        root.setTag("Enemy");
        root.transform().setEulerAngles({0, 90, 0});
        root.world().CreateObject("Jaw", &root.transform()).AddComponent<Probe>();
    });
    EXPECT_EQ(Prefab::Find("Wolf"), p);
    GameObject& a = w.Instantiate(*p);
    EXPECT_EQ(a.name, "Wolf(Clone)");
    EXPECT_NE(a.transform().Find("Jaw"), nullptr);

    GameObject& nest = w.CreateObject("Nest");
    nest.transform().setPosition({10, 0, 0});
    // Position and rotation are in world space even with a parent: taken as local, x = 1 under a
    // nest at 10 would end at 11. The given 180 degrees replace the builder's 90.
    GameObject& b = w.Instantiate(*p, Vec3(1, 0, 0), math::Euler({0, 180, 0}), &nest.transform());
    EXPECT_EQ(b.transform().parent(), &nest.transform());
    EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().eulerAngles().y, 180, 1e-3);

    GameObject& c = w.Instantiate(*p, Vec3(0, 0, 5));
    EXPECT_NEAR(c.transform().position().z, 5, 1e-5);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90, 1e-3) << "keeps the template's own turn";
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), 3u);

    // Registering the name again replaces the builder; the prefab stays the same object.
    EXPECT_EQ(Prefab::Register("Wolf", [](GameObject&) {}), p);
    // The old pointer now runs the new, empty builder, so this copy has no Jaw.
    EXPECT_EQ(w.Instantiate(*p).transform().childCount(), 0u);
}

}  // namespace
}  // namespace aq::test
