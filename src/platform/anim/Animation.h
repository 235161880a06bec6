#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Reflection.h"

namespace aq {

class Transform;

enum class PlayMode { StopSameLayer, StopAll };

// Clip animation: named clips with a length, played, cross-faded and layered. This holds the
// animation state only (which clips play, their times and weights); drawing the pose is the
// renderer's job. Time advances in LateUpdate with the scaled frame time, so a paused game
// holds its poses and every Play or CrossFade of the frame's Update counts from this frame.
//
// Weights: higher layers take their share first, lower layers get what is left. Within a layer
// the clips share the layer's weight in proportion to their own weights; a layer whose weights
// add up to less than 1 passes the rest down. A clip restricted to some bones
// (AddMixingTransform) only takes weight on those bones.
class Animation : public Behaviour {
    AQ_CLASS(Animation, Behaviour)
  public:
    // The clip Play() with no name plays, and the one started when the object is enabled
    // with `playAutomatically` (add the clips while the scene is being built, before it is enabled).
    std::string clip;
    bool playAutomatically = true;
    // Fade time of CrossFade when none is given.
    static constexpr float kDefaultFade = 0.3f;

    // Adds (or redefines) a clip. The reference stays valid while clips are only added.
    AnimationState& AddClip(std::string name, float length, bool loop = true);
    void RemoveClip(std::string_view name);
    // The clip's state, or null when there is no clip of that name.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    const std::deque<AnimationState>& states() const { return states_; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    // Starts the clip from its beginning at full weight, stopping the other clips of its layer
    // (or all clips). False when there is no such clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool Play();
    // Fades the clip in over `fadeLength` seconds and the other clips of its layer out (they
    // stop once faded). A clip that already plays keeps its time.
    bool CrossFade(std::string_view name, float fadeLength = kDefaultFade,
                   PlayMode mode = PlayMode::StopSameLayer);
    // Fades one clip towards a weight without touching the others.
    bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = kDefaultFade);
    // Plays the clip once the clips of its layer have finished (at once when none plays).
    bool PlayQueued(std::string_view name);
    void Stop(std::string_view name);
    void Stop();
    void Rewind(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Restricts a clip to a bone (and its descendants when `recursive`).
    bool AddMixingTransform(std::string_view name, Transform& bone, bool recursive = true);
    void RemoveMixingTransform(std::string_view name, Transform& bone);

    // Calls `method` on this object's behaviours each time the clip's time passes `time`
    // (clamped to the clip) while it plays forwards; an event at 0 fires when the clip starts.
    bool AddEvent(std::string_view clip, float time, std::string method, Value arg = {});

    // Play speed and layer of a clip (no effect on unknown names).
    void SetSpeed(std::string_view name, float speed);
    void SetLayer(std::string_view name, int layer);

    // The weight a clip has in the final pose: over the whole body, or on one bone.
    float EffectiveWeight(std::string_view name) const;
    float WeightOn(std::string_view name, const Transform& bone) const;

    struct Playing {
        std::string name;
        int layer;
        float time;
        float normalizedTime;
        float weight;  // effective weight
    };
    // Every clip that plays, by layer from the top.
    std::vector<Playing> PlayingClips() const;

    // Moves every playing clip on by `dt` seconds of game time (called by LateUpdate).
    void Advance(float dt);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    float Effective(const AnimationState& s, const Transform* bone) const;
    struct Queued {
        std::string name;
        int layer;
    };
    struct Firing {
        std::string method;
        Value arg;
    };
    void CollectEvents(const AnimationState& s, float from, float to);
    std::deque<AnimationState> states_;
    std::vector<Firing> firing_;  // reused each advance  // stable addresses while clips are added
    std::vector<Queued> queued_;
};

}  // namespace aq
