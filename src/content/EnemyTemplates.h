#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Prefab.h"

namespace aq {

// The fighting animals of the level scene, one template each, named after the animal so that the
// quests' kill filters and the hare rule read real names ("Boar(Clone)_Pooled" is a boar).
class EnemyTemplates {
  public:
    static constexpr std::string_view kNames[] = {
        "Boar",    "Squirrel", "Snake",  "Duck",     "Crocodile", "Wolf",    "Jaguar", "Cougar",
        "Gorilla", "Tiger",    "Komodo", "Elephant", "Rhino",     "Leopard", "Bear",   "Hare"};

    // The template of an animal, or null for a name that is not one of kNames.
    static const Prefab* Get(std::string_view animal);
    // The animals hunted in a quest row, then the general prey (only the calm ones in the rows whose
    // SpawnCurve has no biters), without repeats.
    static std::vector<const Prefab*> ForQuest(int questIndex);
};

}  // namespace aq
