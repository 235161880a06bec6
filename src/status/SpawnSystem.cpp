/*
 * Keeps a ring around this object stocked with enemies. A run is the SpawnEnemy routine, which
 * waits, picks a random template, asks FindSpawnPoint for a place and recounts after the
 * placement. Enemies that leave the trigger sphere are destroyed, and CheckEnemiesLeft then starts
 * a new run if places are free. Counting goes by SpawnerTag and the kPooled name suffix, so an
 * enemy holds its place only while it has both. isSpawning keeps a refill request from starting a
 * second run beside the first.
 */
#include "status/SpawnSystem.h"

#include <cmath>

#include "kit/MinimapMarker.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Terrain.h"

namespace aq {

AQ_REGISTER(SpawnSystem) {
    r.field("enemyPrefab", &SpawnSystem::enemyPrefab);
    r.field("spawnHeightOffset", &SpawnSystem::spawnHeightOffset);
    r.field("spawnRadiusMin", &SpawnSystem::spawnRadiusMin);
    r.field("spawnRadiusMax", &SpawnSystem::spawnRadiusMax);
    r.field("spawnDelay", &SpawnSystem::spawnDelay);
    r.field("useTerrain", &SpawnSystem::useTerrain);
    r.field("enemyHeight", &SpawnSystem::enemyHeight);
    r.field("curWave", &SpawnSystem::curWave);
    r.field("isSpawning", &SpawnSystem::isSpawning);
    r.field("maxEnemies", &SpawnSystem::maxEnemies);
    r.field("curEnemies", &SpawnSystem::curEnemies);
    r.field("spawnPoint", &SpawnSystem::spawnPoint);
    r.field("SpawnerTag", &SpawnSystem::SpawnerTag);
    r.field("length", &SpawnSystem::length);
    r.field("destroyer", &SpawnSystem::destroyer);
    r.field("totalEnemies", &SpawnSystem::totalEnemies);
    // Goes through StartRun, so a call by name hands the routine to StartRoutine just as the C++
    // callers do.
    r.method("SpawnEnemy", {}, [](SpawnSystem& s, std::span<const Value>) {
        s.StartRun();
        return std::string();
    });
    r.method("FindSpawnPoint", &SpawnSystem::FindSpawnPoint);
    r.method("CheckEnemiesLeft", &SpawnSystem::CheckEnemiesLeft);
    r.method("DestroyAllEnemies", &SpawnSystem::DestroyAllEnemies);
    r.method("IncreaseWave", &SpawnSystem::IncreaseWave);
    r.method("UpdateValues", &SpawnSystem::UpdateValues);
    r.method("CountSpawned", &SpawnSystem::CountSpawned);
}

void SpawnSystem::Awake() {
    ClaimInstance(*this);
    // Measured before the run starts, because FindSpawnPoint reads enemyHeight for each placement.
    RecordHeights();
    if (!destroyer) destroyer = GetComponent<SphereCollider>();
    StartRun();
}

void SpawnSystem::OnDisable() {
    // Deactivation ends the run's routine; without this the spawner would never accept a
    // refill again.
    isSpawning = false;
}

void SpawnSystem::OnDestroy() {
    ReleaseInstance(*this);
}

float SpawnSystem::TemplateHeight(World& world, const Prefab* prefab) {
    if (!prefab) return 0;
    // Built under a hidden holder, so nothing of it wakes, runs or is found.
    GameObject& holder = world.CreateObject("TemplateProbe");
    holder.SetActive(false);
    GameObject& copy = world.Instantiate(*prefab, &holder.transform());
    float h = 0;
    if (auto* cc = copy.GetComponentInChildren<CharacterController>(true)) h = cc->height;
    world.Destroy(&holder);
    return h;
}

// length is both the write index and the running count, so a height lands in its template's own
// slot only when length starts at 0. The list is filled with zeros first, and a null template
// keeps 0.
void SpawnSystem::RecordHeights() {
    const int n = static_cast<int>(enemyPrefab.size());
    enemyHeight.assign(enemyPrefab.size(), 0.0f);
    for (const Prefab* p : enemyPrefab) {
        if (length >= n) break;
        enemyHeight[static_cast<size_t>(length)] = TemplateHeight(world(), p);
        ++length;
    }
}

void SpawnSystem::UpdateValues() {
    // The template list stays: a scene event that changed the templates wants them measured,
    // not thrown away.
    length = 0;
    RecordHeights();
}

void SpawnSystem::StartRun() {
    StartRoutine(SpawnEnemy());
}

// Places at most maxEnemies enemies, one per spawnDelay, and stops early once the count is full.
// With maxEnemies 10 and 9 present, a refill places one, counts 10 and ends. A null template
// places nothing but still uses up a placement, so a list of nulls cannot keep the loop going
// forever.
Routine SpawnSystem::SpawnEnemy() {
    isSpawning = true;
    int placements = 0;
    while (placements < maxEnemies && !enemyPrefab.empty()) {
        co_await Wait(spawnDelay);
        const int x = random().RangeInt(0, static_cast<int>(enemyPrefab.size()) - 1);
        const float radius = random().RangeFloat(spawnRadiusMin, spawnRadiusMax);
        const int angle = random().RangeInt(0, 358);
        const Vec3 at = FindSpawnPoint(radius, angle, x);
        if (const Prefab* p = enemyPrefab[static_cast<size_t>(x)]) {
            GameObject& enemy = world().Instantiate(*p, at, math::Identity());
            enemy.name += kPooled;
            enemy.SetActive(true);
        }
        totalEnemies = CountSpawned();
        if (totalEnemies >= maxEnemies) break;
        ++placements;
    }
    isSpawning = false;
}

// Turns radius and angle into a point on the ring: radius 20 at 90 degrees is 20 units along +z.
// Without terrain the height starts at 0. Half the template's height is then added, so ground at
// 5, a height of 2 and no offset give y = 6. An index outside enemyHeight counts as height 0.
Vec3 SpawnSystem::FindSpawnPoint(float spawnRadius, int angleInDegrees, int x) {
    const float a = static_cast<float>(angleInDegrees) * 3.1415927f / 180.0f;
    const Vec3 origin = transform().position();
    Vec3 p(origin.x + std::cos(a) * spawnRadius, 0, origin.z + std::sin(a) * spawnRadius);
    if (useTerrain)
        if (Terrain* t = Terrain::activeTerrain(world()))
            p.y = t->SampleHeight(p) + t->transform().position().y;
    const float h =
        x >= 0 && x < static_cast<int>(enemyHeight.size()) ? enemyHeight[static_cast<size_t>(x)] : 0.0f;
    p.y += h * 0.5f + spawnHeightOffset;
    spawnPoint = p;
    return p;
}

bool SpawnSystem::IsSpawned(const GameObject& o) {
    // An enemy already on its way out (left the sphere, or replaced by its body) no longer
    // holds a place, so the refill that follows its removal really replaces it.
    return !o.destroyRequested() && o.name.find(kPooled) != std::string::npos;
}

// Rebuilds curEnemies from everything that has the tag but counts only what IsSpawned accepts, so
// the list can be longer than totalEnemies.
int SpawnSystem::CountSpawned() {
    curEnemies.clear();
    int n = 0;
    world().FindGameObjectsWithTag(SpawnerTag, tagged_);
    for (GameObject* o : tagged_) {
        curEnemies.emplace_back(o);
        if (IsSpawned(*o)) ++n;
    }
    totalEnemies = n;
    return n;
}

void SpawnSystem::CheckEnemiesLeft() {
    // A request during a run is dropped, since that run recounts after its placements and goes on
    // by itself while places are free.
    if (isSpawning) return;
    if (CountSpawned() < maxEnemies) StartRun();
}

void SpawnSystem::DestroyAllEnemies() {
    for (GameObject* o : world().FindGameObjectsWithTag(SpawnerTag))
        if (IsSpawned(*o)) world().Destroy(o);
}

void SpawnSystem::IncreaseWave() {
    ++curWave;
    StartRun();
}

void SpawnSystem::OnTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag(SpawnerTag)) {
        if (destroyer) Physics::IgnoreCollision(*destroyer, other);
        return;
    }
    // With no templates the enemy could not be replaced, so it is left alone.
    if (!IsSpawned(o) || enemyPrefab.empty()) return;
    // Destroy has to come before the count: the pending removal makes IsSpawned reject this enemy,
    // which frees its place. The object itself is still there for the marker lookup below.
    world().Destroy(&o);
    if (auto* marker = o.GetComponentInChildren<MinimapMarker>(true)) marker->Hide();
    CheckEnemiesLeft();
}

// Goes by the fixed tag Enemy, while exits and counts go by SpawnerTag. The message is logged only
// when the sphere had to be looked up late, and the comparison with other keeps the sphere from
// being paired with itself.
void SpawnSystem::IgnoreNonEnemy(Collider& other, const char* message) {
    if (other.gameObject().CompareTag("Enemy")) return;
    if (!destroyer) {
        destroyer = GetComponent<SphereCollider>();
        log().Write(message);
    }
    if (destroyer && destroyer.get() != &other) Physics::IgnoreCollision(*destroyer, other);
}

void SpawnSystem::OnTriggerEnter(Collider& other) {
    IgnoreNonEnemy(other, "Enter");
}

void SpawnSystem::OnTriggerStay(Collider& other) {
    IgnoreNonEnemy(other, "Exit");
}

}  // namespace aq
