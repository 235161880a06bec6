#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class AudioSource;
class GameObject;
class Image;
class StatusC;

// The level's moments in sound: the success jingle when the success panel opens, the failure
// sting when the failure panel does, the level-up jingle when the player's level rises, and now
// and then the call of an animal near the player, fainter the further away it is, and the
// chewing and lapping of a meal and a drink as their buttons fill.
class LevelSounds : public Behaviour {
    AQ_CLASS(LevelSounds, Behaviour)
  public:
    Ref<AudioSource> source;
    // Taken from the quest controller when not set.
    Ref<GameObject> successPanel;
    Ref<GameObject> failurePanel;
    // The playable characters; the one tagged "Player" is the one heard from.
    std::vector<Ref<StatusC>> players;
    // The fills of the Eat and Drink buttons; taken from the player's survival behaviour when not set.
    Ref<Image> eatFill;
    Ref<Image> drinkFill;
    float callEvery = 6;   // seconds of play between two calls, on average
    float callRange = 35;  // metres; animals further away are not heard

    void Start() override;
    void Update() override;

  private:
    float Next();
    void Call();
    void Chew(const Ref<Image>& fill, int& step, const char* event);
    bool successShown_ = false;
    bool failureShown_ = false;
    std::vector<int> levels_;
    int eatStep_ = 0;
    int drinkStep_ = 0;
    float untilCall_ = 3;
    uint32_t noise_ = 0x2545f491u;  // its own, so sound never draws from the world's random
    std::vector<GameObject*> animals_;
};

}  // namespace aq
