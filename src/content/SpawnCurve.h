#pragma once

namespace aq {

// How hard the wave spawner makes each quest row: the one table of the difficulty curve. The
// first rows teach moving, finding and hunting, so nothing around them bites; biting prey joins
// at the first long hunt, and from there the rows' own hunted kinds (each tougher than the last)
// carry the curve, with more animals kept closer to the start.
struct SpawnCurve {
    bool biters = true;    // the general prey includes the animals that bite (boars)
    int count = 10;        // animals kept around the row's start at once
    float radiusMin = 20;  // the ring they appear in, metres from the start
    float radiusMax = 30;

    static SpawnCurve For(int questIndex);
};

}  // namespace aq
