/*
 * Synthesises sound effects, ambiences and tunes by arithmetic instead of loading recordings. Get
 * looks an event up in a cache and, on the first request for a name in kEvents, has Make build its
 * clip. Make starts from a silent buffer, layers notes and noise into it or writes samples
 * directly, and hands it to Finish, which limits the peak; loops pass through Seam before that.
 * CallOf stands apart and maps an animal's name to the event for its voice.
 */
#include "frontend/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace aq {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTau = 6.28318530718f;

using Samples = std::vector<float>;

// The length chosen here is final for the layers: Note and Burst stop at the end of the buffer and
// never grow it.
Samples Empty(float seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A fixed-seed noise source, so every run makes the same sounds.
struct Noise {
    uint32_t state;
    float Next() {
        // A linear congruential step that relies on unsigned arithmetic wrapping modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 2^24 - 1, divided by 2^23 and shifted down give -1 up to 1; a
        // state of 0x80000000 gives exactly 0. The low bits are dropped because they repeat
        // soonest in such a generator.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Adds a note: a sine with a few overtones (`bright` 0..1), an attack and an exponential decay.
void Note(Samples& s, float start, float seconds, float freq, float amp, float decay, float bright = 0.3f,
          float freqEnd = 0) {
    // The default of 0 means a steady pitch; a positive freqEnd makes the note glide there in a
    // straight line.
    if (freqEnd <= 0) freqEnd = freq;
    // A start must be 0 or more, since a negative one has no valid size_t value.
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(seconds * kRate);
    float phase = 0;
    for (size_t i = 0; i < n && from + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = freq + (freqEnd - freq) * (t / seconds);
        // Summing the phase step by step keeps a glide continuous and on pitch; sin(kTau * f * t)
        // with a changing f would sweep too far.
        phase += kTau * f / kRate;
        // A 5 ms rise and a 10 ms fall bring both ends to zero, so even a note with little decay
        // does not click.
        const float attack = std::min(1.0f, t / 0.005f), release = std::min(1.0f, (seconds - t) / 0.01f);
        // The decay is a rate per second: at 5, the level is down to about 37% after 0.2 seconds.
        const float env = attack * release * std::exp(-decay * t);
        const float v =
            std::sin(phase) + bright * 0.5f * std::sin(2 * phase) + bright * 0.25f * std::sin(3 * phase);
        s[from + i] += amp * env * v;
    }
}

// Adds filtered noise: `tone` 0..1 from a dull rumble to a bright hiss.
void Burst(Samples& s, float start, float seconds, float amp, float decay, float tone, uint32_t seed) {
    Noise noise{seed};
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(seconds * kRate);
    float low = 0;
    for (size_t i = 0; i < n && from + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A one-pole low-pass filter: low closes the fraction `tone` of its gap to each new noise
        // value. At 0.08 it lags far behind and keeps mainly the slow, quieter movement; at 1 the
        // noise would pass unchanged.
        low += (noise.Next() - low) * tone;
        const float attack = std::min(1.0f, t / 0.003f), release = std::min(1.0f, (seconds - t) / 0.01f);
        s[from + i] += amp * attack * release * std::exp(-decay * t) * low;
    }
}

// Keeps the peaks inside -1..1 with headroom for the mixer.
AudioClip Finish(const char* name, Samples s, float peak = 0.8f) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    // Only ever turns a clip down: a top of 1.6 against a peak of 0.8 halves every sample, while a
    // quieter clip keeps its level. Silence skips the division too.
    if (top > peak)
        for (float& v : s)
            v *= peak / top;
    return AudioClip(name, std::move(s));
}

// Ends a loop where it began: the last 50 ms blend into the first, so it does not click.
void Seam(Samples& s) {
    // The limit of a quarter keeps the blended head and the removed tail apart in a very short
    // buffer.
    const size_t fade = std::min(s.size() / 4, static_cast<size_t>(0.05f * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        const size_t end = s.size() - fade + i;
        // At i = 0 the sample comes wholly from the tail, so it follows on from the last sample
        // that is kept; as k grows, the head's own sound takes over.
        s[i] = s[i] * k + s[end] * (1 - k);
    }
    // The tail now sounds in the head, so it goes, and the loop is shorter by the fade: a buffer
    // of 8.05 seconds plays for 8.
    s.resize(s.size() - fade);
}

// Equal temperament: note 69 is 440 Hz and 12 notes up double the frequency, so 57 gives 220 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A short tune on a pentatonic scale, `beats` of `beat` seconds, over a bass on each bar.
AudioClip Tune(const char* name, const int* melody, int notes, float beat, int root, float amp) {
    // The extra 0.05 seconds is what Seam removes, so the loop keeps the beat: 16 notes of 0.3
    // seconds repeat every 4.8.
    Samples s = Empty(static_cast<float>(notes) * beat + 0.05f);
    for (int i = 0; i < notes; ++i) {
        const float at = static_cast<float>(i) * beat;
        // Any negative entry is a rest. A note lasts 1.6 beats, so it rings on under the next one.
        if (melody[i] >= 0) Note(s, at, beat * 1.6f, Midi(root + melody[i]), amp, 5.0f, 0.4f);
        // A bass note every four beats, an octave below the root, alternates between the root and
        // five semitones above it: i = 4 gives 4 / 4 % 2 = 1 and so the higher one.
        if (i % 4 == 0) Note(s, at, beat * 4, Midi(root - 12 + (i / 4 % 2 ? 5 : 0)), amp * 0.6f, 1.2f, 0.1f);
    }
    Seam(s);
    return Finish(name, std::move(s), 0.6f);
}

// Builds the clip for an exactly matching event name, or returns a default-constructed clip for an
// unknown one. Loops return from their own branch with a lower peak; the other sounds fall through
// to the Finish at the end.
AudioClip Make(std::string_view event) {
    Samples s;
    if (event == "Footstep") {
        s = Empty(0.12f);
        Burst(s, 0, 0.12f, 0.9f, 35, 0.08f, 11);
        Note(s, 0, 0.08f, 90, 0.4f, 40, 0);
    } else if (event == "FootstepSand") {
        s = Empty(0.15f);
        Burst(s, 0, 0.15f, 0.6f, 25, 0.45f, 12);
    } else if (event == "FootstepDirt") {
        // A duller, crunchier pad than the grass.
        s = Empty(0.13f);
        Burst(s, 0, 0.05f, 0.7f, 60, 0.3f, 13);
        Burst(s, 0.02f, 0.11f, 0.6f, 30, 0.15f, 14);
        Note(s, 0, 0.06f, 120, 0.3f, 50, 0);
    } else if (event == "FootstepCity") {
        // A paw on pavement: a short hard tap.
        s = Empty(0.09f);
        Note(s, 0, 0.05f, 240, 0.5f, 70, 0.6f, 180);
        Burst(s, 0, 0.04f, 0.5f, 90, 0.8f, 15);
    } else if (event == "Whoosh") {
        // Air torn by a swipe that meets nothing: noise swelling and fading, bright in the middle.
        s = Empty(0.28f);
        Noise noise{17};
        float low = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float k = t / 0.28f;
            // k runs from 0 to 1, so the sine makes one arch and the filter opens from 0.08 to
            // 0.43 and closes again. The squared arch on the next line starts and ends at zero,
            // which does the work of an attack and a release.
            low += (noise.Next() - low) * (0.08f + 0.35f * std::sin(k * kTau * 0.5f));
            s[i] = low * std::sin(k * kTau * 0.5f) * std::sin(k * kTau * 0.5f) * 1.6f;
        }
    } else if (event == "ImpactWood") {
        // A hollow knock: a short low tone and a dry click.
        s = Empty(0.22f);
        Note(s, 0, 0.2f, 210, 0.7f, 28, 0.6f, 180);
        Note(s, 0, 0.12f, 530, 0.3f, 45, 0.2f);
        Burst(s, 0, 0.03f, 0.6f, 120, 0.7f, 201);
    } else if (event == "ImpactMetal") {
        // A clang: partials that do not make a chord, ringing out.
        s = Empty(0.9f);
        const float partials[] = {523, 1187, 1860, 2731};
        // Each higher partial is quieter and dies sooner: the first has amplitude 0.35 and decay
        // 4, the fourth about 0.09 and 10.
        for (int i = 0; i < 4; ++i)
            Note(s, 0, 0.9f, partials[i], 0.35f / static_cast<float>(i + 1),
                 4.0f + 2.0f * static_cast<float>(i), 0);
        Burst(s, 0, 0.02f, 0.5f, 150, 0.9f, 202);
    } else if (event == "ImpactGrass") {
        // Leaves brushed aside: a few soft rustles.
        s = Empty(0.45f);
        // Rustles start 0.08 seconds apart but last 0.16, so they overlap while fading from 0.5 to
        // 0.26. Each has its own seed, or they would all be the same noise.
        for (int i = 0; i < 4; ++i)
            Burst(s, 0.08f * static_cast<float>(i), 0.16f, 0.5f - 0.08f * static_cast<float>(i), 14, 0.55f,
                  203 + static_cast<uint32_t>(i));
    } else if (event == "ImpactBuilding") {
        // A wall: a deep dull thud.
        s = Empty(0.4f);
        Note(s, 0, 0.4f, 70, 0.9f, 12, 0.3f, 50);
        Burst(s, 0, 0.1f, 0.5f, 30, 0.08f, 207);
    } else if (event == "ImpactCar") {
        // A car's body: a thud with a tinny rattle on top.
        s = Empty(0.5f);
        Note(s, 0, 0.35f, 110, 0.7f, 14, 0.4f, 80);
        Note(s, 0.01f, 0.5f, 1420, 0.15f, 9, 0);
        Note(s, 0.01f, 0.5f, 2210, 0.1f, 11, 0);
        Burst(s, 0, 0.05f, 0.5f, 60, 0.6f, 208);
    } else if (event == "Bite") {
        s = Empty(0.22f);
        Burst(s, 0, 0.08f, 0.8f, 40, 0.6f, 21);
        Burst(s, 0.09f, 0.1f, 0.9f, 30, 0.3f, 22);
        Note(s, 0.09f, 0.1f, 160, 0.5f, 30, 0.6f, 90);
    } else if (event == "Hit") {
        s = Empty(0.3f);
        Burst(s, 0, 0.06f, 0.7f, 50, 0.7f, 31);
        Note(s, 0, 0.3f, 110, 0.9f, 14, 0.2f, 45);
    } else if (event == "Click") {
        s = Empty(0.04f);
        Note(s, 0, 0.04f, 1800, 0.6f, 120, 0.2f);
    } else if (event == "LevelUp") {
        s = Empty(0.9f);
        const int up[] = {60, 64, 67, 72};
        // Climbs a major chord an octave above the listed notes; the last one starts at 0.27
        // seconds and is held until 0.82, inside the 0.9 second buffer.
        for (int i = 0; i < 4; ++i)
            Note(s, 0.09f * static_cast<float>(i), i == 3 ? 0.55f : 0.2f, Midi(up[i] + 12), 0.5f,
                 i == 3 ? 4.0f : 10.0f, 0.5f);
        Note(s, 0.27f, 0.6f, Midi(84 + 7), 0.2f, 6, 0.1f);
    } else if (event == "Success") {
        s = Empty(0.8f);
        const int notes[] = {67, 72, 76, 79};
        for (int i = 0; i < 4; ++i)
            Note(s, 0.12f * static_cast<float>(i), 0.4f, Midi(notes[i]), 0.45f, 6, 0.4f);
        // Starts together with the last note of the run and fills the buffer to its end.
        Note(s, 0.36f, 0.44f, Midi(72), 0.3f, 4, 0.3f);
    } else if (event == "Failure") {
        s = Empty(1.0f);
        const int notes[] = {67, 64, 60};
        for (int i = 0; i < 3; ++i)
            Note(s, 0.18f * static_cast<float>(i), 0.3f, Midi(notes[i]), 0.45f, 5, 0.5f);
        // The falling run lands on a longer, lower note that sags by a semitone.
        Note(s, 0.54f, 0.46f, Midi(55), 0.5f, 3, 0.6f, Midi(54));
    } else if (event == "Splash") {
        s = Empty(0.5f);
        Burst(s, 0, 0.5f, 0.9f, 8, 0.35f, 41);
        // Five droplets, each a blip that slides upwards: the start pitches cycle through 500, 670
        // and 840 Hz while the end pitches climb from 900 to 1500.
        for (int i = 0; i < 5; ++i)
            Note(s, 0.05f + 0.07f * static_cast<float>(i), 0.05f, 500.0f + 170.0f * static_cast<float>(i % 3),
                 0.2f, 40, 0, 900.0f + 150.0f * static_cast<float>(i));
    } else if (event == "Eat") {
        s = Empty(0.35f);
        for (int i = 0; i < 3; ++i)
            Burst(s, 0.11f * static_cast<float>(i), 0.08f, 0.7f, 45, 0.25f, 51 + static_cast<uint32_t>(i));
    } else if (event == "Drink") {
        s = Empty(0.4f);
        for (int i = 0; i < 3; ++i)
            Note(s, 0.13f * static_cast<float>(i), 0.08f, 350, 0.5f, 30, 0, 700);
    } else if (event == "Roar") {
        s = Empty(0.8f);
        Note(s, 0, 0.8f, 150, 0.6f, 2.5f, 1.0f, 95);
        Burst(s, 0, 0.8f, 0.5f, 3, 0.15f, 61);
    } else if (event == "Trumpet") {
        s = Empty(0.9f);
        Note(s, 0, 0.9f, 420, 0.6f, 1.5f, 1.0f, 520);
        // Slightly off the first voice's octave (842 against 2 * 420 = 840 Hz), so the two beat
        // slowly until both arrive at 1040.
        Note(s, 0, 0.9f, 842, 0.2f, 1.5f, 0.5f, 1040);
    } else if (event == "Howl") {
        s = Empty(1.2f);
        // The two notes meet at 620 Hz, so the pitch rises and then falls without a jump.
        Note(s, 0, 0.4f, 380, 0.5f, 0.5f, 0.2f, 620);
        Note(s, 0.4f, 0.8f, 620, 0.5f, 1.2f, 0.2f, 450);
    } else if (event == "Quack") {
        s = Empty(0.3f);
        for (int i = 0; i < 2; ++i)
            Note(s, 0.14f * static_cast<float>(i), 0.12f, 520, 0.6f, 12, 1.0f, 380);
    } else if (event == "Hiss") {
        s = Empty(0.7f);
        Burst(s, 0, 0.7f, 0.6f, 2, 0.9f, 71);
    } else if (event == "Chirp") {
        s = Empty(0.3f);
        for (int i = 0; i < 3; ++i)
            Note(s, 0.09f * static_cast<float>(i), 0.06f, 2600, 0.4f, 20, 0.1f, 3600);
    } else if (event == "Grunt") {
        s = Empty(0.35f);
        Note(s, 0, 0.35f, 95, 0.7f, 6, 1.0f, 70);
        Burst(s, 0, 0.35f, 0.3f, 8, 0.1f, 81);
    } else if (event == "Bleat") {
        // A deer's nasal call: a bright tone bleating a score of times a second as it falls.
        s = Empty(0.6f);
        Note(s, 0, 0.6f, 640, 0.6f, 3, 1.0f, 470);
        // Scales the level between 0.1 and 1.0, 21 times a second; it runs after the note is
        // written because it multiplies what is in the buffer.
        for (size_t i = 0; i < s.size(); ++i)
            s[i] *= 0.55f + 0.45f * std::sin(kTau * 21 * static_cast<float>(i) / kRate);
    } else if (event == "Growl") {
        // A bear's rumble: a low rough tone, rattling, with breath in it.
        s = Empty(0.9f);
        Note(s, 0, 0.9f, 78, 0.8f, 2, 1.0f, 64);
        Burst(s, 0, 0.9f, 0.35f, 3, 0.12f, 82);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] *= 0.6f + 0.4f * std::sin(kTau * 31 * static_cast<float>(i) / kRate);
    } else if (event == "Flutter") {
        // Wings, not a voice: soft quick beats of air.
        s = Empty(0.4f);
        // The beats start 0.065 seconds apart and last 0.05, which leaves a short gap of silence
        // between them.
        for (int i = 0; i < 6; ++i)
            Burst(s, 0.065f * static_cast<float>(i), 0.05f, 0.25f, 60, 0.2f, 83 + static_cast<uint32_t>(i));
    } else if (event == "Squeak") {
        s = Empty(0.15f);
        Note(s, 0, 0.15f, 1800, 0.5f, 10, 0.2f, 2400);
    } else if (event == "AmbientJungle") {
        // Eight seconds of breeze, a chorus of insects and birds calling now and then.
        s = Empty(8.05f);
        Noise wind{91};
        float low = 0, slow = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            low += (wind.Next() - low) * 0.02f;
            // A second low-pass on the output of the first takes out more of the hiss and leaves a
            // soft breeze.
            slow += (low - slow) * 0.05f;
            const float gust = 0.6f + 0.4f * std::sin(kTau * t / 8.05f);
            // A 4200 Hz tone pulsing 31 times a second. The clamped sine lets it through for half
            // of every 2.0125 seconds, which makes four choruses in the 8.05 second buffer.
            const float insects = std::sin(kTau * 4200 * t) * (0.5f + 0.5f * std::sin(kTau * 31 * t)) *
                                  std::max(0.0f, std::sin(kTau * t / 2.0125f));
            s[i] += slow * 2.2f * gust + insects * 0.03f;
        }
        // A generator of its own, so changes to the wind do not move the birds. Each bird draws
        // its time first and its pitch second, and swapping the draws would change the calls.
        Noise when{92};
        for (int i = 0; i < 7; ++i) {
            // Calls fall 1.1 seconds apart, give or take 0.3. The first comes no earlier than 0.1
            // and the last ends before 7.5, so none touches the 50 ms that Seam blends or cuts.
            const float at = 0.4f + static_cast<float>(i) * 1.1f + 0.3f * when.Next();
            const float f = 1800.0f + 900.0f * when.Next();
            for (int k = 0; k < 2 + i % 3; ++k)
                Note(s, at + 0.11f * static_cast<float>(k), 0.08f, f, 0.12f, 15, 0.1f, f * 1.4f);
        }
        Seam(s);
        return Finish("AmbientJungle", std::move(s), 0.35f);
    } else if (event == "AmbientCity") {
        // Traffic's rumble, a car passing, a far horn.
        s = Empty(8.05f);
        Noise road{101};
        float low = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            low += (road.Next() - low) * 0.01f;
            // A bell curve centred on 3 seconds lifts the rumble from a factor of 2 to 5 as the
            // car passes; 0.9 seconds to either side the curve is down to about 37%.
            const float pass = std::exp(-std::pow((t - 3.0f) / 0.9f, 2.0f));
            s[i] += low * (2.0f + 3.0f * pass);
        }
        Note(s, 5.5f, 0.35f, 370, 0.15f, 1, 0.8f);
        Note(s, 5.9f, 0.35f, 311, 0.15f, 1, 0.8f);
        Seam(s);
        return Finish("AmbientCity", std::move(s), 0.35f);
    } else if (event == "MusicMenu") {
        // The count passed to Tune must match this table, since the pointer carries no length.
        static const int melody[] = {0, 4, 7, 9, 7, 4, 2, -1, 0, 2, 4, 7, 4, 2, 0, -1};
        return Tune("MusicMenu", melody, 16, 0.3f, 60, 0.35f);
    } else if (event == "MusicLevel") {
        static const int melody[] = {7, 9, 12, 9,  7, 4, 7, -1, 4, 7, 9, 7, 4,  2, 0,  -1,
                                     0, 4, 7,  12, 9, 7, 4, -1, 2, 4, 2, 0, -3, 0, -1, -1};
        return Tune("MusicLevel", melody, 32, 0.22f, 57, 0.3f);
    } else {
        return {};
    }
    // The copy supplies the terminating null that a string_view does not promise, and it lives
    // until the call returns.
    return Finish(std::string(event).c_str(), std::move(s));
}

}  // namespace

const AudioClip& SoundBank::Get(std::string_view event) {
    // The transparent std::less<> lets find take a string_view without building a string. Map
    // nodes do not move on insertion, so references handed out earlier stay valid as clips are
    // added.
    static std::map<std::string, AudioClip, std::less<>> made;
    static const AudioClip none;
    if (auto it = made.find(event); it != made.end()) return it->second;
    // An unlisted name gets the shared default clip and is not cached, so the map cannot outgrow
    // kEvents. A new event therefore needs both an entry there and a branch in Make.
    if (std::find(std::begin(kEvents), std::end(kEvents), event) == std::end(kEvents)) return none;
    return made.emplace(std::string(event), Make(event)).first->second;
}

// Matches by the start of the name, case-sensitively, so "Tiger2" also gives "Roar" and a name
// that fits no entry gives "Grunt". The first match wins; no entry is now the start of another,
// but a longer name added later must come before its own prefix.
std::string_view SoundBank::CallOf(std::string_view animal) {
    static constexpr std::pair<std::string_view, std::string_view> kCalls[] = {
        {"Tiger", "Roar"},      {"Jaguar", "Roar"},      {"Cougar", "Roar"},   {"Leopard", "Roar"},
        {"Lion", "Roar"},       {"Cheetah", "Roar"},     {"Panther", "Roar"},  {"Player", "Roar"},
        {"Cub", "Squeak"},      {"Elephant", "Trumpet"}, {"Wolf", "Howl"},     {"Duck", "Quack"},
        {"Snake", "Hiss"},      {"Crocodile", "Hiss"},   {"Komodo", "Hiss"},   {"Bird", "Chirp"},
        {"Squirrel", "Squeak"}, {"Hare", "Squeak"},      {"Rabbit", "Squeak"}, {"Deer", "Bleat"},
        {"Bear", "Growl"},      {"Butterfly", "Flutter"}};
    for (const auto& [name, call] : kCalls)
        if (animal.starts_with(name)) return call;
    return "Grunt";
}

}  // namespace aq
