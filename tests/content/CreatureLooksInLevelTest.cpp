#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/GamePlayScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {
namespace {

// An animal dressed under a name the looks table does not know is drawn as a plain grey stand-in
// of the default shape. Nothing in either world, jungle or city, may be one.
TEST(CreatureLooksInLevel, EveryCreatureOfBothWorldsHasItsOwnShape) {
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene == 1 ? "city" : "jungle");
        World w;
        std::unique_ptr<Services> services = Services::InMemory(w.log);
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("Scene", scene);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        for (int i = 0; i < 30; ++i)
            w.Step(1.0f / 60);
        const ModelProportions standIn{};
        int creatures = 0;
        for (const Visual* v : w.FindObjectsOfType<Visual>(true)) {
            if (v->mesh != MeshKind::Model) continue;
            ++creatures;
            EXPECT_NE(std::memcmp(&v->proportions, &standIn, sizeof standIn), 0) << v->gameObject().name;
        }
        EXPECT_GT(creatures, 10) << "the level's animals are there";
    }
}

}  // namespace
}  // namespace aq
