/*
 * Describes how each animal looks in constant tables and applies that to objects. A shape gives
 * body proportions in relative units, and a look ties a name to a model kind, length, colours,
 * pattern and shape. Find picks a look by the start of a name; Dress copies it into a new Visual
 * on an object, while Shape returns only the proportions, multiplied to a wanted length. BigCat
 * builds its result from the cat shape directly, without the look table.
 */
#include "content/AnimalLooks.h"

#include "platform/engine/GameObject.h"

namespace aq {
namespace {

using P = TexturePattern;
using M = ModelKind;

// Shapes for a body about one long. Field order: body length, width, height, leg length and
// thickness, neck, head, snout, tail, ear size and stretch, tail thickness, leg splay, horn,
// trunk, tusks, antlers, mane, tail brush, neck lean and face dip (degrees, not scaled), tail tuft.
using Shape = ModelProportions;
// Jaguar, Cougar, Leopard, Panther and BigCat all use this shape, so a change here alters all of
// them. Members left off the end of a list take their defaults from ModelProportions.
constexpr Shape kCat{1.0f, 0.36f, 0.4f, 0.5f, 0.12f, 0.22f, 0.32f, 0.04f, 0.8f, 0.09f, 1.1f};
constexpr Shape kTiger{1.0f, 0.42f, 0.45f, 0.5f, 0.14f, 0.22f, 0.36f, 0.05f, 0.75f, 0.09f, 1.0f};
constexpr Shape kCheetah{1.0f, 0.3f, 0.36f, 0.62f, 0.1f, 0.24f, 0.26f, 0.03f, 0.85f, 0.08f, 1.1f};
// The values are positional, so zeros fill the places before a late member: here tail thickness,
// leg splay, horn and trunk are 0 to reach the tusks, the sixteenth value, at 0.16.
constexpr Shape kBoar{1.0f,  0.5f, 0.55f, 0.3f, 0.13f, 0.1f, 0.4f, 0.17f,
                      0.15f, 0.1f, 1.3f,  0,    0,     0,    0,    0.16f};
constexpr Shape kSquirrel{1.0f, 0.4f, 0.42f, 0.25f, 0.1f, 0.1f, 0.38f, 0.06f, 0.9f, 0.1f, 1.7f, 0.32f};
constexpr Shape kSnake{1.0f, 0.09f, 0.09f, 0, 0, 0, 0.12f, 0, 0, 0};
constexpr Shape kDuck{1.0f, 0.45f, 0.4f, 0.15f, 0.1f, 0.0f, 0.3f, 0.15f, 0, 0};
constexpr Shape kBird{1.0f, 0.35f, 0.35f, 0.18f, 0.08f, 0.0f, 0.3f, 0.05f, 0, 0};
// The last value is the leg splay, 55 here against 40 for the Komodo; the 0 before the 1.4 means
// no ears.
constexpr Shape kCrocodile{1.0f, 0.3f, 0.18f, 0.14f, 0.08f, 0.05f, 0.2f, 0.45f, 0.9f, 0, 1.4f, 0.2f, 55};
constexpr Shape kKomodo{1.0f, 0.3f, 0.22f, 0.18f, 0.08f, 0.12f, 0.2f, 0.18f, 0.8f, 0, 1.4f, 0.18f, 40};
constexpr Shape kWolf{1.0f, 0.36f, 0.4f, 0.5f, 0.11f, 0.25f, 0.32f, 0.22f, 0.5f, 0.11f,
                      1.7f, 0,     0,    0,    0,     0,     0,     0.08f, 0.07f};
constexpr Shape kGorilla{1.0f, 0.7f, 0.6f, 0.35f, 0.2f, 0, 0.32f, 0, 0, 0};
constexpr Shape kElephant{1.0f, 0.6f,  0.6f, 0.55f, 0.2f, 0.08f, 0.42f, 0.12f,
                          0.3f, 0.35f, 0.9f, 0,     0,    0,     0.6f,  0.15f};
constexpr Shape kRhino{1.0f, 0.5f, 0.5f, 0.35f, 0.18f, 0.12f, 0.34f, 0.28f, 0.18f, 0.09f, 1.5f, 0, 0, 0.22f};
constexpr Shape kBear{1.0f, 0.55f, 0.55f, 0.4f, 0.18f, 0.15f, 0.38f, 0.18f, 0.08f, 0.1f, 0.8f};
constexpr Shape kHare{1.0f, 0.42f, 0.45f, 0.3f, 0.1f, 0.1f, 0.4f, 0.08f, 0.12f, 0.1f, 3.2f, 0.16f};
constexpr Shape kDeer{1.0f, 0.34f, 0.38f, 0.75f, 0.08f, 0.45f, 0.26f, 0.16f, 0.12f,
                      0.1f, 1.5f,  0,     0,     0,     0,     0,     0.35f};
// The last two values are the neck lean, 55, and the face dip, 35. They are angles and stay the
// same at any body length.
constexpr Shape kZebra{1.0f, 0.38f, 0.42f, 0.7f, 0.11f, 0.42f, 0.26f, 0.32f, 0.4f, 0.08f, 1.8f,
                       0,    0,     0,     0,    0,     0,     0.05f, 0,     55,   35};
// The mane is the eighteenth value, 0.16, and the tail tuft the last, 0.035.
constexpr Shape kLion{1.0f, 0.4f, 0.44f, 0.5f, 0.14f, 0.22f, 0.36f, 0.06f, 0.75f, 0.09f, 0.85f,
                      0,    0,    0,     0,    0,     0,     0.16f, 0,     0,     0,     0.035f};
// Lighter than the lion, with no mane; her cub has a big head, short legs and big ears.
constexpr Shape kLioness{1.0f, 0.34f, 0.4f, 0.52f, 0.12f, 0.22f, 0.33f, 0.05f, 0.75f, 0.1f, 0.85f,
                         0,    0,     0,    0,     0,     0,     0,     0,     0,     0,    0.03f};
constexpr Shape kLionCub{1.0f, 0.38f, 0.42f, 0.4f, 0.13f, 0.2f, 0.44f, 0.03f, 0.6f, 0.14f, 0.85f};
// The exception to a body one long: Shape("Butterfly", 0.3f) gives a bodyLength of 0.3 * 0.3 =
// 0.09.
constexpr Shape kButterfly{0.3f, 0.1f, 0.1f, 0, 0, 0, 0.04f, 0, 0, 0};

// Each row holds name, model kind, length, colour, pattern, second colour and shape, then an
// optional detail colour that only the duck sets. Row order matters, because Find returns the
// first match.
const AnimalLooks::Look kLooks[] = {
    {"Boar", M::Quadruped, 1.2f, {0.35f, 0.25f, 0.2f, 1}, P::Noise, {0.2f, 0.15f, 0.1f, 1}, kBoar},
    {"Squirrel", M::Quadruped, 0.5f, {0.6f, 0.35f, 0.15f, 1}, P::None, {}, kSquirrel},
    {"Snake", M::Snake, 1.4f, {0.3f, 0.5f, 0.2f, 1}, P::Stripes, {0.8f, 0.7f, 0.2f, 1}, kSnake},
    {"Duck", M::Bird, 0.5f, {0.9f, 0.9f, 0.85f, 1}, P::None, {}, kDuck, {0.95f, 0.6f, 0.12f, 1}},
    {"Crocodile", M::Quadruped, 2.4f, {0.25f, 0.35f, 0.2f, 1}, P::Scales, {0.15f, 0.2f, 0.1f, 1}, kCrocodile},
    {"Wolf", M::Quadruped, 1.3f, {0.45f, 0.45f, 0.5f, 1}, P::Noise, {0.3f, 0.3f, 0.32f, 1}, kWolf},
    {"Jaguar", M::Quadruped, 1.5f, {0.8f, 0.6f, 0.25f, 1}, P::Rosettes, {0.15f, 0.1f, 0.05f, 1}, kCat},
    {"Cougar", M::Quadruped, 1.5f, {0.7f, 0.55f, 0.35f, 1}, P::None, {}, kCat},
    {"Gorilla", M::Biped, 1.4f, {0.15f, 0.15f, 0.15f, 1}, P::Noise, {0.3f, 0.3f, 0.3f, 1}, kGorilla},
    {"Tiger", M::Quadruped, 1.9f, {0.9f, 0.5f, 0.15f, 1}, P::Stripes, {0.1f, 0.08f, 0.05f, 1}, kTiger},
    {"Komodo", M::Quadruped, 2.2f, {0.4f, 0.38f, 0.3f, 1}, P::Scales, {0.25f, 0.22f, 0.18f, 1}, kKomodo},
    {"Elephant", M::Quadruped, 3.2f, {0.5f, 0.5f, 0.52f, 1}, P::None, {}, kElephant},
    {"Rhino", M::Quadruped, 2.8f, {0.45f, 0.43f, 0.42f, 1}, P::None, {}, kRhino},
    {"Leopard", M::Quadruped, 1.5f, {0.85f, 0.7f, 0.35f, 1}, P::Rosettes, {0.15f, 0.1f, 0.05f, 1}, kCat},
    {"Bear", M::Quadruped, 2.0f, {0.35f, 0.22f, 0.12f, 1}, P::Noise, {0.2f, 0.12f, 0.06f, 1}, kBear},
    {"Hare", M::Quadruped, 0.5f, {0.75f, 0.7f, 0.6f, 1}, P::None, {}, kHare},
    {"Rabbit", M::Quadruped, 0.45f, {0.78f, 0.72f, 0.62f, 1}, P::None, {}, kHare},
    {"Deer", M::Quadruped, 1.4f, {0.68f, 0.46f, 0.26f, 1}, P::Spots, {0.92f, 0.86f, 0.74f, 1}, kDeer},
    {"Zebra", M::Quadruped, 1.7f, {0.93f, 0.93f, 0.9f, 1}, P::Stripes, {0.08f, 0.08f, 0.08f, 1}, kZebra},
    {"Cheetah", M::Quadruped, 1.5f, {0.92f, 0.74f, 0.36f, 1}, P::Spots, {0.1f, 0.08f, 0.05f, 1}, kCheetah},
    // Before the lion: a name is matched by its start, and both of these start with "Lion".
    {"Lioness", M::Quadruped, 1.6f, {0.84f, 0.67f, 0.4f, 1}, P::None, {}, kLioness},
    {"LionCub", M::Quadruped, 0.8f, {0.82f, 0.66f, 0.42f, 1}, P::Spots, {0.7f, 0.55f, 0.34f, 1}, kLionCub},
    {"Lion", M::Quadruped, 1.8f, {0.8f, 0.6f, 0.3f, 1}, P::None, {}, kLion},
    {"Panther", M::Quadruped, 1.5f, {0.12f, 0.12f, 0.14f, 1}, P::Rosettes, {0.06f, 0.06f, 0.07f, 1}, kCat},
    {"Bird", M::Bird, 0.35f, {0.3f, 0.45f, 0.8f, 1}, P::None, {}, kBird},
    {"Butterfly", M::Butterfly, 0.3f, {0.95f, 0.55f, 0.1f, 1}, P::Spots, {0.1f, 0.08f, 0.08f, 1}, kButterfly},
};

}  // namespace

// A name may carry a suffix: "LionCub_2" fails on "Lioness", then matches "LionCub" before "Lion"
// is tried. Case counts, and an empty or unknown name gives null. The pointer leads into the
// static table, so it stays valid and must not be freed.
const AnimalLooks::Look* AnimalLooks::Find(std::string_view name) {
    for (const Look& l : kLooks)
        if (name.starts_with(l.name)) return &l;
    return nullptr;
}

Visual& AnimalLooks::Dress(GameObject& o, std::string_view name) {
    // Unknown names get a plain grey quadruped of length 1 instead of a failure. This look must
    // stay out of kLooks: every string starts with an empty name, so there it would match any
    // animal not found in an earlier row.
    static const Look kUnknown{"", M::Quadruped, 1.0f, {0.5f, 0.5f, 0.5f, 1}, P::None, {}, {}};
    const Look* l = Find(name);
    if (!l) l = &kUnknown;
    auto& v = o.AddComponent<Visual>();
    v.mesh = MeshKind::Model;
    v.model = l->model;
    v.color = l->color;
    v.pattern = l->pattern;
    v.secondColor = l->second;
    v.detailColor = l->detail;
    // The length goes into size alone, and the proportions are copied in table units. A tiger gets
    // size 1.9 and keeps headSize 0.36, whereas Shape("Tiger", 1.9f) returns a headSize of 0.684.
    v.size = Vec3(l->length);
    v.proportions = l->shape;
    return v;
}

std::span<const AnimalLooks::Look> AnimalLooks::All() {
    // A view of the static table in matching order, with no copy made.
    return kLooks;
}

namespace {
// Works on a copy, so the constant shapes are untouched. The list names the members that are
// lengths; ear stretch, leg splay, neck lean and face dip are left out because a ratio or an angle
// must not grow with the body. At length 2.4 the crocodile's legs go from 0.14 to 0.336 while its
// splay stays 55. A new length member has to be added here, or it would keep its relative value.
ModelProportions Scaled(ModelProportions p, float length) {
    for (float* f : {&p.bodyLength, &p.bodyWidth, &p.bodyHeight, &p.legLength, &p.legThickness, &p.neckLength,
                     &p.headSize, &p.snoutLength, &p.tailLength, &p.earSize, &p.tailThickness, &p.hornLength,
                     &p.trunkLength, &p.tuskLength, &p.antlerSize, &p.maneSize, &p.tailBrush, &p.tailTuft})
        *f *= length;
    return p;
}
}  // namespace

ModelProportions AnimalLooks::BigCat(float length, bool cub) {
    ModelProportions p = kCat;
    // The cub's values replace the adult's before scaling, so they are relative too: a bigger head
    // (0.42 for 0.32), shorter legs (0.42 for 0.5) and bigger ears (0.12 for 0.09). At length 0.8
    // the head becomes 0.336.
    if (cub) {
        p.headSize = 0.42f;
        p.legLength = 0.42f;
        p.earSize = 0.12f;
    }
    return Scaled(p, length);
}

ModelProportions AnimalLooks::Shape(std::string_view name, float length) {
    const Look* l = Find(name);
    // The caller's length is used, not the one in the look table. An unknown name gets the default
    // proportions, scaled the same way.
    return Scaled(l ? l->shape : ModelProportions{}, length);
}

}  // namespace aq
