/*
 * Waits 1.5 seconds, puts one copy of the enemy template near a randomly picked tagged point, then
 * destroys its own object after delay. Start picks the point and hands it over as a Ref, which
 * Respawn tests again because the point may be gone after the wait.
 */
#include "status/RespawnMonsterC.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(RespawnMonsterC) {
    r.field("enemy", &RespawnMonsterC::enemy);
    r.field("pointName", &RespawnMonsterC::pointName);
    r.field("delay", &RespawnMonsterC::delay);
    r.field("randomPoint", &RespawnMonsterC::randomPoint);
}

void RespawnMonsterC::Start() {
    World& w = world();
    std::vector<GameObject*> points = w.FindGameObjectsWithTag(pointName);
    if (points.empty()) {
        w.Destroy(&gameObject(), delay + 1);
        return;
    }
    int pick = random().RangeInt(0, static_cast<int>(points.size()) - 1);
    StartRoutine(Respawn(Ref<GameObject>(points[static_cast<size_t>(pick)])));
}

Routine RespawnMonsterC::Respawn(Ref<GameObject> point) {
    co_await Wait(1.5);
    World& w = world();
    if (!enemy) {
        log().Write("Please assign the enemy template of " + gameObject().name);
    } else if (point) {
        // The offset is only added: with randomPoint 10 the copy lands 0 to 10 units along +x and
        // +z.
        Vec3 at = point->transform().position() +
                  Vec3(random().RangeFloat(0, randomPoint), 0, random().RangeFloat(0, randomPoint));
        GameObject& copy = w.Instantiate(*enemy, at, point->transform().rotation());
        copy.name = enemy->name;
    }
    w.Destroy(&gameObject(), delay);
}

}  // namespace aq
