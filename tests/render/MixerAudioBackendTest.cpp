#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ScopedEnv.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"
#include "render/MixerAudioBackend.h"

namespace aq {
namespace {

// SDL's dummy audio driver mixes in real time with no sound card; where even that cannot be
// opened the tests say so and skip.
class Mixer : public ::testing::Test {
  protected:
    test::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy", test::ScopedEnv::Mode::KeepExisting};

    void SetUp() override {
        std::string why;
        mixer_ = MixerAudioBackend::Create(&why);
        if (!mixer_) GTEST_SKIP() << "no audio device at all: " << why;
    }
    std::unique_ptr<MixerAudioBackend> mixer_;
    // Long enough that it cannot end while a test looks at it.
    AudioClip tone_ = AudioClip::Tone("hum", 440, 30.0f);
};

TEST_F(Mixer, VoicesAreNeverReusedSoAStaleStopCutsNothing) {
    const int first = mixer_->Play(tone_, 1.0f, false);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(mixer_->IsPlaying(first));
    mixer_->Stop(first);
    EXPECT_FALSE(mixer_->IsPlaying(first));

    const int second = mixer_->Play(tone_, 1.0f, true);
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    mixer_->Stop(first);  // long gone: must not touch the new sound on the same channel
    EXPECT_TRUE(mixer_->IsPlaying(second));
    EXPECT_EQ(mixer_->cachedClips(), 1u) << "a clip is converted once";

    EXPECT_EQ(mixer_->Play(AudioClip{}, 1.0f, false), 0);
    EXPECT_FALSE(mixer_->IsPlaying(0));
    EXPECT_FALSE(mixer_->IsPlaying(12345));
}

TEST_F(Mixer, VoiceAndListenerVolumesMultiply) {
    const int voice = mixer_->Play(tone_, 0.5f, true);
    ASSERT_GT(voice, 0);
    EXPECT_EQ(mixer_->mixerVolume(voice), 64);
    mixer_->SetMasterVolume(0.5f);
    EXPECT_EQ(mixer_->mixerVolume(voice), 32);
    mixer_->SetVolume(voice, 2.0f);  // clamped to 1
    EXPECT_EQ(mixer_->mixerVolume(voice), 64);
    mixer_->SetMasterVolume(std::nanf(""));
    EXPECT_EQ(mixer_->mixerVolume(voice), 0);
}

TEST_F(Mixer, TheListenerVolumeReachesTheDeviceThroughTheAudioSystem) {
    World world;
    MixerAudioBackend* mixer = mixer_.get();
    world.system<AudioSystem>().SetBackend(std::move(mixer_));
    const float before = AudioListener::volume();
    AudioListener::setVolume(0.25f);
    world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(mixer->masterVolume(), 0.25f);
    AudioListener::setVolume(before);
}

}  // namespace
}  // namespace aq
