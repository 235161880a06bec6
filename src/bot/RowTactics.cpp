#include "bot/RowTactics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/Hunter.h"
#include "bot/KidCarer.h"
#include "bot/Navigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// The animals an objective names, by the words it uses.
struct Prey {
    const char* word;
    std::vector<std::string> names;
};
const Prey kPrey[] = {
    {"squirrel", {"Squirrel"}}, {"boar", {"Boar"}},           {"snake", {"Snake"}},
    {"duck", {"Duck"}},         {"crocodile", {"Crocodile"}}, {"wol", {"Wolf"}},
    {"jaguar", {"Jaguar"}},     {"cougar", {"Cougar"}},       {"gorilla", {"Gorilla"}},
    {"tiger", {"Tiger"}},       {"komodo", {"Komodo"}},       {"elephant", {"Elephant"}},
    {"rhino", {"Rhino"}},       {"bear", {"Bear"}},           {"big cat", {"Cougar", "Jaguar", "Leopard"}},
    {"hare", {"Hare"}},
};

constexpr float kLowNeed = 0.4f;     // a bar below this sends the bot to eat or drink
constexpr float kBodyReach = 45;     // metres it walks for a meal
constexpr double kMagicEvery = 1.5;  // seconds between magic taps
constexpr float kMagicRange = 9;     // metres to the prey for a magic throw
constexpr int kBigPrey = 130;        // health that calls for the super attack

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Eatable(const GameObject& body) {
    // A body that has dropped is no longer offered.
    const Rigidbody* rb = body.GetComponent<Rigidbody>();
    return !(rb && rb->useGravity);
}

bool HareBody(const GameObject& body) {
    return Eatable(body) && body.name.find("Hare") != std::string::npos;
}

float Ground(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

bool OverDeepWater(const std::vector<GameObject*>& deep, const Vec3& at) {
    for (const GameObject* o : deep)
        if (const BoxCollider* box = o->GetComponent<BoxCollider>()) {
            const Vec3 c = o->transform().TransformPoint(box->center);
            const Vec3 half = glm::abs(o->transform().lossyScale() * box->size) * 0.5f;
            if (std::abs(at.x - c.x) < half.x && std::abs(at.z - c.z) < half.z) return true;
        }
    return false;
}

// The nearest place a little inside the water's edge, off its deep part: a swim clears away the
// enemies a row needs. The water may be several volumes.
Vec3 DrinkingSpot(const GameObject& water, const std::vector<GameObject*>& deep, const Vec3& from) {
    Vec3 best = water.transform().position();
    float bestDist = 1e9f;
    for (const BoxCollider* box : water.GetComponents<BoxCollider>()) {
        const Vec3 c = water.transform().TransformPoint(box->center);
        const Vec3 reach =
            glm::max(glm::abs(water.transform().lossyScale() * box->size) * 0.5f - 1.5f, Vec3(0));
        const Vec3 spot{c.x + std::clamp(from.x - c.x, -reach.x, reach.x), water.transform().position().y,
                        c.z + std::clamp(from.z - c.z, -reach.z, reach.z)};
        const float d = Ground(spot, from) + (OverDeepWater(deep, spot) ? 1000.0f : 0.0f);
        if (d < bestDist) best = spot, bestDist = d;
    }
    return best;
}

// Out of deep water by its nearest side, when `at` is over it.
bool WayOutOfDeepWater(const std::vector<GameObject*>& deep, const Vec3& at, Vec3& to) {
    for (const GameObject* o : deep) {
        const BoxCollider* box = o->GetComponent<BoxCollider>();
        if (!box) continue;
        const Vec3 c = o->transform().position();
        const Vec3 half = glm::abs(o->transform().lossyScale() * box->size) * 0.5f;
        const Vec2 d{at.x - c.x, at.z - c.z};
        if (std::abs(d.x) >= half.x || std::abs(d.y) >= half.z) continue;
        to = at;
        if (half.x - std::abs(d.x) < half.z - std::abs(d.y))
            to.x = c.x + (d.x < 0 ? -1.0f : 1.0f) * (half.x + 2);
        else
            to.z = c.z + (d.y < 0 ? -1.0f : 1.0f) * (half.z + 2);
        return true;
    }
    return false;
}

}  // namespace

void RowTactics::SceneChanged() {
    row_ = -1;
    running_ = false;
    clanAt_ = petAt_ = careAt_ = magicAt_ = eatAt_ = superAt_ = drinkAt_ = runAt_ = -100;
    picks_ = 0;
    picked_.clear();
}

void RowTactics::Stop() {
    hunter_.Stop();
    nav_.Stop();
}

void RowTactics::ReadObjective() {
    row_ = std::atoi(eyes_.Read("QuestManager.currentQuest").c_str());
    // The quest button shows the objective while the row's quest runs; otherwise the bot roams.
    running_ = eyes_.Shown("QuestManager.QuestBtn");
    objective_ = running_ ? Lower(eyes_.Read("QuestManager.QuestDiscription.text")) : "";
    std::vector<std::string> want;
    for (const Prey& p : kPrey)
        if (objective_.find(p.word) != std::string::npos)
            want.insert(want.end(), p.names.begin(), p.names.end());
    hunter_.Want(want);
}

GameObject* RowTactics::NearestTagged(const char* tag, const Vec3& from,
                                      bool (*ok)(const GameObject&)) const {
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* o : eyes_.Tagged(tag)) {
        if (ok && !ok(*o)) continue;
        const float d = Ground(o->transform().position(), from);
        if (!best || d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

bool RowTactics::TapOnce(const char* method, const char* arg, double& at, double every) {
    const double now = eyes_.now();
    if (now - at < every || hands_.tapping()) return false;
    Button* b = arg ? eyes_.Reachable(method, arg) : eyes_.Reachable(method);
    if (!b) return false;
    at = now;
    return hands_.Tap(*b);
}

bool RowTactics::Needs(GameObject& player) {
    const float hunger = eyes_.ReadFloat("PlayerStatus.EatStatusBar.fillAmount", 1);
    const float thirst = eyes_.ReadFloat("PlayerStatus.DrinkStatusBar.fillAmount", 1);
    const float health = eyes_.ReadFloat("QuestManager.status.health", 1);
    const float maxHealth = std::max(1.0f, eyes_.ReadFloat("QuestManager.status.maxHealth", 1));
    // A body under the paws is a meal: it feeds, heals and teaches. Eaten unless a hunt is on and
    // the bot is well and fed.
    const bool hurt = health < 0.7f * maxHealth;
    const bool prey = hunter_.NearestAlive(player, 4, false) != nullptr;
    // A hare the row wants picked up is not eaten.
    const bool hares = objective_.find("hare") != std::string::npos && hunger > 0.2f;
    if ((hunger < 0.95f || hurt || !running_) && !(prey && !hurt) && !hares &&
        TapOnce("EatAnAnimal", nullptr, eatAt_, 1.0)) {
        doing_ = "eating";
        Stop();
        return true;
    }
    if (thirst < 0.9f && TapOnce("DrinkWater", nullptr, drinkAt_, 1.0)) {
        doing_ = "drinking";
        Stop();
        return true;
    }
    // The cub is offered neither a meal nor a drink: walking to them only leaves it to be bitten.
    if (player.name == "Cub") return false;
    const Vec3 at = player.transform().position();
    if (thirst < kLowNeed)
        if (GameObject* water = NearestTagged("Water", at, nullptr)) {
            doing_ = "going to drink";
            hands_.Attack(false);
            nav_.WalkTo(player, DrinkingSpot(*water, eyes_.Tagged("Swim"), at), 1.0f);
            return true;
        }
    if (hunger < kLowNeed || hurt)
        if (GameObject* body = NearestTagged("DeathBody", at, Eatable);
            body && Ground(body->transform().position(), at) < kBodyReach) {
            doing_ = "going to eat";
            hands_.Attack(false);
            nav_.WalkTo(player, body->transform().position(), 0.3f);
            return true;
        }
    return false;
}

bool RowTactics::Marks(GameObject& player) {
    if (!running_) return false;
    // Only the marks the row counts: the butterflies and the balls, not the flowers beside them.
    GameObject* best = nullptr;
    float bestDist = 0;
    const Vec3 at = player.transform().position();
    for (GameObject* o : eyes_.Tagged("CheckPoint")) {
        if ((row_ == 6 && o->name.find("Butterfly") == std::string::npos) ||
            (row_ == 12 && o->name.find("Ball") == std::string::npos))
            continue;
        const float d = Ground(o->transform().position(), at);
        if (!best || d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    if (!best) return false;
    doing_ = "walking to " + best->name;
    hands_.Attack(false);
    nav_.WalkTo(player, best->transform().position(), 0.2f);
    return true;
}

bool RowTactics::Hares(GameObject& player) {
    if (!running_ || objective_.find("hare") == std::string::npos) return false;
    GameObject* body = NearestTagged("DeathBody", player.transform().position(), HareBody);
    if (!body) return false;
    doing_ = "picking up a hare";
    hands_.Attack(false);
    nav_.WalkTo(player, body->transform().position(), 0.1f);
    return true;
}

bool RowTactics::Cub(GameObject&) {
    if (!running_ || objective_.find("cub") == std::string::npos) return false;
    // The care panel's own button first; then the care button once the hunt is done.
    const std::string counter = eyes_.Read("QuestManager.TargetText.text");
    const size_t dash = counter.find('-');
    const int done = std::atoi(counter.c_str());
    const int needed = dash == std::string::npos ? 1 : std::atoi(counter.c_str() + dash + 1);
    if (done < needed && !eyes_.Shown("QuestManager.CareInfoPnl")) return false;
    if (TapOnce("OpenCloseCare", "true", careAt_, 6)) {
        doing_ = "opening the care screen";
        Stop();
        return true;
    }
    return false;
}

void RowTactics::Helpers() {
    // Called as soon as they answer; their buttons go grey while they are out.
    if (row_ >= 11 && TapOnce("CallyourClan", nullptr, clanAt_, 5)) ++uses_.clan;
    if (row_ >= 19 && TapOnce("CallyourPet", nullptr, petAt_, 5)) ++uses_.pet;
}

void RowTactics::Magic(GameObject& player) {
    GameObject* prey = hunter_.prey();
    if (!prey || hunter_.distance() > kMagicRange || hunter_.distance() < 2.5f) return;
    // Thrown the way the character faces: only with the prey in front.
    Vec3 to = prey->transform().position() - player.transform().position();
    const float want = std::atan2(to.x, to.z) * math::kRad2Deg;
    if (std::abs(math::DeltaAngle(player.transform().eulerAngles().y, want)) > 20) return;
    if (TapOnce("MagicAttack", "1", magicAt_, kMagicEvery) ||
        TapOnce("MagicAttack", "0", magicAt_, kMagicEvery))
        ++uses_.magic;
}

bool RowTactics::WhileHeld() {
    const double now = eyes_.now();
    // Choosing: touch the marked animals on the screen, then strike.
    if (eyes_.Shown("HitOnpoint.SelectPanel")) {
        Stop();
        doing_ = "super attack: choosing";
        if (hands_.tapping() || now < pickAt_) return true;
        pickAt_ = now + 0.15;
        if (picks_ < 4)
            for (GameObject* o : eyes_.Tagged("Enemy")) {
                if (std::find(picked_.begin(), picked_.end(), Ref<GameObject>(*o)) != picked_.end()) continue;
                float h = 1;
                if (const auto* cc = o->GetComponent<CharacterController>()) h = cc->height;
                Vec2 at;
                if (!eyes_.OnScreen(o->transform().position() + Vec3(0, 0.5f * h, 0), at)) continue;
                picked_.emplace_back(*o);
                ++picks_;
                hands_.Tap(at);
                return true;
            }
        if (Button* strike = eyes_.Reachable("HitOnpoint.BeginSuperAttack")) {
            hands_.Tap(*strike);
            return true;
        }
        if (Button* cancel = eyes_.Reachable("HitOnpoint.CancelAttack")) hands_.Tap(*cancel);
        return true;
    }
    return false;
}

bool RowTactics::SuperAttack() {
    if (WhileHeld()) return true;
    const double now = eyes_.now();
    if (!running_ || now - superAt_ < 20) return false;
    // Worth it for a big animal the row wants, or a few at once.
    GameObject* prey = hunter_.prey();
    if (!prey || !hunter_.Wanted(*prey) || hunter_.distance() > 12) return false;
    const StatusC* st = prey->GetComponent<StatusC>();
    if (!st || st->maxHealth < kBigPrey) return false;
    Vec2 on;
    if (!eyes_.OnScreen(prey->transform().position(), on)) return false;
    if (TapOnce("HitOnpoint.GetTargets", nullptr, superAt_, 20)) {
        ++uses_.super;
        picks_ = 0;
        picked_.clear();
        doing_ = "super attack";
        Stop();
        return true;
    }
    return false;
}

void RowTactics::Play(GameObject& player) {
    ReadObjective();
    if (carer_.open()) {
        doing_ = "caring for the cub";
        Stop();
        carer_.Care();
        return;
    }
    if (SuperAttack()) return;
    // Runs whenever it can: fleeing prey outruns a walk, and a race is lost walking.
    TapOnce("GaitButtons.Run", nullptr, runAt_, 2);
    if (Needs(player)) return;
    if (Hares(player)) return;
    if (Cub(player)) return;
    if (Marks(player)) return;
    Helpers();
    doing_ = running_ ? "hunting" : "hunting for experience";
    if (hunter_.Hunt(player)) {
        Magic(player);
        return;
    }
    // A swim clears the enemies away until it ends: with none in sight, swim out.
    if (Vec3 out; WayOutOfDeepWater(eyes_.Tagged("Swim"), player.transform().position(), out)) {
        doing_ = "swimming out";
        nav_.WalkTo(player, out, 1.0f);
        return;
    }
    doing_ = "looking for animals";
    // No animal in sight: walk back to where the row began, where the spawner rings its animals.
    nav_.Stop();
}

}  // namespace aq
