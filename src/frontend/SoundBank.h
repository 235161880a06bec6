#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace aq {

// The game's sounds, synthesised once on first use: footsteps, bites and hits, the animals'
// calls, the interface's clicks, the jingles and the ambient loops. No audio files.
class SoundBank {
  public:
    // Every sound by its event name, in the order the bank makes them.
    static constexpr std::string_view kEvents[] = {
        "Footstep",     "FootstepSand",  "Bite",        "Hit",         "Click",       "LevelUp",
        "Success",      "Failure",       "Splash",      "Eat",         "Drink",       "Roar",
        "Trumpet",      "Howl",          "Quack",       "Hiss",        "Chirp",       "Grunt",
        "Squeak",       "AmbientJungle", "AmbientCity", "MusicMenu",   "MusicLevel",  "Whoosh",
        "FootstepDirt", "FootstepCity",  "ImpactWood",  "ImpactMetal", "ImpactGrass", "ImpactBuilding",
        "ImpactCar",    "Bleat",         "Growl",       "Flutter"};

    // The clip of an event; an empty clip for a name that is none of kEvents.
    static const AudioClip& Get(std::string_view event);
    // The call an animal makes, by the start of its name ("Tiger2" roars); "Grunt" for others.
    static std::string_view CallOf(std::string_view animal);
};

}  // namespace aq
