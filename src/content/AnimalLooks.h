#pragma once

#include <string_view>

#include "platform/engine/Visual.h"

namespace aq {

// How each kind of animal in the game is drawn: the one table for the level's own animals and the
// spawned ones. An animal is known by the start of its name ("Boar2", "Boar(Clone)").
class AnimalLooks {
  public:
    struct Look {
        std::string_view name;
        ModelKind model;
        float length;  // body length: the model's size
        Color color;
        TexturePattern pattern;
        Color second;
    };

    // The look of the animal whose name starts with an entry's name; null for none.
    static const Look* Find(std::string_view name);
    // Draws `o` as that animal (a plain grey animal for a name in no entry).
    static Visual& Dress(GameObject& o, std::string_view name);
};

}  // namespace aq
