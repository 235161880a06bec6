/*
 * Start sets one repeating timer on either Spawn or RandomSpawn. Both advance i, which is the next
 * list index for Spawn and the number of enemies woken for RandomSpawn.
 */
#include "status/ActiveEnemyAfterTime.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(ActiveEnemyAfterTime) {
    r.field("Activetime", &ActiveEnemyAfterTime::Activetime);
    r.field("RandomEnemy", &ActiveEnemyAfterTime::RandomEnemy);
    r.field("Enemy", &ActiveEnemyAfterTime::Enemy);
    r.field("i", &ActiveEnemyAfterTime::i);
    r.method("Spawn", &ActiveEnemyAfterTime::Spawn);
    r.method("RandomSpawn", &ActiveEnemyAfterTime::RandomSpawn);
}

void ActiveEnemyAfterTime::Start() {
    i = 0;
    InvokeRepeating(RandomEnemy ? "RandomSpawn" : "Spawn", Activetime, Activetime);
}

void ActiveEnemyAfterTime::Spawn() {
    if (i >= static_cast<int>(Enemy.size())) return;
    const Ref<GameObject>& e = Enemy[static_cast<size_t>(i)];
    // An empty or already active entry still uses up its interval, since i moves on regardless.
    if (e && !e->activeSelf()) e->SetActive(true);
    ++i;
}

void ActiveEnemyAfterTime::RandomSpawn() {
    if (i > kRandomWakes - 1 || Enemy.empty()) return;
    const int pick = random().RangeInt(0, static_cast<int>(Enemy.size()) - 1);
    const Ref<GameObject>& e = Enemy[static_cast<size_t>(pick)];
    // Only a real wake counts towards kRandomWakes; picking an active enemy again just spends the
    // interval.
    if (e && !e->activeSelf()) {
        e->SetActive(true);
        ++i;
    }
}

}  // namespace aq
