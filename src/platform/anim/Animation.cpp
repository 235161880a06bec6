/*
 * Plays named clips, each held as a state with its own time, weight and layer. Play, CrossFade,
 * Blend and Stop only edit those states; Advance, called from LateUpdate, moves fades and times
 * on, halts finished clips, starts a queued one and finally sends the events that came due.
 * Effective turns the raw weights into shares, layer by layer from the top. A clip must be added
 * before its name can be used, as calls with an unknown name change nothing.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Animation) {
    r.field("clip", &Animation::clip);
    r.field("playAutomatically", &Animation::playAutomatically);
    r.property(
        "isPlaying", [](const Animation& a) { return a.isPlaying(); }, nullptr);
    r.property(
        "playing",
        [](const Animation& a) {
            std::string out;
            for (const auto& p : a.PlayingClips()) {
                if (!out.empty()) out += ' ';
                out += p.name;
            }
            return out;
        },
        nullptr);
    r.method("Play", {TypeKind::String}, [](Animation& a, std::span<const Value> args) {
        return std::string(args.empty() ? (a.Play() ? "true" : "false")
                                        : (a.Play(detail::ToText(args[0])) ? "true" : "false"));
    });
    // The fade argument is optional and falls back to kDefaultFade; a call without a clip name
    // reports false.
    r.method("CrossFade", {TypeKind::String, TypeKind::Float}, [](Animation& a, std::span<const Value> args) {
        if (args.empty()) return std::string("false");
        const float fade = args.size() > 1 ? detail::ToFloat(args[1]) : Animation::kDefaultFade;
        return std::string(a.CrossFade(detail::ToText(args[0]), fade) ? "true" : "false");
    });
    r.method("Stop", {TypeKind::String}, [](Animation& a, std::span<const Value> args) {
        if (args.empty())
            a.Stop();
        else
            a.Stop(detail::ToText(args[0]));
        return std::string();
    });
    r.method("IsPlaying", {TypeKind::String}, [](Animation& a, std::span<const Value> args) {
        return std::string(!args.empty() && a.IsPlaying(detail::ToText(args[0])) ? "true" : "false");
    });
}

// Adding a known name updates its length and wrap mode in place and keeps its weight, time and
// events. The first clip added becomes the default when none is set.
AnimationState& Animation::AddClip(std::string name, float length, bool loop) {
    AnimationState* s = state(name);
    if (!s) {
        states_.emplace_back();
        s = &states_.back();
        s->name = std::move(name);
    }
    s->length = std::max(0.0f, length);
    s->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
    if (clip.empty()) clip = s->name;
    return *s;
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
    // Queued entries refer to clips by name, so they have to go along with the state.
    std::erase_if(queued_, [&](const Queued& q) { return q.name == name; });
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
// Returns a state to rest. The weight is cleared too, so a later CrossFade or Blend rises from
// zero.
void Halt(AnimationState& s) {
    s.enabled = false;
    s.startPending = false;
    s.time = 0;
    s.weight = 0;
    s.targetWeight = 0;
    s.fadeSpeed = 0;
    s.stopWhenFaded = false;
}

// Compares addresses so that a clip never competes with itself; StopAll disregards layers.
bool Competes(const AnimationState& other, const AnimationState& s, PlayMode mode) {
    return &other != &s && other.enabled && (mode == PlayMode::StopAll || other.layer == s.layer);
}
}  // namespace

// Restarts the clip from zero even if it is already running. The name is checked first, so a
// failed call halts nothing.
bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) return false;
    for (AnimationState& o : states_)
        if (Competes(o, *s, mode)) Halt(o);
    s->enabled = true;
    s->time = 0;
    // Marks the first step, so that CollectEvents also fires events at time 0, which its open
    // lower bound would leave out.
    s->startPending = true;
    s->weight = s->targetWeight = 1;
    s->fadeSpeed = 0;
    s->stopWhenFaded = false;
    return true;
}

bool Animation::Play() {
    return !clip.empty() && Play(clip);
}

bool Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) return false;
    // A fixed rate (the whole 0..1 range per fadeLength) keeps a cross-fade asked for every
    // frame exactly as long as one asked for once.
    const float rate = fadeLength > 0 ? 1.0f / fadeLength : 0;
    for (AnimationState& o : states_) {
        if (!Competes(o, *s, mode)) continue;
        if (rate == 0) {
            Halt(o);
            continue;
        }
        o.targetWeight = 0;
        o.fadeSpeed = rate;
        o.stopWhenFaded = true;
    }
    // A clip that is already running keeps its time and weight, so repeated calls do not restart
    // it.
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->startPending = true;
        s->weight = 0;
    }
    s->targetWeight = 1;
    // Cancels a fade-out that an earlier cross-fade to another clip may have ordered.
    s->stopWhenFaded = false;
    s->fadeSpeed = rate;
    if (rate == 0) s->weight = 1;
    return true;
}

// Moves only the named clip's weight and leaves the others alone. A target of 0 halts the clip
// once it gets there, or at once without a fade.
bool Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = state(name);
    if (!s) return false;
    targetWeight = math::Clamp01(targetWeight);
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->startPending = true;
        s->weight = 0;
    }
    s->targetWeight = targetWeight;
    s->stopWhenFaded = targetWeight == 0;
    s->fadeSpeed = fadeLength > 0 ? 1.0f / fadeLength : 0;
    if (fadeLength <= 0) {
        s->weight = targetWeight;
        if (targetWeight == 0) Halt(*s);
    }
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    // A clip waits only if something is enabled in its own layer; otherwise it starts straight
    // away.
    for (const AnimationState& o : states_)
        if (o.enabled && o.layer == s->layer) {
            queued_.push_back(Queued{s->name, s->layer});
            return true;
        }
    return Play(name);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) Halt(*s);
}

void Animation::Stop() {
    for (AnimationState& s : states_)
        Halt(s);
    // Without this, a waiting clip would start on the next Advance; stopping a single clip by name
    // leaves the queue as it is.
    queued_.clear();
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::AddMixingTransform(std::string_view name, Transform& bone, bool recursive) {
    AnimationState* s = state(name);
    if (!s) return false;
    // A bone already listed only has its recursive flag updated, which keeps one entry per bone.
    for (auto& m : s->mixing)
        if (m.bone.get() == &bone) {
            m.recursive = recursive;
            return true;
        }
    s->mixing.push_back({Ref<Transform>(bone), recursive});
    return true;
}

void Animation::RemoveMixingTransform(std::string_view name, Transform& bone) {
    if (AnimationState* s = state(name))
        std::erase_if(s->mixing, [&](const AnimationState::Mixing& m) { return m.bone.get() == &bone; });
}

bool Animation::AddEvent(std::string_view name, float time, std::string method, Value arg) {
    AnimationState* s = state(name);
    if (!s || method.empty()) return false;
    // Clamped to the length the clip has now: an event asked for at 3 in a clip of 2 seconds is
    // placed at 2.
    s->events.push_back({std::clamp(time, 0.0f, s->length), std::move(method), std::move(arg)});
    return true;
}

// Only gathers events into firing_; Advance sends them later. It needs the time before wrapping:
// with length 2, an event at 0.5 and a step from 1.8 to 2.7, the second lap's 2.5 falls inside.
void Animation::CollectEvents(const AnimationState& s, float from, float to) {
    // (from, to] in unwrapped clip time; a looping clip passes each event once per lap.
    const bool loops = s.wrapMode == WrapMode::Loop && s.length > 0;
    for (const AnimationState::Event& e : s.events) {
        if (s.startPending && e.time == 0) firing_.push_back({e.method, e.arg});
        if (!loops) {
            // The open lower bound keeps an event at the very end of a ClampForever clip from
            // firing again on every later step.
            if (e.time > from && e.time <= to) firing_.push_back({e.method, e.arg});
            continue;
        }
        // An event at 0 is treated as lying at the end of each lap, where the loop wraps; its
        // first firing comes from startPending above.
        for (float t = e.time > 0 ? e.time : s.length; t <= to; t += s.length)
            if (t > from) firing_.push_back({e.method, e.arg});
    }
}

void Animation::SetSpeed(std::string_view name, float speed) {
    if (AnimationState* s = state(name)) s->speed = speed;
}

void Animation::SetLayer(std::string_view name, int layer) {
    if (AnimationState* s = state(name)) s->layer = layer;
}

// Computes the share of the final pose, for one bone or, with a null bone, for the whole body.
// Example without bone limits: a clip of weight 0.25 in layer 1 gets 0.25 and leaves 0.75; two
// clips of weight 1 in layer 0 split that and get 0.375 each.
float Animation::Effective(const AnimationState& target, const Transform* bone) const {
    if (!target.enabled || (bone && !target.Affects(*bone))) return 0;
    // Layers from the top; each takes its share of what the layers above left.
    auto counts = [&](const AnimationState& s) {
        if (!s.enabled || s.weight <= 0) return false;
        if (bone) return s.Affects(*bone);
        // Over the whole body a clip restricted to some bones takes nothing from lower layers.
        return s.mixing.empty() || s.layer == target.layer;
    };
    // Sorted from the highest layer down, which the loop below relies on.
    std::map<int, float, std::greater<int>> sums;
    for (const AnimationState& s : states_)
        if (counts(s)) sums[s.layer] += s.weight;
    float remaining = 1;
    for (const auto& [layer, sum] : sums) {
        // The cap means that weights adding up to more than 1 are scaled down within their layer,
        // while a smaller sum passes the rest to lower layers.
        const float grant = remaining * std::min(sum, 1.0f);
        if (layer == target.layer) return sum > 0 ? target.weight / sum * grant : 0;
        remaining -= grant;
        if (remaining <= 0) return 0;
    }
    // Reached when no counted clip in the target's layer has any weight.
    return 0;
}

float Animation::EffectiveWeight(std::string_view name) const {
    const AnimationState* s = state(name);
    return s ? Effective(*s, nullptr) : 0;
}

float Animation::WeightOn(std::string_view name, const Transform& bone) const {
    const AnimationState* s = state(name);
    return s ? Effective(*s, &bone) : 0;
}

std::vector<Animation::Playing> Animation::PlayingClips() const {
    std::vector<Playing> out;
    for (const AnimationState& s : states_)
        if (s.enabled)
            out.push_back(Playing{s.name, s.layer, s.time, s.normalizedTime(), Effective(s, nullptr)});
    // A stable sort keeps clips of the same layer in the order of states_.
    std::stable_sort(out.begin(), out.end(),
                     [](const Playing& a, const Playing& b) { return a.layer > b.layer; });
    return out;
}

// Steps all enabled clips, then the queue, then the events. A step of zero or less does nothing,
// so a paused game also sends no events.
void Animation::Advance(float dt) {
    if (dt <= 0) return;
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        if (s.fadeSpeed > 0 && s.weight != s.targetWeight) {
            s.weight = math::MoveTowards(s.weight, s.targetWeight, s.fadeSpeed * dt);
            if (s.weight == s.targetWeight) s.fadeSpeed = 0;
        }
        // Checked before time moves on, so a clip that has just faded out adds no events in this
        // step.
        if (s.stopWhenFaded && s.weight <= 0) {
            Halt(s);
            continue;
        }
        const float from = s.time;
        s.time += dt * s.speed;
        // Must come before the wrapping below, since CollectEvents works on unwrapped time. Clips
        // running backwards fire no events.
        if (!s.events.empty() && s.speed > 0) CollectEvents(s, from, s.time);
        s.startPending = false;
        // Handled apart because the wrapping below would divide by zero; a Once clip without
        // length ends after a single step.
        if (s.length <= 0) {
            if (s.wrapMode == WrapMode::Once)
                Halt(s);
            else
                s.time = 0;
            continue;
        }
        switch (s.wrapMode) {
            case WrapMode::Loop:
                s.time = std::fmod(s.time, s.length);
                // fmod keeps the sign, so a clip running backwards can end up below zero: -0.3
                // with length 2 becomes 1.7.
                if (s.time < 0) s.time += s.length;
                break;
            case WrapMode::Once:
                // The check below zero ends a clip that runs backwards.
                if (s.time >= s.length || s.time < 0) Halt(s);
                break;
            case WrapMode::ClampForever:
                s.time = std::clamp(s.time, 0.0f, s.length);
                break;
        }
    }
    for (size_t i = 0; i < queued_.size();) {
        // Copied because the erase below removes the entry before its name is used.
        const Queued q = queued_[i];
        const bool busy = std::any_of(states_.begin(), states_.end(), [&](const AnimationState& s) {
            return s.enabled && s.layer == q.layer && s.name != q.name;
        });
        if (busy) {
            ++i;
            continue;
        }
        queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(i));
        Play(q.name);
        break;  // one queued clip starts per layer change
    }
    if (firing_.empty()) return;
    // Handlers may play, stop or add clips: call them after the pass, from a moved-out list.
    std::vector<Firing> due;
    // Leaves firing_ empty, so events gathered while the handlers run go into a fresh list and do
    // not disturb this loop.
    due.swap(firing_);
    for (const Firing& f : due)
        gameObject().SendMessage(f.method, f.arg);
    due.clear();
    // Skipped when a handler caused new events to be gathered, because the swap would drop them.
    if (firing_.empty()) firing_.swap(due);  // keep the capacity
}

void Animation::OnEnable() {
    // A clip that was started before enabling is left running and not replaced by the default one.
    if (playAutomatically && !isPlaying()) Play();
}

void Animation::LateUpdate() {
    Advance(time().deltaTime);
}

}  // namespace aq
