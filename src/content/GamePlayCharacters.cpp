// The two playable characters: the player's animal (character 0) and the cub (character 1).
#include "content/AnimalLooks.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/PlayerSkins.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "status/StatusFromSave.h"
#include "survival/CheckPointReach.h"
#include "survival/GamePlay.h"
#include "survival/PlayerStatus.h"

namespace aq {
namespace {

Visual& Animal(GameObject& model, Color color, TexturePattern pattern, Color second, float length) {
    Visual& v = level::Look(model, MeshKind::Model, color);
    v.model = ModelKind::Quadruped;
    v.pattern = pattern;
    v.secondColor = second;
    v.patternScale = 3;
    v.proportions = AnimalLooks::BigCat(length, length < 1);
    return v;
}

}  // namespace

void BuildCharacters(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& player = level::Place(w, "Player", "Player", {0, 0, 0});
    // Dressed in the first body texture; the quest controller applies the saved one.
    const SkinTexture& first = PlayerSkins::All()[0];
    Visual& playerSkin =
        Animal(level::Make(w, "Model", &player), first.color, first.pattern, first.secondColor, 1.2f);
    level::WalkingBody(player);
    auto& playerStatus = player.AddComponent<StatusC>();
    playerStatus.characterName = "Player";
    playerStatus.maxHealth = 75;
    playerStatus.health = 75;
    playerStatus.maxMana = 50;
    playerStatus.mana = 50;
    playerStatus.maxExp = 75;
    player.AddComponent<PlayerStatus>();
    auto& survival = player.AddComponent<GamePlay>();
    survival.mainModel = &player;
    // Plays no state: its flags (eating, drinking, swimming) show on the body over the clips.
    survival.Anim = &player.AddComponent<Animator>();

    GameObject& cub = level::Place(w, "Cub", "Untagged", {0, 0, 0});
    Animal(level::Make(w, "Model", &cub), {0.95f, 0.75f, 0.45f, 1}, TexturePattern::Spots,
           {0.5f, 0.3f, 0.1f, 1}, 0.7f);
    level::WalkingBody(cub);
    auto& cubStatus = cub.AddComponent<StatusC>();
    cubStatus.characterName = "Cub";
    // The cub plays with the player's own saved values, taken again each time it comes into play.
    cub.AddComponent<StatusFromSave>().Fill();
    // The rows played with the cub send it to check points too.
    cub.AddComponent<CheckPointReach>().counter = &survival;

    b.player = &player;
    b.playerModel = &playerSkin;
    b.cub = &cub;
    b.wireQuestManager.push_back([p = &player, c = &cub, skin = &playerSkin](QuestManager& q) {
        q.Player = {Ref<GameObject>(*p), Ref<GameObject>(*c)};
        q.PlayerSkin = {Ref<Visual>(*skin)};
        q.P_Tex = PlayerSkins::All();
    });
}

}  // namespace aq
