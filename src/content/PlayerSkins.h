#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Visual.h"
#include "quest/SkinTexture.h"

namespace aq {

class GameObject;
class World;

// A body texture on sale: its name (ownership is saved under it), its look and its coin price.
struct SkinItem {
    const char* name;
    SkinTexture look;
    int price;
};

enum class HatShape { None, Sailor, Cowboy, Party, Crown, TopHat, Beanie };

// A hat: its object's name (ownership is saved under it), its shape and colour, its shown price.
struct HatItem {
    const char* name;
    HatShape shape;
    Color color;
    int price;
};

// One choosable character: how its animal is built (a big cat of that length; a leg length or
// body width of 0 keeps the big cat's own) and what it can wear.
struct CharacterLook {
    const char* name;
    float bodyLength;
    float legLength;
    float bodyWidth;
    std::vector<SkinItem> skins;
    std::vector<HatItem> hats;
};

// The characters of the menu and the level with their body textures and hats, by the saved
// "Player", "setTexture" and "setHat" indices. Hat 0 of every character is a bare head.
class PlayerSkins {
  public:
    static const std::vector<CharacterLook>& Characters();
    // Character `index`, or character 0 for an index outside the list.
    static const CharacterLook& Character(int index);
    // Character 0's textures: what the level dresses the player in.
    static const std::vector<SkinTexture>& All();
    static std::vector<SkinTexture> Textures(const CharacterLook& c);

    // Shapes `model` (a model Visual) as character `c` in its texture 0.
    static void Dress(Visual& model, const CharacterLook& c);
    // The point on `model`'s object that the renderer carries on the creature's head, with every
    // hat of `c` under it (hat 0 shown, the others hidden); the hats in order.
    static std::vector<GameObject*> BuildHats(World& w, GameObject& model, const CharacterLook& c);
};

}  // namespace aq
