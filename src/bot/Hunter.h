#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class BotEyes;
class BotHands;
class GameObject;
class Navigator;

// Hunts: picks the nearest living animal the row wants (any animal when it wants none in
// particular), walks up to it, stands facing it and holds the attack key. Prey that runs is
// cut off where it is heading and struck only once it is sure to be within the swipe, since a
// swipe holds the hunter still. An animal it has chased for long without wounding it is left
// alone for a while.
class Hunter {
  public:
    Hunter(BotEyes& eyes, BotHands& hands, Navigator& nav) : eyes_(eyes), hands_(hands), nav_(nav) {}

    void Reset();
    // The names the row hunts (parts of the animals' names); empty: any.
    void Want(std::vector<std::string> names) { wanted_ = std::move(names); }
    // One frame of the hunt; false when there is no animal to hunt.
    bool Hunt(const GameObject& player);
    void Stop();
    // The animal being hunted (null when none) and its distance.
    GameObject* prey() const { return prey_.get(); }
    float distance() const { return distance_; }
    // Whether an animal's name is one the row wants.
    bool Wanted(const GameObject& animal) const;
    // The nearest living animal within `radius` metres (null when none).
    GameObject* NearestAlive(const GameObject& player, float radius, bool wantedOnly) const;

  private:
    GameObject* Choose(const GameObject& player);
    // The prey's and the hunter's ground velocities, as seen from frame to frame.
    void Watch(const GameObject& player, const GameObject& prey);
    bool Chase(const GameObject& player, const GameObject& prey, float strike);

    BotEyes& eyes_;
    BotHands& hands_;
    Navigator& nav_;
    std::vector<std::string> wanted_;
    Ref<GameObject> prey_;
    float distance_ = 0;
    double chosenAt_ = 0, repickAt_ = 0, woundedAt_ = 0;
    int lastHealth_ = -1;
    Vec2 preyAt_{0}, preyVel_{0}, selfAt_{0};
    double seenAt_ = -1;
    float topSpeed_ = 0;                             // the fastest the hunter has been seen to move lately
    std::map<const GameObject*, double> leftAlone_;  // until when
};

}  // namespace aq
