/*
 * Registers the templates, radius and delay that EnemySpawnerScript reads for its drops.
 */
#include "status/EnemyData.h"

namespace aq {

void EnemyData::Reflect(Fields<EnemyData>& r) {
    r.field("Enemies", &EnemyData::Enemies);
    r.field("Radius", &EnemyData::Radius);
    r.field("delay", &EnemyData::delay);
}

}  // namespace aq
