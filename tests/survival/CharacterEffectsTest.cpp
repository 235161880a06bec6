/*
 * Checks which particle emitters CharacterEffects leaves enabled for a given motion. Each case
 * builds its own World and pushes the body's transform by hand; with no controller attached, speed
 * can be told only from the change of position, and water only from the trigger call.
 */
#include "survival/CharacterEffects.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace aq {
namespace {

// What a character's feet and body show follows what it does: prints where it walks (both feet),
// dust too when it runs, splashes instead in the water, nothing while it stands or falls.
TEST(CharacterEffects, FeetAndBodyShowWhatTheCharacterDoes) {
    struct Case {
        const char* what;
        Vec3 perSecond;
        bool inWater;
        bool prints, dust, splash;
    };
    // The falling row moves 2 a second sideways, faster than the walk, so it is the drop that
    // stops the prints. Swimming is also faster than the walk, so there it is the water.
    const Case cases[] = {
        {"standing", {0, 0, 0}, false, false, false, false},
        {"walking", {0, 0, 1.2f}, false, true, false, false},
        {"running", {4, 0, 4}, false, true, true, false},
        {"falling", {0, -6, 2}, false, false, false, false},
        {"swimming", {0, 0, 2}, true, false, false, true},
    };
    for (const Case& c : cases) {
        World w;
        w.system<ParticleField>().simulate = true;
        GameObject& body = w.CreateObject("Body");
        auto& fx = body.AddComponent<CharacterEffects>();
        const auto emitter = [&](const char* name) -> ParticleEmitter& {
            GameObject& o = w.CreateObject(name, &body.transform());
            return o.AddComponent<ParticleEmitter>();
        };
        ParticleEmitter& left = emitter("Prints");
        // Only the left emitter is handed to the component; the right one hangs below it and must
        // be switched along with it.
        ParticleEmitter& right = w.CreateObject("Right", &left.transform()).AddComponent<ParticleEmitter>();
        fx.prints = &left;
        fx.dust = &emitter("Dust");
        fx.splash = &emitter("Splash");
        GameObject& pond = w.CreateObject("Pond");
        pond.setTag("Water");
        auto& water = pond.AddComponent<BoxCollider>();
        water.isTrigger = true;
        w.Step(1.0f / 60);
        // Called directly because the body has no collider for physics to report.
        if (c.inWater) fx.OnTriggerEnter(water);
        for (int i = 0; i < 10; ++i) {
            body.transform().setPosition(body.transform().position() + c.perSecond / 60.0f);
            w.Step(1.0f / 60);
        }
        EXPECT_EQ(left.enabled(), c.prints) << c.what;
        EXPECT_EQ(right.enabled(), c.prints) << c.what;
        EXPECT_EQ(fx.dust->enabled(), c.dust) << c.what;
        EXPECT_EQ(fx.splash->enabled(), c.splash) << c.what;
    }
}

}  // namespace
}  // namespace aq
