// The player's companions: the clan (three animals of the player's kind, hidden until the Clan
// button calls them from row 11), the pet (from row 19) and, in the kid rows, the cub that follows
// the player about. The allies fight with their own claw swipes.
#include <string>

#include "content/AnimalLooks.h"
#include "content/CreatureBars.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/PlayerSkins.h"
#include "content/StatusLooks.h"
#include "kit/BulletDamage.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "quest/QuestManager.h"
#include "quest/SkinTexture.h"
#include "status/StatusC.h"
#include "survival/AIfriendC.h"
#include "survival/FollowPlayer.h"

namespace aq {
namespace {

// A swipe just in front of an ally, gone after a moment.
const Prefab* Swipe(const char* name, int damage, float radius) {
    return Prefab::Register(name, [damage, radius](GameObject& root) {
        root.AddComponent<Rigidbody>().isKinematic = true;
        auto& ball = root.AddComponent<SphereCollider>();
        ball.radius = radius;
        ball.isTrigger = true;
        auto& bd = root.AddComponent<BulletDamage>();
        bd.damage = damage;
        bd.variance = damage / 2;
        bd.lifeTime = 0.2f;
        Visual& streak = level::Look(root, MeshKind::Sphere, {1, 1, 0.85f, 0.55f});
        streak.size = {radius * 1.4f, 0.12f, radius * 0.6f};
        streak.unlit = true;
    });
}

void Clips(GameObject& o) {
    auto& clips = o.AddComponent<Animation>();
    clips.AddClip("Idle", 1.0f, true);
    clips.AddClip("Run", 0.6f, true);
    clips.AddClip("Bite1", 0.45f, false);
    clips.AddClip("Bite2", 0.5f, false);
    clips.AddClip("Eat", 1.2f, false);
    clips.AddClip("Hurt", 0.3f, false);
    clips.clip = "Idle";
}

Visual& Quadruped(GameObject& o, const SkinTexture& skin, float length) {
    Visual& v = level::Look(o, MeshKind::Model, skin.color);
    v.model = ModelKind::Quadruped;
    v.pattern = skin.pattern;
    v.secondColor = skin.secondColor;
    v.patternScale = 3;
    v.proportions = AnimalLooks::BigCat(length, length < 1);
    return v;
}

// An ally that follows `master` and fights beside it.
GameObject& Ally(World& w, const std::string& name, Vec3 at, GameObject& parent, GameObject& master,
                 const SkinTexture& skin, float length, int health, int atk, const Prefab* swipe) {
    GameObject& o = level::Place(w, name, "Ally", at, &parent);
    level::WalkingBody(o);
    Quadruped(o, skin, length);
    Clips(o);
    auto& st = o.AddComponent<StatusC>();
    st.characterName = name;
    st.maxHealth = st.health = health;
    st.atk = atk;
    st.def = 2;
    // Bars and effect looks as every fighting animal has them.
    StatusLooks::Equip(st, 1.2f);
    CreatureBars::Attach(o, 1.2f);
    GameObject& point = level::Make(w, "AttackPoint", &o);
    point.transform().setLocalPosition({0, 0.6f, 1.1f});
    auto& ai = o.AddComponent<AIfriendC>();
    ai.master = &master.transform();
    ai.attackPrefab = swipe;
    ai.attackPoint = &point.transform();
    ai.approachDistance = 2.2f;
    // They take on what comes near the player and come back when it draws them away.
    ai.detectRange = 25;
    ai.lostSight = 40;
    ai.speed = 7;
    ai.movingAnimation = "Run";
    ai.idleAnimation = "Idle";
    ai.eatAnimation = "Eat";
    ai.hurtAnimation = "Hurt";
    ai.attackAnimation = {"Bite1", "Bite2"};
    ai.continueAttackDelay = 0.5f;
    ai.attackDelay = 0.8f;
    o.SetActive(false);
    return o;
}

}  // namespace

void BuildCompanions(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& player = *b.player;
    // Near where the played row starts, so that they join the player without crossing the map.
    const GameObject* row = b.playedRow();
    const Vec3 start = row ? row->transform().position() : player.transform().position();
    const auto& skins = PlayerSkins::All();
    GameObject& group = level::Make(w, "Companions");
    b.companions = &group;

    const Prefab* clanSwipe = Swipe("ClanSwipe", 10, 1.2f);
    std::vector<Ref<GameObject>> clan;
    const Vec3 offsets[] = {{-2.5f, 0, -2}, {2.5f, 0, -2}, {0, 0, -3.5f}};
    for (size_t i = 0; i < 3; ++i) {
        const SkinTexture& skin = skins[(i + 1) % skins.size()];
        clan.emplace_back(Ally(w, "ClanMember" + std::to_string(i + 1), start + offsets[i], group, player,
                               skin, 1.1f, 60, 6, clanSwipe));
    }
    SkinTexture petSkin{{0.55f, 0.55f, 0.6f, 1}, TexturePattern::Patches, {0.9f, 0.9f, 0.92f, 1}};
    GameObject& pet = Ally(w, "Pet", start + Vec3(1.5f, 0, -1.5f), group, player, petSkin, 0.8f, 45, 5,
                           Swipe("PetSwipe", 8, 1.0f));
    pet.GetComponent<AIfriendC>()->stability = true;  // a pet presses on through hits

    // The cub of the kid rows waits with its row and follows the player while the row plays.
    GameObject* kid = nullptr;
    for (size_t i = 0; i < b.questRows.size(); ++i) {
        if (!b.questRows[i] || !QuestManager::IsKidCareQuest(static_cast<int>(i))) continue;
        GameObject& cub =
            level::Place(w, "Kid", "Friend", b.questRows[i]->transform().position() + Vec3(1.5f, 0, -1),
                         b.questRows[i].get());
        level::WalkingBody(cub);
        Quadruped(cub, skins[0], 0.55f);
        Clips(cub);
        auto& f = cub.AddComponent<FollowPlayer>();
        f.master = &player.transform();
        f.startFollowDistance = 3;
        f.masterDistance = 2;
        f.movingAnimation = "Run";
        f.idleAnimation = "Idle";
        f.hurtAnimation = "Hurt";
        if (static_cast<int>(i) == b.questIndex) kid = &cub;
    }

    b.wireQuestManager.push_back([clan, pet = &pet, kid](QuestManager& q) {
        q.companions = clan;
        q.Pet = pet;
        if (kid) q.Kid = kid;
    });
}

}  // namespace aq
