#include "content/AnimalLooks.h"

#include "platform/engine/GameObject.h"

namespace aq {
namespace {

using P = TexturePattern;
using M = ModelKind;

const AnimalLooks::Look kLooks[] = {
    {"Boar", M::Quadruped, 1.2f, {0.35f, 0.25f, 0.2f, 1}, P::Noise, {0.2f, 0.15f, 0.1f, 1}},
    {"Squirrel", M::Quadruped, 0.5f, {0.6f, 0.35f, 0.15f, 1}, P::None, {}},
    {"Snake", M::Quadruped, 1.4f, {0.3f, 0.5f, 0.2f, 1}, P::Stripes, {0.8f, 0.7f, 0.2f, 1}},
    {"Duck", M::Bird, 0.5f, {0.9f, 0.9f, 0.85f, 1}, P::None, {}},
    {"Crocodile", M::Quadruped, 2.4f, {0.25f, 0.35f, 0.2f, 1}, P::Spots, {0.15f, 0.2f, 0.1f, 1}},
    {"Wolf", M::Quadruped, 1.3f, {0.45f, 0.45f, 0.5f, 1}, P::Noise, {0.3f, 0.3f, 0.32f, 1}},
    {"Jaguar", M::Quadruped, 1.5f, {0.8f, 0.6f, 0.25f, 1}, P::Spots, {0.15f, 0.1f, 0.05f, 1}},
    {"Cougar", M::Quadruped, 1.5f, {0.7f, 0.55f, 0.35f, 1}, P::None, {}},
    {"Gorilla", M::Biped, 1.4f, {0.15f, 0.15f, 0.15f, 1}, P::Noise, {0.3f, 0.3f, 0.3f, 1}},
    {"Tiger", M::Quadruped, 1.9f, {0.9f, 0.5f, 0.15f, 1}, P::Stripes, {0.1f, 0.08f, 0.05f, 1}},
    {"Komodo", M::Quadruped, 2.2f, {0.4f, 0.38f, 0.3f, 1}, P::Noise, {0.25f, 0.22f, 0.18f, 1}},
    {"Elephant", M::Quadruped, 3.2f, {0.5f, 0.5f, 0.52f, 1}, P::None, {}},
    {"Rhino", M::Quadruped, 2.8f, {0.45f, 0.43f, 0.42f, 1}, P::None, {}},
    {"Leopard", M::Quadruped, 1.5f, {0.85f, 0.7f, 0.35f, 1}, P::Spots, {0.15f, 0.1f, 0.05f, 1}},
    {"Bear", M::Quadruped, 2.0f, {0.35f, 0.22f, 0.12f, 1}, P::Noise, {0.2f, 0.12f, 0.06f, 1}},
    {"Hare", M::Quadruped, 0.5f, {0.75f, 0.7f, 0.6f, 1}, P::None, {}},
    {"Deer", M::Quadruped, 1.4f, {0.68f, 0.46f, 0.26f, 1}, P::Spots, {0.92f, 0.86f, 0.74f, 1}},
    {"Cheetah", M::Quadruped, 1.5f, {0.92f, 0.74f, 0.36f, 1}, P::Spots, {0.1f, 0.08f, 0.05f, 1}},
    {"Lion", M::Quadruped, 1.8f, {0.8f, 0.6f, 0.3f, 1}, P::None, {}},
    {"Zebra", M::Quadruped, 1.7f, {0.93f, 0.93f, 0.9f, 1}, P::Stripes, {0.08f, 0.08f, 0.08f, 1}},
};

}  // namespace

const AnimalLooks::Look* AnimalLooks::Find(std::string_view name) {
    for (const Look& l : kLooks)
        if (name.starts_with(l.name)) return &l;
    return nullptr;
}

Visual& AnimalLooks::Dress(GameObject& o, std::string_view name) {
    static const Look kUnknown{"", M::Quadruped, 1.0f, {0.5f, 0.5f, 0.5f, 1}, P::None, {}};
    const Look* l = Find(name);
    if (!l) l = &kUnknown;
    auto& v = o.AddComponent<Visual>();
    v.mesh = MeshKind::Model;
    v.model = l->model;
    v.color = l->color;
    v.pattern = l->pattern;
    v.secondColor = l->second;
    v.size = Vec3(l->length);
    return v;
}

}  // namespace aq
