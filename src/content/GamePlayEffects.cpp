// The level's particle effects: the player's level-up, finding and reunion effects the survival
// behaviour shows, prints, dust, splashes, meal and drink on both characters, the check points' glow.
#include "content/EffectLooks.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/World.h"
#include "survival/CharacterEffects.h"
#include "survival/GamePlay.h"

namespace aq {
namespace {

GameObject& Hidden(World& w, const char* name, GameObject& parent, Vec3 at) {
    GameObject& o = level::Make(w, name, &parent, false);
    o.transform().setLocalPosition(at);
    return o;
}

GameObject& Spot(World& w, const char* name, GameObject& parent, Vec3 at) {
    GameObject& o = level::Make(w, name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

void Moves(World& w, GameObject& who, float length, GamePlay* game) {
    auto& fx = who.AddComponent<CharacterEffects>();
    fx.dust = &EffectLooks::RunDust(Spot(w, "DustFx", who, {0, 0.1f, -0.3f * length}));
    // Just above the ground, so the slopes it crosses do not cut them.
    fx.prints = &EffectLooks::Prints(Spot(w, "PrintsFx", who, {0, 0.04f, 0}), 0.3f * length, 0.2f * length);
    fx.splash = &EffectLooks::Splash(Spot(w, "SplashFx", who, {0, 0.3f, 0.2f * length}));
    // One object each: the behaviour switches an emitter with the others on its object.
    const Vec3 mouth{0, 0.35f, 0.85f * length};
    fx.meal = &EffectLooks::Meal(Spot(w, "MealFx", who, mouth));
    fx.drink = &EffectLooks::Drink(Spot(w, "DrinkFx", who, {0, 0.15f, 0.95f * length}));
    fx.game = game;
}

}  // namespace

void BuildEffects(GamePlayBuild& b) {
    World& w = b.world;
    EffectLooks::Register();
    if (b.player) {
        GameObject& p = *b.player;
        GamePlay* game = p.GetComponent<GamePlay>();
        if (game) {
            GameObject& levelUp = Hidden(w, "LevelUpFx", p, {0, 0.9f, 0});
            EffectLooks::LevelUp(levelUp);
            game->C_Effect = &levelUp;
            GameObject& found = Hidden(w, "FoundFx", p, {0, 1.2f, 0});
            EffectLooks::Found(found);
            game->FindParticles = &found;
            GameObject& hearts = Hidden(w, "HeartsFx", p, {0, 1.4f, 0});
            EffectLooks::Hearts(hearts);
            game->heartEffect = &hearts;
        }
        Moves(w, p, 1.2f, game);
    }
    if (b.cub) Moves(w, *b.cub, 0.7f, nullptr);
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        const Transform& t = row->transform();
        for (size_t i = 0; i < t.childCount(); ++i) {
            GameObject& point = t.GetChild(i)->gameObject();
            if (point.CompareTag("CheckPoint")) EffectLooks::CheckPointGlow(point);
        }
    }
}

}  // namespace aq
