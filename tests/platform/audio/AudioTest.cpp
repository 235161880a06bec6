/*
 * Checks synthesised clips, and how sources and the listener volume turn into sounds, without any
 * audio device. A silent backend is installed in the world's audio system; it records each sound
 * it accepts and lets it run out as time passes, and the tests read that record. Time moves by
 * stepping the world or by updating the backend directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

struct Sound : ::testing::Test {
    World w;
    AudioSource* source = nullptr;
    SilentAudioBackend* silent = nullptr;
    AudioClip voice = AudioClip::Tone("voice", 440, 0.5f);
    AudioClip hit = AudioClip::Noise("hit", 0.1f, 0.5f, 30);

    void SetUp() override {
        // The listener volume is static and outlives the World, so it is reset before and after
        // each test; otherwise one test's volume would leak into the next.
        AudioListener::setVolume(1);
        auto backend = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before the move, since the audio system owns the backend from
        // then on.
        silent = backend.get();
        w.system<AudioSystem>().SetBackend(std::move(backend));
        source = &w.CreateObject("Speaker").AddComponent<AudioSource>();
    }
    void TearDown() override { AudioListener::setVolume(1); }
    // Runs whole frames at 60 per second. The added half rounds to the nearest frame instead of
    // cutting down: 0.55 s gives 33 steps.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            w.Step(1.0f / 60);
    }
};

TEST(AudioClipTest, SynthesisedClips) {
    AudioClip tone = AudioClip::Tone("beep", 440, 0.5f, 0.5f);
    EXPECT_EQ(tone.name(), "beep");
    EXPECT_NEAR(tone.length(), 0.5f, 1e-4f);
    float peak = 0;
    // The loudest sample should match the requested amplitude of 0.5. The tolerance is there
    // because samples need not land exactly on the crest of the wave.
    for (float s : tone.samples())
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_EQ(tone.samples().front(), 0.0f);  // faded in: no click
    AudioClip a = AudioClip::Noise("n", 0.2f, 0.5f, 0, 7), b = AudioClip::Noise("n", 0.2f, 0.5f, 0, 7);
    EXPECT_EQ(a.samples(), b.samples());  // the same clip every run
    EXPECT_NEAR(AudioClip::Sweep("s", 200, 800, 0.3f).length(), 0.3f, 1e-4f);
    EXPECT_FALSE(AudioClip());
    // A negative or NaN length yields an empty clip, which tests false just like a default one.
    EXPECT_FALSE(AudioClip::Tone("none", 440, -1));
    EXPECT_FALSE(AudioClip::Tone("nan", 440, std::nanf("")));
    EXPECT_NEAR(AudioClip::Silence("long", 1e9f).length(), 120, 0.01f);  // capped, not gigabytes
}

TEST_F(Sound, PlayRestartsAndEndsAfterTheClip) {
    source->clip = voice;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_EQ(silent->playingCount(), 1);  // Play restarts instead of stacking
    Seconds(0.55f);
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    Seconds(2);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, OneShotPlaysOverTheClip) {
    source->clip = voice;
    source->loop = true;
    source->Play();
    source->PlayOneShot(hit, 0.5f);
    source->PlayOneShot(hit);
    EXPECT_EQ(silent->playingCount(), 3);
    // The record is in order of playing: the looping voice is entry 0 and the two shots are 1 and
    // 2.
    ASSERT_EQ(silent->played().size(), 3u);
    EXPECT_EQ(silent->played()[1].clip, "hit");
    EXPECT_FLOAT_EQ(silent->played()[1].volume, 0.5f);
    // Twice the 0.1 s length of the hit, so both shots are over.
    Seconds(0.2f);
    EXPECT_EQ(silent->playingCount(), 1);  // the shots ended, the clip goes on
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(AudioClip());  // an empty clip plays nothing
    EXPECT_EQ(silent->played().size(), 3u);
}

TEST_F(Sound, ListenerVolumeScalesEverything) {
    AudioListener::setVolume(0.25f);
    source->clip = voice;
    source->volume = 0.8f;
    source->Play();
    // No step has run since the volume was set, so a new sound takes the current listener volume
    // when it starts. What is heard is the product: 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(silent->played().back().masterVolume, 0.25f);
    EXPECT_FLOAT_EQ(silent->HeardVolume(silent->played().back().voice), 0.2f);
    // Values outside 0 to 1 are clamped: 7 becomes 1 and -1 becomes 0.
    AudioListener::setVolume(7);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioListener::setVolume(-1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    w.Step(1.0f / 60);  // passed on once a frame
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0);
}

TEST_F(Sound, DisablingOrRemovingStops) {
    source->clip = voice;
    source->loop = true;
    source->Play();
    source->PlayOneShot(hit);
    // Disabling silences the one-shot as well as the looping clip; enabling again brings back the
    // clip alone, so the count is 1 and not 2.
    source->setEnabled(false);
    EXPECT_EQ(silent->playingCount(), 0);
    source->setEnabled(true);
    EXPECT_EQ(silent->playingCount(), 1);  // playOnAwake starts the clip again
    w.Destroy(&source->gameObject());
    w.Step(1.0f / 60);
    EXPECT_EQ(silent->playingCount(), 0);
}

TEST_F(Sound, TheRecordOfALongRunStaysBounded) {
    for (size_t i = 0; i < SilentAudioBackend::kKeep + 10; ++i) {
        source->PlayOneShot(hit);
        // One second is well past the 0.1 s hit, so its channel is free again and no play is
        // refused for lack of one.
        silent->Update(1);  // each hit ends before the next
    }
    // The list of played sounds is capped, while the total goes on counting and the newest entry
    // is kept.
    EXPECT_LE(silent->played().size(), SilentAudioBackend::kKeep);
    EXPECT_EQ(silent->totalPlayed(), static_cast<int64_t>(SilentAudioBackend::kKeep + 10));
    EXPECT_EQ(silent->played().back().clip, "hit");
}

TEST_F(Sound, BusyChannelsRefuseNewSounds) {
    // No time passes in this loop, so every channel is still taken when the voice is asked for.
    for (size_t i = 0; i < SilentAudioBackend::kChannels; ++i)
        source->PlayOneShot(hit);
    source->PlayOneShot(voice);
    EXPECT_EQ(silent->CountPlayed("voice"), 0);
    Seconds(0.2f);  // the hits end and free their channels
    source->PlayOneShot(voice);
    // A count of 1 shows that the refused voice was dropped, not queued to play once a channel
    // came free.
    EXPECT_EQ(silent->CountPlayed("voice"), 1);
}

TEST_F(Sound, ADisabledSourcePlaysNothing) {
    source->clip = voice;
    // Without this, enabling the source again below would start the clip and the record would not
    // stay empty.
    source->playOnAwake = false;
    source->setEnabled(false);
    source->Play();
    source->PlayOneShot(hit);
    EXPECT_TRUE(silent->played().empty());
    EXPECT_TRUE(w.log.Contains("is disabled"));
    source->setEnabled(true);
    source->gameObject().SetActive(false);
    source->PlayOneShot(hit);
    EXPECT_TRUE(silent->played().empty());
}

TEST_F(Sound, PlayOnAwakeAndReflection) {
    // The clip is assigned before EndBuild, so it is already in place when the source wakes and
    // starts it.
    w.BeginBuild();
    auto& s = w.CreateObject("Music").AddComponent<AudioSource>();
    s.clip = voice;
    w.EndBuild();
    EXPECT_TRUE(s.isPlaying());
    std::string out;
    ASSERT_TRUE(w.Call(s, "Stop", {}));
    EXPECT_FALSE(s.isPlaying());
    const FieldInfo* clipName = AudioSource::StaticClass().FindField("clip");
    ASSERT_NE(clipName, nullptr);
    EXPECT_NE(AudioSource::StaticClass().FindField("isPlaying"), nullptr);
    EXPECT_NE(AudioSource::StaticClass().FindField("volume"), nullptr);
}

}  // namespace
}  // namespace aq
