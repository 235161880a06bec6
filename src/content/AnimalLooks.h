#pragma once

#include <span>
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
        ModelProportions shape;               // for a body about 1 long; `length` scales it
        Color detail{0.1f, 0.08f, 0.07f, 1};  // eyes, nose, hooves, beak and a bird's feet
    };

    // The look of the animal whose name starts with an entry's name; null for none.
    static const Look* Find(std::string_view name);
    // Every entry, for the gallery and the tests.
    static std::span<const Look> All();
    // The player's big cat (and its cub and allies) at a body length, for a model drawn at size 1.
    static ModelProportions BigCat(float length, bool cub = false);
    // The named animal's shape at a body length, for a model drawn at size 1.
    static ModelProportions Shape(std::string_view name, float length);
    // Draws `o` as that animal (a plain grey animal for a name in no entry).
    static Visual& Dress(GameObject& o, std::string_view name);
};

}  // namespace aq
