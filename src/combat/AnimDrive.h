#pragma once

#include <string>

namespace aq {

class AudioClip;
class GameObject;
class Transform;

// What the attack and animation controllers ask of a model's clip player (legacy clips) and of
// its animator state machine. A model without the component, or a clip it does not have, is
// skipped; lengths then read 0.
class AnimDrive {
  public:
    // What an animator gives a state nobody described.
    static constexpr float kUnknownStateLength = 1.0f;

    // ---- clip animation ----
    static bool HasClips(GameObject* model);
    static float ClipLength(GameObject* model, const std::string& clip);
    static void SetClipLayer(GameObject* model, const std::string& clip, int layer);
    static void SetClipSpeed(GameObject* model, const std::string& clip, float speed);
    // Starts the clip at once, on top of what plays.
    static void PlayClip(GameObject* model, const std::string& clip);
    // A negative fade takes the clip player's default fade time.
    static void CrossFadeClip(GameObject* model, const std::string& clip, float fade = -1);
    // Restricts the clip to the bone and its descendants.
    static void MixClip(GameObject* model, const std::string& clip, Transform* bone);
    static std::string PlayingClip(GameObject* model);

    // ---- animator ----
    static void SetBool(GameObject* model, const std::string& name, bool value);
    static void SetFloat(GameObject* model, const std::string& name, float value);
    static void SetInteger(GameObject* model, const std::string& name, int value);
    static void PlayState(GameObject* model, const std::string& state);
    // On the object's own animator or, failing that, the nearest child's (breadth first, hidden
    // children too): a character's animator often sits on its model under the root.
    static void SetTrigger(GameObject& character, const std::string& trigger);
    static float StateLength(GameObject* model, const std::string& state);

    // ---- voices ----
    // Plays a clip once over what the object's audio source plays.
    static void PlayVoice(GameObject& on, const AudioClip& clip);
    // Makes the clip the audio source's own and plays it.
    static void PlayAsClip(GameObject& on, const AudioClip& clip);
};

}  // namespace aq
