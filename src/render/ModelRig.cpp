/*
 * Turns a creature's proportions and animation state into a list of placed primitives. Build
 * clears the list and picks the function for the kind; that function poses the body from gait,
 * pose and time, chaining matrices so that a child part follows its parent. Parts go through one
 * Parts object, whose root transform is applied as each is added, so a pose that lays the body
 * over changes root before the first part. Build then sets a dead model's final height and returns
 * the flash strength.
 */
#include "render/ModelRig.h"

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

// With glm the rightmost factor acts first, so T * R * S scales a mesh, turns it, then moves it.
// The turns below take degrees.
Mat4 T(Vec3 p) {
    return glm::translate(Mat4(1.0f), p);
}
Mat4 S(Vec3 s) {
    return glm::scale(Mat4(1.0f), s);
}
Mat4 Rx(float deg) {
    return glm::rotate(Mat4(1.0f), deg * math::kDeg2Rad, Vec3(1, 0, 0));
}
Mat4 Ry(float deg) {
    return glm::rotate(Mat4(1.0f), deg * math::kDeg2Rad, Vec3(0, 1, 0));
}
Mat4 Rz(float deg) {
    return glm::rotate(Mat4(1.0f), deg * math::kDeg2Rad, Vec3(0, 0, 1));
}

// Collects the parts. Scales belong only in the matrix given to Add, not in the frames that
// children build on, or the children would be stretched too.
struct Parts {
    std::vector<ModelPart>& out;
    Mat4 root;
    Mat4 headTop{1.0f};
    void Head(const Mat4& m) { headTop = root * m; }
    void Add(MeshKind mesh, const Mat4& m, bool detail = false) { out.push_back({mesh, root * m, detail}); }
    void Ivory(MeshKind mesh, const Mat4& m) { out.push_back({mesh, root * m, false, true}); }
    // A limb hanging from `pivot` along -Y, swung by `pitch` degrees about X (and `roll` about Z).
    void Limb(const Mat4& frame, Vec3 pivot, float length, float thickness, float pitch, float roll = 0,
              bool detail = false) {
        // Negative pitch swings the lower end forward, to +Z; roll acts after pitch.
        Mat4 at = frame * T(pivot) * Rz(roll) * Rx(pitch);
        // The cylinder mesh is 2 high, so half the length is its scale: a length of 0.6 scales by
        // 0.3 and, moved down 0.3, runs from the pivot to 0.6 below.
        Add(MeshKind::Cylinder, at * T(Vec3(0, -length / 2, 0)) * S(Vec3(thickness, length / 2, thickness)),
            detail);
    }
};

void Eyes(Parts& p, const Mat4& head, float hs, float forward) {
    for (float side : {-1.0f, 1.0f})
        p.Add(MeshKind::Sphere, head * T(Vec3(side * hs * 0.26f, hs * 0.14f, forward)) * S(Vec3(hs * 0.16f)),
              true);
}

float Quadruped(const RigInput& in, Parts& p) {
    const ModelProportions& q = in.proportions;
    const float L = q.legLength, t = q.legThickness, bl = q.bodyLength, bw = q.bodyWidth, bh = q.bodyHeight;
    // The legs start bh * 0.2 below the body's centre, so bodyY is chosen to bring their ends to
    // the ground. With no splay, legLength 0.5 and bodyHeight 0.4 give legLen 0.44 and bodyY 0.52;
    // the pivots then sit at 0.44, exactly one leg up.
    const float splay = q.legSplay, legLen = L - bh * 0.15f;
    // Splayed legs reach the ground at an angle, their ends' rims lower than their axes.
    const float hs = q.headSize, bodyY = legLen * std::cos(splay * math::kDeg2Rad) + bh * 0.2f +
                                         t * 0.5f * std::sin(splay * math::kDeg2Rad);
    // The absolute sine rises twice per gait cycle, by at most 0.03 at full stride.
    const float bob = std::abs(std::sin(in.gaitPhase)) * 0.03f * in.moveAmount;

    // These values are the idle pose; the cases below change only what differs. Positive neckTilt
    // leans the neck forward, 90 being level with the body.
    float neckTilt = 35, headPitch = -20, frontLegs = 0, rearLegs = 0, bodyPitch = 0, flash = 0;
    switch (in.pose) {
        case CreaturePose::Attack: {
            // Swings between 0 and 1, taking the neck from 60 to 90 degrees.
            float lunge = 0.5f + 0.5f * std::sin(in.time * 12.0f);
            neckTilt = 60 + 30 * lunge;
            headPitch = -10;
            frontLegs = -20 * lunge;
            bodyPitch = -6 * lunge;
            break;
        }
        case CreaturePose::Eat:
            neckTilt = 115 + 8 * std::sin(in.time * 6.0f);
            headPitch = 10;
            break;
        case CreaturePose::Hurt:
            neckTilt = 15;
            bodyPitch = 5;
            // Switches between two strengths about every 0.16 s, as the sine changes sign.
            flash = std::sin(in.time * 20.0f) > 0 ? 0.6f : 0.2f;
            break;
        case CreaturePose::Dead:
            // Read from the right: the body's centre goes to the origin, the model rolls onto its
            // side, and it rises by half its width. This must come before the first Add, since
            // parts take root when added.
            p.root = p.root * T(Vec3(0, bw * 0.5f, 0)) * Rz(90) * T(Vec3(0, -bodyY, 0));
            neckTilt = 80;
            headPitch = 0;
            break;
        case CreaturePose::Sit:
            bodyPitch = -22;
            rearLegs = 75;
            frontLegs = -5;
            break;
        case CreaturePose::Idle:
            break;
    }

    Mat4 body = T(Vec3(0, bodyY + bob, 0)) * Rx(bodyPitch);
    p.Add(MeshKind::Sphere, body * S(Vec3(bw, bh, bl)));

    // Legs sit inside the flanks but at least half a thickness from the middle, so a narrow body
    // does not make left and right overlap. Thickness 0.1 gives 0.14 for a width of 0.4 and 0.05
    // for a width of 0.15.
    const float hipX = std::max(bw * 0.5f - t * 0.6f, t * 0.5f), hipZ = bl * 0.5f - t * 1.3f;
    struct Leg {
        float x, z, phase;
        bool front;
    };
    // Diagonally opposite legs share a phase and the two pairs are half a cycle apart, which makes
    // a trot.
    const Leg legs[4] = {{-hipX, hipZ, 0, true},
                         {hipX, hipZ, math::kPi, true},
                         {-hipX, -hipZ, math::kPi, false},
                         {hipX, -hipZ, 0, false}};
    for (const Leg& leg : legs) {
        // The stride fades out with moveAmount while the pose's offset stays, so a standing
        // creature can still sit or lunge.
        float swing =
            std::sin(in.gaitPhase + leg.phase) * 28.0f * in.moveAmount + (leg.front ? frontLegs : rearLegs);
        Vec3 pivot(leg.x, -bh * 0.2f, leg.z);
        // The sign turns the lower end outward on either side.
        const float roll = leg.x < 0 ? -splay : splay;
        p.Limb(body, pivot, legLen, t, swing, roll);
        // Follows the leg's turns to its end, then undoes the roll so that a splayed leg at rest
        // has a level sole; the swing is left in.
        Mat4 foot = body * T(pivot) * Rz(roll) * Rx(swing) * T(Vec3(0, -legLen, t * 0.1f)) * Rz(-roll);
        p.Add(MeshKind::Box, foot * S(Vec3(t * 1.15f, t * 0.45f, t * 1.4f)), true);
    }

    const float neckW = std::max(bw * 0.42f, t * 1.2f);
    Mat4 neck = body * T(Vec3(0, bh * 0.15f, bl * 0.38f)) * Rx(neckTilt);
    p.Add(MeshKind::Cylinder,
          neck * T(Vec3(0, q.neckLength / 2, 0)) * S(Vec3(neckW, q.neckLength / 2, neckW)));
    // Takes the neck's tilt out again, so headPitch is relative to the body: an idle 35 and -20
    // turn by -55 and leave -20.
    Mat4 head = neck * T(Vec3(0, q.neckLength, 0)) * Rx(-neckTilt + headPitch);
    p.Add(MeshKind::Sphere, head * S(Vec3(hs * 0.9f, hs * 0.85f, hs)));
    // The skull reaches hs * 0.425 up, so this point lies just inside it and a hat does not float.
    p.Head(head * T(Vec3(0, hs * 0.4f, 0)));
    Mat4 snout = head * T(Vec3(0, -hs * 0.12f, hs * 0.4f + q.snoutLength * 0.5f));
    p.Add(MeshKind::Box, snout * S(Vec3(hs * 0.5f, hs * 0.42f, q.snoutLength + hs * 0.1f)));
    // Half the snout box's length, so tip is its front face measured from its centre.
    const float tip = q.snoutLength * 0.5f + hs * 0.05f;
    if (q.trunkLength <= 0)
        p.Add(MeshKind::Sphere, snout * T(Vec3(0, hs * 0.12f, q.snoutLength * 0.55f)) * S(Vec3(hs * 0.2f)),
              true);
    Eyes(p, head, hs, hs * 0.38f);
    for (float side : {-1.0f, 1.0f}) {
        // An empty branch rather than a continue, because the tusks and antlers below still need
        // this side.
        if (q.earSize <= 0) {
        } else if (q.earStretch < 1.0f) {
            // Round ears: flat discs standing on the head, or hanging fans when large.
            const bool fans = q.earSize > hs * 0.5f;
            // With a head of 0.3, ears above 0.15 become fans: thin from side to side and set on
            // the sides of the head. Smaller ones are thin from front to back and stand on top.
            Mat4 ear = fans ? head * T(Vec3(side * hs * 0.5f, 0, -hs * 0.15f)) * Ry(side * 20)
                            : head * T(Vec3(side * hs * 0.3f, hs * 0.42f, -hs * 0.05f));
            p.Add(MeshKind::Sphere,
                  ear * S(Vec3(fans ? q.earSize * 0.15f : q.earSize, q.earSize * q.earStretch,
                               fans ? q.earSize : q.earSize * 0.35f)));
        } else {
            // The cone's origin is halfway up, so its base starts below this point, toward the
            // head. The turn leans each ear outward.
            p.Add(MeshKind::Cone, head * T(Vec3(side * hs * 0.3f, hs * 0.45f, -hs * 0.05f)) * Rz(-side * 15) *
                                      S(Vec3(q.earSize, q.earSize * q.earStretch, q.earSize * 0.6f)));
        }
        if (q.tuskLength > 0)
            p.Ivory(MeshKind::Cone, snout * T(Vec3(side * hs * 0.22f, -hs * 0.05f, tip * 0.6f)) * Rx(60) *
                                        S(Vec3(hs * 0.09f, q.tuskLength, hs * 0.09f)));
        if (q.antlerSize > 0) {
            const float a = q.antlerSize;
            Mat4 beam = head * T(Vec3(side * hs * 0.18f, hs * 0.4f, -hs * 0.1f)) * Rz(-side * 25) * Rx(-15);
            p.Ivory(MeshKind::Cylinder,
                    beam * T(Vec3(0, a * 0.5f, 0)) * S(Vec3(hs * 0.07f, a * 0.5f, hs * 0.07f)));
            // Two tines leave the beam at 45% and 85% of its length, tilted 50 degrees forward of
            // it.
            for (float at : {0.45f, 0.85f})
                p.Ivory(MeshKind::Cylinder, beam * T(Vec3(0, a * at, 0)) * Rx(50) * T(Vec3(0, a * 0.2f, 0)) *
                                                S(Vec3(hs * 0.05f, a * 0.2f, hs * 0.05f)));
        }
    }
    // The second horn is half as long and stands behind the first.
    if (q.hornLength > 0) {
        p.Ivory(MeshKind::Cone, snout * T(Vec3(0, hs * 0.2f + q.hornLength * 0.4f, tip * 0.5f)) * Rx(20) *
                                    S(Vec3(hs * 0.28f, q.hornLength, hs * 0.28f)));
        p.Ivory(MeshKind::Cone, snout * T(Vec3(0, hs * 0.2f + q.hornLength * 0.2f, -tip * 0.2f)) *
                                    S(Vec3(hs * 0.18f, q.hornLength * 0.5f, hs * 0.18f)));
    }
    if (q.trunkLength > 0) {
        // Three segments curling down from the snout, swaying as it breathes.
        Mat4 seg = snout * T(Vec3(0, 0, tip));
        const float n = q.trunkLength / 3, sway = 6 * std::sin(in.time * 1.5f);
        float w = hs * 0.3f;
        for (int i = 0; i < 3; ++i) {
            // seg carries over, so the bends add up: without sway the segments point 35, 70 and
            // 105 degrees down from the snout's line. Eating cuts each bend to 5, giving 5, 10 and
            // 15, so the trunk reaches out.
            seg = seg * Rx(35 + sway + (in.pose == CreaturePose::Eat ? -30.0f : 0.0f));
            // Turned to lie along Z and 1.1 segments long, so neighbours overlap at the bends.
            p.Add(MeshKind::Cylinder, seg * T(Vec3(0, 0, n * 0.5f)) * Rx(90) * S(Vec3(w, n * 0.55f, w)));
            seg = seg * T(Vec3(0, 0, n));
            w *= 0.8f;
        }
    }
    if (q.maneSize > 0)
        p.Add(MeshKind::Sphere,
              neck * T(Vec3(0, q.neckLength * 0.6f, 0)) *
                  S(Vec3(neckW + q.maneSize, q.maneSize * 1.2f, neckW + q.maneSize)),
              true);

    // Swings 10 degrees each way at rest and 25 at full stride.
    const float wag = std::sin(in.time * 3.0f + in.gaitPhase * in.moveAmount) * (10 + 15 * in.moveAmount);
    // Thickness and splay choose the tail: both above zero give the dragging one, thickness alone
    // the bushy one, and no thickness the thin one, whose width comes from the legs.
    if (q.tailThickness > 0 && splay > 0) {
        // A lizard's heavy tail: a long cone dragging behind, swinging with the stride.
        const float sweep = std::sin(in.gaitPhase) * 15 * in.moveAmount + 4 * std::sin(in.time);
        // -90 would point the cone straight back; the extra 7 degrees dip it toward the ground.
        Mat4 tail = body * T(Vec3(0, -bh * 0.05f, -bl * 0.42f)) * Ry(sweep) * Rx(-97);
        p.Add(MeshKind::Cone, tail * T(Vec3(0, q.tailLength / 2, 0)) *
                                  S(Vec3(q.tailThickness, q.tailLength, q.tailThickness * 0.8f)));
    } else if (q.tailThickness > 0) {
        // A bushy tail held up over the back.
        Mat4 tail = body * T(Vec3(0, bh * 0.2f, -bl * 0.5f)) * Ry(wag * 0.5f) * Rx(-25);
        p.Add(MeshKind::Sphere, tail * T(Vec3(0, q.tailLength / 2, -q.tailThickness * 0.3f)) *
                                    S(Vec3(q.tailThickness, q.tailLength, q.tailThickness)));
    } else {
        // Down from the rump, then curling up at the tip, swinging more there.
        Mat4 tail = body * T(Vec3(0, bh * 0.15f, -bl * 0.47f)) * Ry(wag) * Rx(-125);
        const float tw = t * 0.5f, root = q.tailLength * 0.55f, tip = q.tailLength - root;
        p.Add(MeshKind::Cylinder, tail * T(Vec3(0, root / 2, 0)) * S(Vec3(tw, root / 2, tw)));
        // The first piece points 35 degrees below the body's level; with the 50 degree bend the
        // tip, when not wagging, rises 15 above it.
        Mat4 end = tail * T(Vec3(0, root, 0)) * Ry(wag * 0.6f) * Rx(50);
        // Longer by tw * 0.3 at either end, which covers the joint at the bend.
        p.Add(MeshKind::Cylinder,
              end * T(Vec3(0, tip / 2, 0)) * S(Vec3(tw * 0.85f, tip / 2 + tw * 0.3f, tw * 0.85f)));
    }
    return flash;
}

float Biped(const RigInput& in, Parts& p) {
    const ModelProportions& q = in.proportions;
    const float L = q.legLength, t = q.legThickness, bw = q.bodyWidth, bh = q.bodyHeight, hs = q.headSize;
    float leanPitch = 0, rightArm = 0, leftArm = 0, headPitch = 0, flash = 0;
    switch (in.pose) {
        case CreaturePose::Attack: {
            float punch = std::sin(in.time * 10.0f);
            // The arms swap on the sign of the sine: one goes out at -95 while the other drops to
            // -30 or -40.
            rightArm = punch > 0 ? -95 : -40;
            leftArm = punch > 0 ? -30 : -95;
            leanPitch = 8;
            break;
        }
        case CreaturePose::Eat:
            rightArm = -135 + 10 * std::sin(in.time * 6.0f);
            headPitch = 20;
            break;
        case CreaturePose::Hurt:
            leanPitch = -15;
            rightArm = leftArm = -25;
            flash = std::sin(in.time * 20.0f) > 0 ? 0.6f : 0.2f;
            break;
        // Brings hip height L to the origin, turns the model and raises it by bw * 0.3; Build sets
        // the final height.
        case CreaturePose::Dead:
            // On its side, as the four-legged ones fall.
            p.root = p.root * T(Vec3(0, bw * 0.3f, 0)) * Rz(90) * T(Vec3(0, -L, 0));
            break;
        case CreaturePose::Sit:
            leanPitch = -5;
            break;
        case CreaturePose::Idle:
            break;
    }
    const float swing = std::sin(in.gaitPhase) * 32.0f * in.moveAmount;
    const float bob = std::abs(std::sin(in.gaitPhase)) * 0.04f * in.moveAmount;
    // Folds the legs forward until nearly level; the hips stay at their standing height.
    const float sitLegs = in.pose == CreaturePose::Sit ? -85.0f : 0.0f;
    Mat4 hips = T(Vec3(0, L + bob, 0));
    for (float side : {-1.0f, 1.0f}) {
        float legSwing = side * swing + sitLegs;
        p.Limb(hips, Vec3(side * bw * 0.24f, 0, 0), L, t, legSwing);
        Mat4 foot = hips * T(Vec3(side * bw * 0.24f, 0, 0)) * Rx(legSwing) * T(Vec3(0, -L, t * 0.35f));
        p.Add(MeshKind::Box, foot * S(Vec3(t * 1.1f, t * 0.5f, t * 1.8f)), true);
    }
    // Only the torso and what hangs on it lean, about the hips, so the legs stay where they are.
    Mat4 torso = hips * Rx(leanPitch);
    p.Add(MeshKind::Box, torso * T(Vec3(0, bh / 2, 0)) * S(Vec3(bw, bh, bw * 0.5f)));
    const float armLen = bh * 0.9f, armT = t * 0.8f;
    // Centred half an arm's thickness outside the torso, so the arm touches its side; the 6 degree
    // roll holds the hand away from it.
    p.Limb(torso, Vec3(-(bw / 2 + armT / 2), bh * 0.95f, 0), armLen, armT, -swing + leftArm, -6);
    p.Limb(torso, Vec3(bw / 2 + armT / 2, bh * 0.95f, 0), armLen, armT, swing + rightArm, 6);
    Mat4 head = torso * T(Vec3(0, bh + hs * 0.55f, 0)) * Rx(headPitch);
    p.Add(MeshKind::Sphere, head * S(Vec3(hs)));
    p.Head(head * T(Vec3(0, hs * 0.45f, 0)));
    Eyes(p, head, hs, hs * 0.42f);
    p.Add(MeshKind::Sphere, head * T(Vec3(0, 0, hs * 0.5f)) * S(Vec3(hs * 0.14f)), true);
    return flash;
}

float Bird(const RigInput& in, Parts& p) {
    const ModelProportions& q = in.proportions;
    const float L = q.legLength, t = q.legThickness, bl = q.bodyLength, bw = q.bodyWidth, bh = q.bodyHeight;
    const float hs = q.headSize;
    float neckTilt = 0, wingSpread = 0, flash = 0;
    switch (in.pose) {
        case CreaturePose::Attack:
        case CreaturePose::Eat:
            neckTilt = 50 + 25 * std::sin(in.time * 12.0f);
            break;
        case CreaturePose::Hurt:
            wingSpread = 60;
            flash = std::sin(in.time * 20.0f) > 0 ? 0.6f : 0.2f;
            break;
        case CreaturePose::Dead:
            // On its side, wings folded along the flanks.
            p.root = p.root * Rz(90) * T(Vec3(0, -(L + bh / 2), 0));
            wingSpread = -80;
            break;
        case CreaturePose::Sit:
        case CreaturePose::Idle:
            break;
    }
    // At full stride the wings beat between -25 and 65 degrees, twice per gait cycle; at rest they
    // stay level.
    const float flap = in.moveAmount > 0 ? 20 + std::sin(in.gaitPhase * 2.0f) * 45.0f * in.moveAmount : 0;
    Mat4 body = T(Vec3(0, L + bh / 2, 0));
    p.Add(MeshKind::Sphere, body * S(Vec3(bw, bh, bl)));
    for (float side : {-1.0f, 1.0f}) {
        // Hung from the model's frame, not the body's: pivot height and length are equal, so an
        // unswung leg ends at y = 0. The pivot lies bh * 0.1 above the belly, which hides the
        // joint.
        p.Limb(Mat4(1.0f), Vec3(side * bw * 0.2f, L + bh * 0.1f, 0), L + bh * 0.1f, t * 0.4f,
               std::sin(in.gaitPhase) * 15 * in.moveAmount * side, 0, true);
        // Multiplying by side makes a positive angle raise both wings.
        Mat4 wing = body * T(Vec3(side * bw * 0.45f, bh * 0.15f, 0)) * Rz(side * (flap + wingSpread));
        p.Add(MeshKind::Box,
              wing * T(Vec3(side * bw * 0.45f, 0, -bl * 0.05f)) * S(Vec3(bw * 0.9f, bh * 0.1f, bl * 0.6f)));
    }
    p.Add(MeshKind::Box,
          body * T(Vec3(0, bh * 0.1f, -bl * 0.55f)) * Rx(-15) * S(Vec3(bw * 0.6f, bh * 0.08f, bl * 0.4f)));
    // The turn comes before the offset to the head's centre, so pecking swings the head in an arc
    // round the neck's base.
    Mat4 head = body * T(Vec3(0, bh * 0.35f, bl * 0.42f)) * Rx(neckTilt) * T(Vec3(0, hs * 0.45f, hs * 0.1f));
    p.Add(MeshKind::Sphere, head * S(Vec3(hs)));
    p.Head(head * T(Vec3(0, hs * 0.45f, 0)));
    Eyes(p, head, hs, hs * 0.35f);
    p.Add(MeshKind::Cone,
          head * T(Vec3(0, -hs * 0.05f, hs * 0.55f)) * Rx(90) *
              S(Vec3(hs * 0.3f, q.snoutLength + hs * 0.2f, hs * 0.3f)),
          true);
    return flash;
}

float Snake(const RigInput& in, Parts& p) {
    const ModelProportions& q = in.proportions;
    const float len = q.bodyLength, r = q.bodyWidth * 0.5f, hs = q.headSize;
    float lift = 0, flash = 0;
    switch (in.pose) {
        case CreaturePose::Attack:
            lift = 0.5f + 0.5f * std::sin(in.time * 12.0f);
            break;
        case CreaturePose::Hurt:
            flash = std::sin(in.time * 20.0f) > 0 ? 0.6f : 0.2f;
            break;
        case CreaturePose::Dead:
            // Belly up.
            p.root = p.root * T(Vec3(0, r * 2, 0)) * Rz(180);
            break;
        default:
            break;
    }
    // A wave travels down the body: faster while it slithers, a slow breath at rest.
    const float phase = in.gaitPhase * in.moveAmount + in.time * 0.8f;
    // Stays above zero at rest, so a still snake lies in curves.
    const float amp = r * (1.2f + 1.2f * in.moveAmount);
    constexpr int kSegments = 8;
    const float step = len / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        // Segments run from the head end to the tail: a length of 0.8 puts their centres from 0.35
        // to -0.35, 0.1 apart.
        const float z = len * 0.5f - (static_cast<float>(i) + 0.5f) * step;
        // Each segment lags the one ahead by 0.9 radians, so the wave moves toward the tail as
        // phase grows.
        const float x = amp * std::sin(phase - static_cast<float>(i) * 0.9f);
        // Falls from 1 at the first segment to about 0.52 at the last.
        const float taper = 1.0f - 0.55f * static_cast<float>(i) / kSegments;
        p.Add(MeshKind::Sphere,
              T(Vec3(x, r * taper, z)) * S(Vec3(r * 2 * taper, r * 1.7f * taper, step * 1.5f)));
    }
    // Phase plus 0.9 is the wave one segment ahead of the first, so the head joins the body's
    // curve. Fully lifted, it rises by a quarter of the length.
    const float hx = amp * std::sin(phase + 0.9f), headY = r + lift * len * 0.25f;
    Mat4 head = T(Vec3(hx, headY, len * 0.5f + hs * 0.3f)) * Rx(-lift * 20);
    p.Add(MeshKind::Sphere, head * S(Vec3(hs * 0.8f, hs * 0.5f, hs * 1.1f)));
    Eyes(p, head, hs * 0.8f, hs * 0.4f);
    p.Add(MeshKind::Box,
          head * T(Vec3(0, -hs * 0.1f, hs * 0.7f)) * S(Vec3(hs * 0.08f, hs * 0.02f, hs * 0.4f)), true);
    return flash;
}

float Butterfly(const RigInput& in, Parts& p) {
    const ModelProportions& q = in.proportions;
    const float bl = q.bodyLength, hs = q.headSize;
    // Always fluttering, a bob up and down with each beat; still on the ground when dead.
    const bool dead = in.pose == CreaturePose::Dead;
    const float beat = dead ? 0.0f : std::sin(in.time * 14.0f + in.gaitPhase);
    // Alive, it hovers between 0.75 and 1.05 body lengths up, in step with the wings.
    const float hover = dead ? bl * 0.1f : bl * (0.9f + 0.15f * beat);
    Mat4 body = T(Vec3(0, hover, 0));
    p.Add(MeshKind::Cylinder, body * Rx(90) * S(Vec3(bl * 0.12f, bl * 0.5f, bl * 0.12f)), true);
    p.Add(MeshKind::Sphere, body * T(Vec3(0, 0, bl * 0.55f)) * S(Vec3(hs)), true);
    for (float side : {-1.0f, 1.0f}) {
        // The wings beat from -40 to 70 degrees; when dead they stand folded at 80.
        Mat4 hinge = body * Rz(side * (dead ? 80.0f : 15.0f + 55.0f * beat));
        p.Add(MeshKind::Sphere,
              hinge * T(Vec3(side * bl * 0.6f, 0, bl * 0.2f)) * S(Vec3(bl * 1.1f, bl * 0.03f, bl * 0.9f)));
        p.Add(MeshKind::Sphere,
              hinge * T(Vec3(side * bl * 0.45f, 0, -bl * 0.4f)) * S(Vec3(bl * 0.8f, bl * 0.03f, bl * 0.6f)));
        p.Add(MeshKind::Cylinder,
              body * T(Vec3(side * hs * 0.3f, hs * 0.8f, bl * 0.75f)) * Rx(40) * Rz(-side * 20) *
                  S(Vec3(bl * 0.02f, bl * 0.25f, bl * 0.02f)),
              true);
    }
    // A butterfly never flashes, and of the poses only Dead changes it.
    return 0;
}

}  // namespace

float ModelRig::Build(const RigInput& in, std::vector<ModelPart>& out, Mat4* headTop) {
    out.clear();
    Parts p{out, Mat4(1.0f)};
    float flash = 0;
    switch (in.kind) {
        case ModelKind::Quadruped:
            flash = Quadruped(in, p);
            break;
        case ModelKind::Biped:
            flash = Biped(in, p);
            break;
        case ModelKind::Bird:
            flash = Bird(in, p);
            break;
        case ModelKind::Snake:
            flash = Snake(in, p);
            break;
        case ModelKind::Butterfly:
            flash = Butterfly(in, p);
            break;
    }
    // Without parts, lowest would stay at 1e9 and throw the head point far off.
    if (in.pose == CreaturePose::Dead && !out.empty()) {
        // Fallen over, whatever sticks out (legs, wings, horns) rests on the ground, not in it.
        float lowest = 1e9f;
        for (const ModelPart& part : out) {
            float reach = 0;
            for (int axis = 0; axis < 3; ++axis)
                reach += std::abs(part.local[axis].y) * 0.5f;
            lowest = std::min(lowest, part.local[3].y - reach);
        }
        // Brings the height found to y = 0, up or down: a lowest of -0.12 raises everything by
        // 0.12. The head point goes along, so a hat stays on.
        const Mat4 lift = T(Vec3(0, -lowest, 0));
        for (ModelPart& part : out)
            part.local = lift * part.local;
        p.headTop = lift * p.headTop;
    }
    if (headTop) *headTop = p.headTop;
    return flash;
}

}  // namespace aq
