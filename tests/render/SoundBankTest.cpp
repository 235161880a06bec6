#include <gtest/gtest.h>

#include <cmath>

#include "content/AnimalLooks.h"
#include "frontend/SoundBank.h"

namespace aq {
namespace {

// Every event the game asks for is a clip that plays: not empty, not silent, never beyond the
// mixer's range, and short unless it is a loop.
TEST(SoundBank, EveryEventIsAPlayableClip) {
    for (std::string_view event : SoundBank::kEvents) {
        const AudioClip& clip = SoundBank::Get(event);
        ASSERT_TRUE(clip) << event;
        EXPECT_EQ(clip.name(), event);
        float peak = 0, energy = 0;
        for (float v : clip.samples()) {
            ASSERT_TRUE(std::isfinite(v)) << event;
            peak = std::max(peak, std::abs(v));
            energy += v * v;
        }
        EXPECT_LE(peak, 1.0f) << event;
        EXPECT_GT(std::sqrt(energy / static_cast<float>(clip.sampleCount())), 0.005f) << event;
        const bool loop = event.starts_with("Ambient") || event.starts_with("Music");
        EXPECT_LT(clip.length(), loop ? 20.0f : 1.5f) << event;
        // The same clip each time: made once, shared.
        EXPECT_EQ(&SoundBank::Get(event), &clip) << event;
    }
    EXPECT_FALSE(SoundBank::Get("Explosion"));
}

// A loop that ends far from where it starts clicks at every turn.
TEST(SoundBank, LoopsJoinWithoutAClick) {
    for (std::string_view event : {"AmbientJungle", "AmbientCity", "MusicMenu", "MusicLevel"}) {
        const std::vector<float>& s = SoundBank::Get(event).samples();
        EXPECT_LT(std::abs(s.back() - s.front()), 0.05f) << event;
    }
}

// Every animal with a look has a call the bank makes.
TEST(SoundBank, EveryAnimalHasACall) {
    for (const AnimalLooks::Look& look : AnimalLooks::All())
        EXPECT_TRUE(SoundBank::Get(SoundBank::CallOf(look.name))) << look.name;
    EXPECT_EQ(SoundBank::CallOf("Tiger3"), "Roar");
    EXPECT_EQ(SoundBank::CallOf("Elephant(Clone)"), "Trumpet");
}

}  // namespace
}  // namespace aq
