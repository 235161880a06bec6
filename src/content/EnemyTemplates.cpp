#include "content/EnemyTemplates.h"

#include <algorithm>
#include <map>
#include <string>

#include "content/AnimalLooks.h"
#include "content/CreatureBars.h"
#include "content/DeadBodies.h"
#include "content/SpawnCurve.h"
#include "content/StatusLooks.h"
#include "content/SuperAttackMarks.h"
#include "kit/BulletDamage.h"
#include "kit/CharacterMotor.h"
#include "kit/MinimapMarker.h"
#include "kit/PatrolAI.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "status/DestroyObjectC.h"
#include "status/StatusC.h"

namespace aq {

namespace {

struct Animal {
    std::string_view name;
    int health;
    int atk;
    int def;
    float height;  // controller height
    float speed;
    bool heavy;  // its bite knocks the player back
    // Its body length, from its look.
    float length() const { return AnimalLooks::Find(name)->length; }
};

// Small prey first, then the hunters and the giants. Health grows with the quest rows that hunt
// them. How each is drawn is in AnimalLooks.
const Animal kAnimals[] = {
    {"Boar", 40, 1, 1, 1.0f, 3.2f, false},     {"Squirrel", 15, 0, 0, 0.5f, 3.8f, false},
    {"Snake", 25, 2, 0, 0.4f, 2.6f, false},    {"Duck", 15, 0, 0, 0.6f, 2.4f, false},
    {"Crocodile", 90, 5, 4, 0.8f, 2.6f, true}, {"Wolf", 70, 4, 2, 1.2f, 4.2f, false},
    {"Jaguar", 90, 5, 3, 1.2f, 4.6f, false},   {"Cougar", 90, 5, 3, 1.2f, 4.6f, false},
    {"Gorilla", 130, 7, 5, 1.8f, 3.4f, true},  {"Tiger", 140, 8, 5, 1.3f, 4.6f, true},
    {"Komodo", 140, 8, 6, 0.7f, 2.8f, true},   {"Elephant", 260, 10, 9, 3.2f, 2.8f, true},
    {"Rhino", 240, 10, 10, 2.2f, 3.4f, true},  {"Leopard", 100, 6, 3, 1.1f, 4.8f, false},
    {"Bear", 220, 9, 8, 1.9f, 3.6f, true},     {"Hare", 10, 0, 0, 0.5f, 4.4f, false},
};

const std::string_view kGeneralPrey[] = {"Boar", "Squirrel", "Duck"};

const Prefab* Bite(const Animal& a) {
    // Each animal bites with its own template, so a heavy bite can knock the player back.
    // A snake's bite is poisonous: ten ticks of 2 % of the victim's health.
    const bool venom = a.name == "Snake";
    return Prefab::Register(std::string(a.name) + "Bite", [heavy = a.heavy, venom](GameObject& root) {
        root.AddComponent<Rigidbody>().isKinematic = true;
        auto& ball = root.AddComponent<SphereCollider>();
        ball.radius = 0.8f;
        ball.isTrigger = true;
        auto& bd = root.AddComponent<BulletDamage>();
        bd.damage = 1;
        bd.variance = 2;
        bd.flinch = heavy;
        bd.lifeTime = 0.15f;
        bd.inflictStatus = venom;
        bd.statusId = 0;
        bd.statusDuration = 10;
    });
}

// What a killed animal leaves: a body to be eaten, cleared after a while.
const Prefab* Body(const Animal& a) {
    return Prefab::Register(std::string(a.name) + "Body", [&a](GameObject& root) {
        root.setTag("DeathBody");
        // Held where it fell: a body that falls is one already eaten, and is not offered.
        auto& rb = root.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        auto& box = root.AddComponent<BoxCollider>();
        box.size = {a.length(), a.height * 0.5f, a.length()};
        box.center = {0, a.height * 0.25f, 0};
        box.isTrigger = true;
        AnimalLooks::Dress(root, a.name).pose = "dead";
        root.AddComponent<DestroyObjectC>().duration = DeadBodies::kSeconds;
    });
}

void BuildAnimal(const Animal& a, const Prefab* bite, const Prefab* body, GameObject& root) {
    World& w = root.world();
    root.setTag("Enemy");
    auto& cc = root.AddComponent<CharacterController>();
    cc.height = a.height;
    cc.radius = std::min(0.5f * a.height, 0.25f + 0.2f * a.length());
    cc.center = {0, a.height * 0.5f, 0};
    root.AddComponent<CharacterMotor>().movement.maxForwardSpeed = a.speed;
    auto& st = root.AddComponent<StatusC>();
    st.characterName = std::string(a.name);
    st.maxHealth = st.health = a.health;
    st.atk = a.atk;
    st.def = a.def;
    st.deathBody = body;
    // The patrol AI carries the marks that let the super attack pick it.
    auto& ai = root.AddComponent<PatrolAI>();
    ai.attackPrefab = bite;
    ai.speed = a.speed;
    ai.detectRange = 18;
    ai.approachDistance = 1.2f + 0.5f * a.length();
    // The bite leaves from the front of the body: a long animal keeps its distance and still reaches.
    GameObject& mouth = w.CreateObject("Mouth", &root.transform());
    mouth.transform().setLocalPosition({0, 1, std::max(1.0f, 0.5f * a.length() + 0.3f)});
    ai.attackPoint = &mouth.transform();
    // Prey without a bite of its own (hares, squirrels, birds) flees; the rest snap now and then
    // or bite as often as the kit lets them.
    ai.calm = a.atk == 0;
    if (a.atk <= 1) ai.attackDelay = 2;
    AnimalLooks::Dress(root, a.name);
    SuperAttackMarks::Add(root, a.height);
    StatusLooks::Equip(st, a.height);
    ai.healthCanvas = &CreatureBars::Attach(root, a.height);
    GameObject& marker = w.CreateObject("MapMarker", &root.transform());
    marker.AddComponent<MinimapMarker>();
}

std::map<std::string_view, const Prefab*>& Registry() {
    static std::map<std::string_view, const Prefab*> all = [] {
        std::map<std::string_view, const Prefab*> m;
        for (const Animal& a : kAnimals) {
            const Prefab* bite = Bite(a);
            const Prefab* body = Body(a);
            m[a.name] = Prefab::Register(std::string(a.name), [&a, bite, body](GameObject& root) {
                BuildAnimal(a, bite, body, root);
            });
        }
        return m;
    }();
    return all;
}

}  // namespace

const Prefab* EnemyTemplates::Get(std::string_view animal) {
    auto& all = Registry();
    auto it = all.find(animal);
    return it == all.end() ? nullptr : it->second;
}

std::vector<const Prefab*> EnemyTemplates::ForQuest(int questIndex) {
    std::vector<const Prefab*> out;
    auto add = [&out](std::string_view name) {
        const Prefab* p = Get(name);
        if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    };
    // The animals the row's kill filter hunts, then the general prey (without the biters in the
    // first rows).
    for (std::string_view n : StatusC::KillFilter(questIndex))
        add(n);
    const bool biters = SpawnCurve::For(questIndex).biters;
    for (const Animal& a : kAnimals)
        for (std::string_view n : kGeneralPrey)
            if (a.name == n && (biters || a.atk == 0)) add(n);
    return out;
}

}  // namespace aq
