#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"

namespace aq {

enum class WrapMode { Once, Loop, ClampForever };

// One clip of an Animation and how it plays right now.
struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    WrapMode wrapMode = WrapMode::Loop;
    float speed = 1.0f;
    int layer = 0;

    bool enabled = false;  // playing (its time advances)
    float time = 0;        // seconds into the clip (wrapped for looping clips)
    float weight = 0;      // blend weight it asks for, 0..1

    // Bones the clip is restricted to (with their descendants when `recursive`); empty: all.
    struct Mixing {
        Ref<Transform> bone;
        bool recursive = true;
    };
    std::vector<Mixing> mixing;

    // An operation called by name on the animated object when the clip's time passes `time`
    // (animation events). `arg` is none or an int, float, bool or string.
    struct Event {
        float time = 0;
        std::string method;
        Value arg;
    };
    std::vector<Event> events;
    bool startPending = false;  // started since the last advance (events at time 0 are due)

    // Fade in progress: the weight moves to `targetWeight` at `fadeSpeed` per second, and a
    // clip faded out to 0 with `stopWhenFaded` stops.
    float targetWeight = 0;
    float fadeSpeed = 0;
    bool stopWhenFaded = false;

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    // Whether the clip moves this bone (a bone outside its mixing set keeps other clips' pose).
    bool Affects(const Transform& bone) const;

    static void Reflect(Fields<AnimationState>& r);
};

}  // namespace aq
