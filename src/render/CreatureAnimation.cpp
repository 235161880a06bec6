/*
 * Computes bone matrices for a creature from its clip, clip time, gait phase and running time,
 * with no stored keyframes. StanceOf turns the clip into a few joint amounts, Sample spreads them
 * over the bones by role, side and link, and Pose blends two samples, chains them through the
 * skeleton and sets the result on the ground. Angles stay in degrees until Rotation. No state is
 * kept between calls, so the caller must advance the times and the gait phase.
 */
#include "render/CreatureAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace aq {
namespace {

// Bone rotations in degrees (pitch about X: nose or foot down and back; yaw about Y; roll
// about Z), the root's shift, and how the pose meets the ground.
struct Angles {
    std::array<Vec3, CreatureModel::kMaxBones> rot{};
    Vec3 shift{0};
    float flash = 0;
    bool grounded = true;   // lowest point on the ground
    bool bodyOnly = false;  // ... counting the body only (limbs hang below, swimming)
    float sink = 0;         // how far that point goes below the ground (a swimmer sits in the water)
};

// Eases from 0 to 1 with no jump in speed at either end: 0.25 gives 0.156 and 0.5 gives 0.5. Input
// outside 0 to 1 is clamped, so finished movements hold their end.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// 0..1..0 once every `period` seconds.
float Pulse(float t, float period) {
    // With a period of 0.5, it is 0 at t = 0, 1 at 0.25 and 0 again at 0.5.
    return 0.5f - 0.5f * std::cos(t * 2 * math::kPi / period);
}

// The sine changes sign about every 0.157 seconds, so the value blinks between two strengths and
// never drops to 0.
float Flash(float t) {
    return std::sin(t * 20.0f) > 0 ? 0.6f : 0.2f;
}

// Pose leaves these roles out when it looks for a swimmer's lowest point. Wings, tail and trunk
// count as body.
bool IsLimb(BoneRole r) {
    switch (r) {
        case BoneRole::LegUpper:
        case BoneRole::LegLower:
        case BoneRole::Foot:
        case BoneRole::ArmUpper:
        case BoneRole::ArmLower:
        case BoneRole::Hand:
            return true;
        default:
            return false;
    }
}

// Every clip's stance for one moment, by what it does to each bone role.
struct Stance {
    // legSwing above 0 is also what Sample takes as moving, so a clip that sets it switches on the
    // waddle, head nods and phase-driven tail as well.
    float legSwing = 0, knee = 0;  // stride amplitude, knee lift
    bool bound = false;            // front legs together, hind legs together
    float stride = 1;              // gait cycles per phase
    float frontUpper = 0, frontLower = 0, rearUpper = 0, rearLower = 0;
    float rootPitch = 0, rootRoll = 0, rootYaw = 0, spine = 0;
    float neck = 0, headPitch = 0, headYaw = 0;
    float tailPitch = 0, tailYaw = 0;
    float ear = 0, trunk = 0;
    float armUpper = 0, armLower = 0, armSwing = 0, armRight = 0, armRightLower = 0;
    // 0 is folded and 1 fully open; a slightly negative value lets the wing droop.
    float wingSpread = 0, wingFlap = 0;
    float coil = 0,
          slither = 20;  // snakes: curl of every link, wave amplitude (a resting snake lies in an S)
};

// ct is the time within the clip and drives movements with a beginning, such as a jump or a fall.
// time runs on and drives idle motion that should not restart with the clip. flash is written by
// Hurt alone, so the caller must set it beforehand.
Stance StanceOf(ModelKind kind, CreaturePose clip, float ct, float time, float& flash) {
    Stance s;
    const bool ape = kind == ModelKind::Biped;
    // Starting values for every clip; a case that wants a still or steady tail or trunk overwrites
    // them.
    s.tailYaw = 12 * std::sin(time * 2.0f);
    s.trunk = 6 * std::sin(time * 1.5f);
    switch (clip) {
        case CreaturePose::Idle:
            s.neck = 3 * std::sin(time * 1.3f);
            s.headYaw = 14 * std::sin(time * 0.45f);
            // Cuts off all but the top of the sine and stretches the remaining 0 to 0.2 back to 0
            // to 1. The ear rests for most of a cycle of about 7 seconds, then flicks by up to 8.
            s.ear = 8 * std::max(0.0f, std::sin(time * 0.9f) - 0.8f) * 5;
            if (ape) s.rootPitch = 14;
            break;
        case CreaturePose::Walk:
            s.legSwing = 24;
            s.knee = 30;
            s.armSwing = 22;
            s.slither = 24;
            s.tailYaw = 14;
            if (ape) s.rootPitch = 18;
            break;
        case CreaturePose::Run:
            s.legSwing = 42;
            s.knee = 50;
            // Only quadrupeds bound; others keep alternating legs at a run.
            s.bound = kind == ModelKind::Quadruped;
            s.armSwing = 40;
            s.rootPitch = ape ? 32 : 0;
            s.spine = 9;
            s.tailPitch = -18;
            s.slither = 30;
            s.wingSpread = 1;
            s.wingFlap = 45;
            break;
        case CreaturePose::Jump: {
            // Crouch, spring with the legs stretched fore and aft, gather for the landing.
            const float crouch = 1 - Smooth(ct / 0.15f),
                        air = Smooth((ct - 0.1f) / 0.15f) * (1 - Smooth((ct - 0.5f) / 0.2f));
            // crouch fades from 1 to 0 over the first 0.15 seconds; air rises between 0.1 and 0.25
            // and falls between 0.5 and 0.7. The fore legs thus go from -30 at the start to -50 at
            // 0.3 seconds, while the hind legs go from -35 to +50, which stretches them apart.
            s.frontUpper = -30 * crouch - 50 * air;
            s.frontLower = 50 * crouch + 20 * air;
            s.rearUpper = -35 * crouch + 50 * air;
            s.rearLower = 60 * crouch;
            s.rootPitch = (ape ? 10.0f : -12.0f) * air;
            s.tailPitch = -30 * air;
            s.armUpper = -150 * air;
            s.wingSpread = air;
            s.wingFlap = 50 * air;
            s.neck = -10 * air;
            break;
        }
        case CreaturePose::Attack: {
            // Peaks at 0.25 seconds and repeats every half second for as long as the clip is held.
            // Scaling each amount by it brings the body back to rest between strikes.
            const float l = Pulse(ct, 0.5f);
            s.frontUpper = -20 * l;
            // Sample adds this to the right front leg or the right arm, on top of the amounts both
            // sides share.
            s.armRight = -55 * l;  // the right fore paw (or arm) strikes
            s.armRightLower = -25 * l;
            s.rearUpper = 15 * l;
            s.rootPitch = (ape ? 10.0f : 8.0f) * l;
            s.neck = 28 * l;
            s.headPitch = -22 * l;
            s.tailPitch = -25 * l;
            s.trunk = -60 * l;
            s.ear = -25 * l;
            s.armUpper = -40 * l;
            s.wingSpread = 0.6f * l;
            s.wingFlap = 30 * l;
            s.coil = 0;
            break;
        }
        case CreaturePose::Hurt:
            s.rootPitch = ape ? 0.0f : -9.0f;
            s.neck = -18;
            s.headPitch = -12;
            s.frontUpper = -12;
            s.rearUpper = 12;
            s.armUpper = -35;
            s.ear = -30;
            s.wingSpread = 0.8f;
            s.wingFlap = 40;
            s.coil = 12;
            flash = Flash(ct);
            break;
        case CreaturePose::Eat: {
            const float chew = std::sin(time * 6.0f);
            s.rootPitch = ape ? 8.0f : 14.0f;
            s.neck = 80 + 6 * chew;
            s.headPitch = 30;
            s.frontUpper = -14;
            s.frontLower = 28;
            s.trunk = -35;
            s.armRight = -125 + 10 * chew;
            s.armRightLower = -75;
            break;
        }
        case CreaturePose::Drink: {
            const float lap = std::sin(time * 11.0f);
            s.rootPitch = ape ? 45.0f : 18.0f;
            s.neck = 92;
            s.headPitch = 38 + 5 * lap;
            s.frontUpper = -28;
            s.frontLower = 45;
            s.rearLower = -10;
            s.trunk = -10 + 12 * lap;
            s.armRight = -45;
            s.armUpper = -20;
            s.tailPitch = -10;
            break;
        }
        case CreaturePose::Swim:
            s.legSwing = 34;
            s.knee = 40;
            // Three leg cycles for every two of the gait phase, so paddling is quicker than
            // walking at the same phase speed.
            s.stride = 1.5f;
            s.rootPitch = ape ? 65.0f : -6.0f;
            s.neck = -22;
            s.headPitch = ape ? -60.0f : -8.0f;
            s.tailPitch = 12;
            s.armSwing = 70;
            s.armUpper = -80;
            s.slither = 26;
            s.ear = -10;
            break;
        case CreaturePose::Sit:
            if (ape) {
                s.rearUpper = -85;
                s.rearLower = 85;
                s.armUpper = -20;
            } else {
                // Tips the trunk up at the front. The +32 on the front legs below cancels this
                // -32, so they stand upright.
                s.rootPitch = -32;
                s.rearUpper = -48;
                s.rearLower = 140;
                s.frontUpper = 32;
                s.neck = -12;
                s.headPitch = 22;
                s.tailPitch = 35;
            }
            // Yaw adds up along a chain, so ten links at 38 turn 380 degrees, a little over a full
            // circle. The small slither keeps the wave from disturbing the curl.
            s.coil = 38;
            s.slither = 2;
            break;
        case CreaturePose::Dead: {
            // Staggers, falls over onto its side and lies still.
            const float fall = Smooth(ct / 0.6f);
            // After 0.6 seconds fall stays at 1 and the body no longer moves. A snake turns right
            // over, others by a quarter turn, and Pose then brings the lowest point back to the
            // ground.
            s.rootRoll = (kind == ModelKind::Snake ? 180.0f : 90.0f) * fall;
            s.frontUpper = -18 * fall;
            s.rearUpper = 18 * fall;
            s.frontLower = 10 * fall;
            s.neck = 35 * fall;
            s.headPitch = -10 * fall;
            s.tailPitch = 20 * fall;
            s.tailYaw = 0;
            s.trunk = 20 * fall;
            s.armUpper = -30 * fall;
            // Below zero the wing gets no spread, and the inner bone droops by 10 * -0.2 = -2
            // degrees.
            s.wingSpread = -0.2f;
            s.slither = 3;
            break;
        }
    }
    return s;
}

// Fills out with each bone's local angles for one clip at one moment. phase moves the gait and
// should grow with distance or stride, while time moves breathing, swaying and wing beats.
void Sample(const CreatureModel& m, CreaturePose clip, float ct, float phase, float time, Angles& out) {
    float flash = 0;
    const Stance s = StanceOf(m.kind, clip, ct, time, flash);
    out.flash = flash;
    out.bodyOnly = clip == CreaturePose::Swim;
    out.sink = clip == CreaturePose::Swim ? m.swimDepth : 0.0f;
    // A living butterfly keeps the height of its model; once dead it is set on the ground like the
    // rest.
    out.grounded = m.kind != ModelKind::Butterfly || clip == CreaturePose::Dead;
    const float ph = phase * s.stride;
    const bool moving = s.legSwing > 0;
    // Bones beyond the fixed array are ignored, and Pose uses the same limit.
    for (size_t i = 0; i < m.bones.size() && i < out.rot.size(); ++i) {
        const CreatureBone& b = m.bones[i];
        Vec3& r = out.rot[i];
        r = Vec3(0);
        // Diagonal pairs step together at a walk; a bound moves the pairs fore and aft.
        float legPhase = 0;
        // In a bound the front pair is half a cycle from the hind pair, with the right side 0.4
        // radians ahead so that paws do not land as one. In a quadruped's walk, left front and
        // right hind get 0 and the other two get pi. Two-legged kinds simply alternate sides.
        if (s.bound)
            legPhase = (b.front ? 0.0f : math::kPi) + (b.side > 0 ? 0.4f : 0.0f);
        else if (m.kind == ModelKind::Quadruped)
            legPhase = (b.front == (b.side < 0)) ? 0.0f : math::kPi;
        else
            legPhase = b.side < 0 ? 0.0f : math::kPi;
        // lift is zero for half of each cycle, so a knee bends during one half of the swing and
        // stays straight in the other.
        const float step = std::sin(ph + legPhase), lift = std::max(0.0f, std::cos(ph + legPhase));
        switch (b.role) {
            case BoneRole::Root:
                // A butterfly's root only bobs, by up to 15% of its rest height and in time with
                // the wings. The break skips the stance's root turn, so its roll in Dead has no
                // effect here.
                if (m.kind == ModelKind::Butterfly) {
                    const float beat = clip == CreaturePose::Dead ? 0.0f : std::sin(time * 14.0f + phase);
                    out.shift.y = clip == CreaturePose::Dead ? 0.0f : b.at.y * 0.15f * beat;
                    break;
                }
                r = Vec3(s.rootPitch, s.rootYaw, s.rootRoll);
                if (m.kind == ModelKind::Bird && moving) r.z += 6 * std::sin(ph);  // a waddle
                // Replaces the stance's pitch for a striking snake. Spine link 2 adds the opposite
                // 30 with the same pulse, so the body rises in one stretch and levels out beyond
                // it.
                if (m.kind == ModelKind::Snake && clip == CreaturePose::Attack) r.x = -30 * Pulse(ct, 0.5f);
                break;
            case BoneRole::Hips:
                // Hips and chest pitch against each other, so the back arches and stretches once
                // per stride at a run.
                r.x = s.spine * std::sin(ph);
                break;
            case BoneRole::Chest:
                r.x = -s.spine * std::sin(ph);
                if (m.kind == ModelKind::Biped) r.y = moving ? 8 * std::sin(ph) : 2 * std::sin(time * 1.5f);
                break;
            case BoneRole::Neck:
                // Doubling the phase gives two nods per stride, one for each step.
                r.x = s.neck + (m.kind == ModelKind::Bird && moving ? 14 * std::sin(ph * 2) : 0.0f) +
                      (moving && m.kind == ModelKind::Quadruped ? 4 * std::sin(ph * 2) : 0.0f);
                break;
            case BoneRole::Head:
                r = Vec3(s.headPitch, s.headYaw, 0);
                if (m.kind == ModelKind::Snake)
                    r.x += clip == CreaturePose::Attack ? 10 * Pulse(ct, 0.5f) : 0.0f;
                break;
            case BoneRole::Tail: {
                // Sway grows towards the tip: the factor is 0.5 at link 0 and 1.5 at link 2. Each
                // link lags or leads its neighbour by 0.7 radians, which makes a wave run along
                // the tail. Pitch is strongest at the first link because later ones inherit it.
                const float k = 0.5f + 0.5f * static_cast<float>(b.link);
                const float sway =
                    moving ? std::sin(ph + static_cast<float>(b.link) * 0.7f) * s.tailYaw
                           : std::sin(time * 2.0f + static_cast<float>(b.link) * 0.7f) * s.tailYaw;
                r = Vec3(s.tailPitch * (b.link == 0 ? 1.0f : 0.4f), sway * k * 0.6f, 0);
                break;
            }
            case BoneRole::Ear:
                // Multiplying by side mirrors the roll, so both ears move outwards or inwards
                // together.
                r = Vec3(-s.ear * 0.3f, 0, -b.side * s.ear * 0.5f);
                break;
            case BoneRole::Trunk:
                r.x = s.trunk * (0.5f + 0.25f * static_cast<float>(b.link));
                break;
            case BoneRole::LegUpper:
                r.x = s.legSwing * step + (b.front ? s.frontUpper : s.rearUpper);
                if (b.front && b.side > 0) r.x += s.armRight;
                break;
            case BoneRole::LegLower:
                // Fore and hind joints bend in opposite directions, the hind ones less: a knee of
                // 50 gives up to 50 in front and -30 behind.
                r.x = (b.front ? 1.0f : -0.6f) * s.knee * lift + (b.front ? s.frontLower : s.rearLower);
                if (b.front && b.side > 0) r.x += s.armRightLower;
                break;
            case BoneRole::Foot:
                // Takes back 40% of the knee bend so the foot stays flatter: -20 in front and +12
                // behind for a knee of 50.
                r.x = -0.4f * ((b.front ? 1.0f : -0.6f) * s.knee * lift) +
                      (clip == CreaturePose::Sit ? -40.0f : 0.0f);
                break;
            case BoneRole::ArmUpper: {
                // The minus sign makes an arm swing against the leg on its own side.
                r.x = -s.armSwing * std::sin(ph + legPhase) + s.armUpper + (b.side > 0 ? s.armRight : 0.0f);
                r.z = b.side * 6;
                break;
            }
            case BoneRole::ArmLower:
                // The constant -15 keeps the elbow slightly bent in every clip.
                r.x = -15 + (b.side > 0 ? s.armRightLower : 0.0f) - (moving ? 10 * lift : 0.0f);
                break;
            // Hand, like Jaw below, keeps the zero turn set at the top of the loop and just
            // follows its parent.
            case BoneRole::Hand:
                break;
            case BoneRole::WingInner: {
                const float flap =
                    s.wingFlap * std::sin(m.kind == ModelKind::Butterfly ? time * 14.0f + phase : ph * 2);
                if (m.kind == ModelKind::Butterfly) {
                    // Swings between -40 and 70 degrees around 15, with the same beat as the
                    // root's bob, so the body and wings stay in time.
                    const float open =
                        clip == CreaturePose::Dead ? -5.0f : 15 + 55 * std::sin(time * 14.0f + phase);
                    r.z = b.side * open;
                } else {
                    // Yaw opens the wing and roll beats it; both are mirrored by side. A folded
                    // wing gets no yaw, but any flap still applies.
                    r.y = -b.side * 75 * std::max(0.0f, s.wingSpread);
                    r.z = b.side * (flap + 10 * std::min(0.0f, s.wingSpread));
                }
                break;
            }
            case BoneRole::WingOuter:
                r.y = -b.side * 20 * std::max(0.0f, s.wingSpread);
                break;
            case BoneRole::Spine: {
                // time alone keeps a resting snake slowly shifting, and the gait phase speeds the
                // wave up when it moves. At 0.9 radians per link, seven links hold about one full
                // wave.
                const float wave = (moving ? ph : 0.0f) + time * 0.8f;
                r.y = s.slither * std::sin(wave - static_cast<float>(b.link) * 0.9f) * 0.6f + s.coil;
                if (clip == CreaturePose::Attack && b.link == 2) r.x = 30 * Pulse(ct, 0.5f);
                break;
            }
            case BoneRole::Jaw:
                break;
        }
    }
}

// The product applies pitch first, then yaw, then roll. Changing the order alters every pose that
// turns a bone about more than one axis.
Mat4 Rotation(const Vec3& deg) {
    const Vec3 r = deg * math::kDeg2Rad;
    Mat4 m = glm::rotate(Mat4(1.0f), r.z, Vec3(0, 0, 1));
    m = glm::rotate(m, r.y, Vec3(0, 1, 0));
    return glm::rotate(m, r.x, Vec3(1, 0, 0));
}

}  // namespace

// Weighted sum of the rest position carried by each bone. The weights are not normalised here, so
// they must add up to 1. Slots of zero weight are skipped, so their bone index is not looked up.
Vec3 CreatureAnimation::Skinned(const SkinVertex& v, const std::vector<Mat4>& skin) {
    Vec4 p(0);
    for (int k = 0; k < SkinVertex::kBones; ++k)
        if (v.weights[k] > 0) p += v.weights[k] * (skin[v.bones[k]] * Vec4(v.position, 1));
    return Vec3(p);
}

// Writes one matrix per bone into skin, each taking a rest position in model space to its posed
// place, and returns the strength of the hurt flash. headTop may be null when no hat frame is
// wanted.
float CreatureAnimation::Pose(const CreatureModel& m, const ClipInput& in, std::vector<Mat4>& skin,
                              Mat4* headTop) {
    const size_t n = std::min(m.bones.size(), static_cast<size_t>(CreatureModel::kMaxBones));
    Angles now, was;
    Sample(m, in.clip, in.clipTime, in.gaitPhase, in.time, now);
    const float w = std::clamp(in.blend, 0.0f, 1.0f);
    // At full blend the old clip has no influence, so the second sample is saved. Both samples
    // share the gait phase, so legs do not change step during a transition.
    if (w < 1) {
        Sample(m, in.from, in.fromTime, in.gaitPhase, in.time, was);
        // Blends the angles one by one: from 80 to 0 at weight 0.25 gives 60. grounded and
        // bodyOnly are yes-or-no values and switch to the new clip's at once.
        for (size_t i = 0; i < n; ++i)
            now.rot[i] = glm::mix(was.rot[i], now.rot[i], w);
        now.shift = glm::mix(was.shift, now.shift, w);
        now.flash = glm::mix(was.flash, now.flash, w);
        now.sink = glm::mix(was.sink, now.sink, w);
    }
    std::array<Mat4, CreatureModel::kMaxBones> world;
    skin.resize(n);
    // Parents must come before their children in the bone list, because world[b.parent] is read
    // here and must already be set.
    for (size_t i = 0; i < n; ++i) {
        const CreatureBone& b = m.bones[i];
        // Bone positions are stored in model space, so subtracting the parent's gives the offset
        // in the parent's frame. The root's shift reaches the others through the chain.
        const Mat4 local =
            b.parent < 0 ? glm::translate(Mat4(1.0f), b.at + now.shift) * Rotation(now.rot[i])
                         : glm::translate(Mat4(1.0f), b.at - m.bones[b.parent].at) * Rotation(now.rot[i]);
        world[i] = b.parent < 0 ? local : world[b.parent] * local;
        // Moves the bone's rest position to the origin before posing. With no rotations or shift
        // the two cancel, and each matrix is the identity.
        skin[i] = world[i] * glm::translate(Mat4(1.0f), -b.at);
    }
    // Tests the model's chosen probe vertices instead of all of them, so the contact is as exact
    // as that choice.
    if (now.grounded && !m.probes.empty()) {
        float lowest = 1e9f;
        for (uint32_t p : m.probes) {
            const SkinVertex& v = m.vertices[p];
            // The vertex's first bone slot decides whether it counts as limb, so that slot should
            // hold its main bone.
            if (now.bodyOnly && IsLimb(m.bones[v.bones[0]].role)) continue;
            // Only the height matters here: one row of each bone's matrix.
            float y = 0;
            for (int k = 0; k < SkinVertex::kBones; ++k) {
                if (v.weights[k] <= 0) continue;
                // The same weighted sum as in Skinned, reduced to y. glm indexes by column and
                // then row, so s[2][1] is how much z adds to the height.
                const Mat4& s = skin[v.bones[k]];
                y += v.weights[k] *
                     (s[0][1] * v.position.x + s[1][1] * v.position.y + s[2][1] * v.position.z + s[3][1]);
            }
            lowest = std::min(lowest, y);
        }
        // If every probe was skipped, lowest still has its start value and the creature stays
        // where it is. Otherwise a lowest point of -0.2 lifts the body by 0.2, or with a sink of
        // 0.3 lowers it by 0.1.
        if (lowest < 1e8f) {
            const Mat4 lift = glm::translate(Mat4(1.0f), Vec3(0, -lowest - now.sink, 0));
            for (size_t i = 0; i < n; ++i)
                skin[i] = lift * skin[i];
        }
    }
    if (headTop) {
        // Reads skin after the ground shift, so the hat moves with the body. The frame below goes
        // to the head's top at rest, tilts, and scales, in that order outwards; a width of 0 or
        // less falls back to 1. The clamp keeps the bone index inside skin, which needs a model
        // with at least one bone.
        const int h = std::clamp(m.headBone, 0, static_cast<int>(n) - 1);
        // A hat is made one unit across: the frame is as wide as the head leaves room for.
        *headTop = skin[static_cast<size_t>(h)] * glm::translate(Mat4(1.0f), m.headTop) *
                   glm::rotate(Mat4(1.0f), m.hatTilt * math::kDeg2Rad, Vec3(1, 0, 0)) *
                   glm::scale(Mat4(1.0f), Vec3(m.hatWidth > 0 ? m.hatWidth : 1.0f));
    }
    return now.flash;
}

}  // namespace aq
