#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace aq {

class Collider;

// The sound of an attack object, played by its shooter: `hitClip` each time it wounds someone
// (and the animal's call when the blow kills it),
// the prop's own impact (and a shake) when it strikes a tree or a bench, and `missClip` when it
// has met nothing by its second physics step or ends without a touch.
class StrikeSound : public Behaviour {
    AQ_CLASS(StrikeSound, Behaviour)
  public:
    AudioClip hitClip;
    AudioClip missClip;
    float volume = 0.9f;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

  private:
    void Heard();
    void Play(const AudioClip& clip);
    int heardHits_ = 0;
    int steps_ = 0;
    bool touched_ = false;  // wounded someone or struck a prop
    bool missed_ = false;
};

}  // namespace aq
