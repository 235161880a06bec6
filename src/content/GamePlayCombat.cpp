// The fighting in the level scene: both characters' attack and animation controllers with the
// combo hit and the two magic skills, and the skill and item databases the kit reads.
#include "combat/AttackTriggerC.h"
#include "combat/BulletShotC.h"
#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "combat/SwitchAimModeC.h"
#include "content/EffectLooks.h"
#include "content/GamePlayPieces.h"
#include "frontend/RotateObjectC.h"
#include "frontend/SelfDestruct.h"
#include "frontend/SoundBank.h"
#include "frontend/StrikeSound.h"
#include "kit/BulletDamage.h"
#include "kit/CharacterMotor.h"
#include "kit/PlayerInputController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "status/ItemDataC.h"
#include "status/SkillDataC.h"
#include "survival/burnObjects.h"

namespace aq {
namespace {

// Seconds of each clip; the combo's last clip sets the pause before the combo starts again.
struct Clip {
    const char* name;
    float length;
    bool loop;
};
const Clip kClips[] = {{"Idle", 1.0f, true},     {"Run", 0.6f, true},       {"Right", 0.6f, true},
                       {"Left", 0.6f, true},     {"Back", 0.8f, true},      {"Jump", 0.7f, false},
                       {"Hurt", 0.4f, false},    {"Attack1", 0.45f, false}, {"Attack2", 0.45f, false},
                       {"Attack3", 0.6f, false}, {"FireBall", 0.7f, false}, {"EnergyBall", 0.9f, false}};

GameObject& Sphere(GameObject& root, float radius) {
    root.AddComponent<Rigidbody>().isKinematic = true;
    auto& ball = root.AddComponent<SphereCollider>();
    ball.radius = radius;
    ball.isTrigger = true;
    return root;
}

// A claw swipe just in front of the character, gone after a moment.
const Prefab* ComboHit(const char* name, int damage, float radius) {
    return Prefab::Register(name, [damage, radius](GameObject& root) {
        Sphere(root, radius);
        auto& bd = root.AddComponent<BulletDamage>();
        bd.damage = damage;
        bd.variance = damage / 2;
        bd.lifeTime = 0.2f;
        // A pale streak where the claws pass, so each hit is seen.
        auto& look = root.AddComponent<Visual>();
        look.mesh = MeshKind::Sphere;
        look.size = {radius * 1.4f, 0.15f, radius * 0.6f};
        look.color = {1, 1, 0.85f, 0.6f};
        look.unlit = true;
        // A bite when the claws find an animal, a whoosh through empty air.
        auto& sound = root.AddComponent<StrikeSound>();
        sound.hitClip = SoundBank::Get("Bite");
        sound.missClip = SoundBank::Get("Whoosh");
    });
}

// The fire a fire ball leaves on what it sets alight: two flickering tongues that burn out.
const Prefab* Flame() {
    static const Prefab* p = Prefab::Register("Flame", [](GameObject& root) {
        for (int i = 0; i < 2; ++i) {
            GameObject& tongue = root.world().CreateObject(i ? "Inner" : "Outer", &root.transform());
            auto& look = tongue.AddComponent<Visual>();
            look.mesh = MeshKind::Cone;
            look.size = i ? Vec3(0.5f, 1.1f, 0.5f) : Vec3(0.9f, 1.6f, 0.9f);
            look.center = {0, look.size.y * 0.5f + 0.3f, 0};
            look.color = i ? Color{1, 0.9f, 0.3f, 0.95f} : Color{1, 0.45f, 0.1f, 0.85f};
            look.unlit = true;
            tongue.AddComponent<RotateObjectC>().rotateY = i ? -140.0f : 90.0f;
        }
        EffectLooks::Campfire(root);
        root.AddComponent<SelfDestruct>().selfdestruct_in = 30;
    });
    return p;
}

const Prefab* MagicBall(const char* name, int damage, float radius, float speed, float life, Color color,
                        bool penetrate, bool burns = false) {
    return Prefab::Register(name, [=](GameObject& root) {
        if (burns) root.AddComponent<burnObjects>().firePrefab = Flame();
        Sphere(root, radius);
        auto& bd = root.AddComponent<BulletDamage>();
        bd.AttackType = BulletDamage::AtkType::Magic;
        bd.damage = damage;
        bd.variance = damage / 5;
        bd.penetrate = penetrate;
        auto& shot = root.AddComponent<BulletShotC>();
        shot.Speed = speed;
        shot.duration = life;
        // The energy ball strikes wide, but is drawn as a fist-sized core in its crackle and
        // glow: drawn at its full reach it hid the caster.
        const float drawn = penetrate ? radius * 0.4f : radius;
        auto& look = root.AddComponent<Visual>();
        look.mesh = MeshKind::Sphere;
        look.size = Vec3(drawn * 2);
        look.color = color;
        look.unlit = true;
        root.AddComponent<StrikeSound>().hitClip = SoundBank::Get("Hit");
        EffectLooks::MagicTrail(root, penetrate, drawn);
        bd.hitSparks = penetrate ? EffectLooks::kEnergyHit : EffectLooks::kFireHit;
    });
}

const Prefab* FireBall() {
    // It sets alight the firewood it flies through.
    static const Prefab* p = MagicBall("FireBallShot", 25, 0.5f, 20, 1.5f, {1, 0.45f, 0.1f, 1}, false, true);
    return p;
}
const Prefab* EnergyBall() {
    static const Prefab* p = MagicBall("EnergyBallShot", 45, 1.0f, 14, 2.0f, {0.3f, 0.7f, 1, 1}, true);
    return p;
}

SkillSetting Spell(const char* name, const Prefab* prefab, Transform* at, const char* animation, int manaCost,
                   float castTime, float skillDelay, const char* description) {
    SkillSetting s;
    s.skillName = name;
    s.skillPrefab = prefab;
    s.AttackPoint = at;
    s.skillAnimation = animation;
    s.manaCost = manaCost;
    s.castTime = castTime;
    s.skillDelay = skillDelay;
    s.description = description;
    return s;
}

SkillSetting FireSkill(Transform* at) {
    return Spell("Fire Ball", FireBall(), at, "FireBall", 10, 0.3f, 0.3f,
                 "A ball of fire that bursts on the first animal it meets.");
}

SkillSetting EnergySkill(Transform* at) {
    return Spell("Energy Ball", EnergyBall(), at, "EnergyBall", 20, 0.5f, 0.4f,
                 "A slow ball of light that goes through every animal in its way.");
}

void Voices(AttackTriggerC& a, GameObject& o, float pitch) {
    auto& src = o.AddComponent<AudioSource>();
    src.playOnAwake = false;
    // The finisher's call: a roar, or the cub's squeak. The swipes themselves bite or whoosh
    // by what they meet.
    a.sound.attackComboVoice = {AudioClip(), AudioClip(), SoundBank::Get(pitch > 1.2f ? "Squeak" : "Roar")};
    a.sound.magicCastVoice = AudioClip::Sweep("Cast", 300 * pitch, 900 * pitch, 0.4f, 0.3f);
    a.sound.hurtVoice = AudioClip::Sweep("Yelp", 700 * pitch, 400 * pitch, 0.2f, 0.4f);
}

// What both playable characters share: the body, the attack controller and its skills.
AttackTriggerC& Fighter(GamePlayBuild& b, GameObject& who, const Prefab* hit, float pitch) {
    // The body is the character's own (BuildCharacters); fighting adds the motor and the input.
    who.AddComponent<CharacterMotor>();
    who.AddComponent<PlayerInputController>();
    GameObject& point = b.world.CreateObject("AttackPoint", &who.transform());
    point.transform().setLocalPosition({0, 0.5f, 1.2f});

    auto& a = who.AddComponent<AttackTriggerC>();
    a.attackCombo = {"Attack1", "Attack2", "Attack3"};
    // An animal swipes from where it stands; a weapon from the kit's inventory may change this.
    a.whileAttack = whileAtk::Immobile;
    a.attackPrefab = hit;
    a.attackPoint = point.transform();
    a.Maincam = b.mainCamera->transform();
    a.OtherCam = b.otherCamera->transform();
    a.skill[0] = FireSkill(&point.transform());
    a.skill[1] = EnergySkill(&point.transform());
    // Slot 2 stays free for the skill window.
    Voices(a, who, pitch);
    who.AddComponent<SwitchAimModeC>();
    return a;
}

void ClipAnimation(GameObject& who) {
    auto& clips = who.AddComponent<Animation>();
    for (const Clip& c : kClips)
        clips.AddClip(c.name, c.length, c.loop);
    clips.clip = "Idle";
    auto& anim = who.AddComponent<PlayerAnimationC>();
    anim.idle = "Idle";
    anim.run = "Run";
    anim.right = "Right";
    anim.left = "Left";
    anim.back = "Back";
    anim.jump = "Jump";
    anim.jumpUp = "Jump";
    anim.hurt = "Hurt";
    anim.doubleJump = "Jump";
}

void StateAnimation(GameObject& who, AttackTriggerC& a) {
    auto& states = who.AddComponent<Animator>();
    for (const Clip& c : kClips)
        states.AddState(c.name, c.length, c.loop);
    states.defaultState = "Idle";
    using M = AnimatorCondition::Mode;
    for (const char* move : {"Attack1", "Attack2", "Attack3", "FireBall", "EnergyBall", "Jump", "Hurt"})
        states.AddTransition(move, "Idle").hasExitTime = true;
    states.AddTransition("Idle", "Run", {{"vertical", M::Greater, 0.1f}});
    states.AddTransition("Run", "Idle", {{"vertical", M::Less, 0.1f}});
    states.AddAnyStateTransition("Hurt", {{"hurt", M::If, 0}}).duration = 0.05f;
    who.AddComponent<PlayerKinetraAnimationC>();
    a.useKinetra = true;
    a.hurt = "Hurt";
}

}  // namespace

void BuildCombat(GamePlayBuild& b) {
    World& w = b.world;

    // The cub first, so that the player's controller is the one created last.
    AttackTriggerC& cub = Fighter(b, *b.cub, ComboHit("CubSwipe", 8, 1.0f), 1.6f);
    StateAnimation(*b.cub, cub);
    Fighter(b, *b.player, ComboHit("ClawSwipe", 14, 1.5f), 1.0f);
    ClipAnimation(*b.player);

    // The skill database the kit's skill window fills the slots from; its casts start at the
    // caster's own attack point.
    auto& skills = w.CreateObject("SkillDatabase").AddComponent<SkillDataC>();
    skills.skill[0] = FireSkill(nullptr);
    skills.skill[1] = EnergySkill(nullptr);
    w.CreateObject("ItemDatabase").AddComponent<ItemDataC>();
}

}  // namespace aq
