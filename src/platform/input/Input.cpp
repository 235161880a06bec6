/*
 * Collects input fed at arbitrary moments and turns it into one steady state per frame. Most
 * feeding calls only stage their data: on/off changes go into small per-input queues, touches into
 * an event queue, and axis and pointer values into staged fields. BeginFrame then steps keys,
 * buttons, touches, pointer and axes in that order, because each later stage reads results of
 * earlier ones: buttons and axes read keys, the pointer reads touches, and pointer axes read the
 * pointer. The query methods just look up what the last BeginFrame left.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace aq {

namespace {

// Folds ASCII letters only; other bytes pass unchanged, so names outside ASCII must match byte for
// byte.
char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Changes fed between two frames beyond this are a flood (a stuck feeder); the oldest full
// press-and-release pairs are dropped so the input never lags more than a few frames.
constexpr size_t kMaxPending = 8;

// GetTouch returns a reference, so its out-of-range answer has to be an object that outlives the
// call.
const Touch kNoTouch{};

bool Settled(const std::vector<int>& settled, int fingerId) {
    return std::find(settled.begin(), settled.end(), fingerId) != settled.end();
}

}  // namespace

// Must fold exactly as FoldedEqual does: names that compare equal have to hash alike, or "Space"
// and "space" would become two keys.
size_t Input::FoldedHash::operator()(std::string_view s) const {
    // FNV-1a over the folded bytes: no folded copy of the name is made.
    size_t h = 1469598103934665603ull;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(Fold(c))) * 1099511628211ull;
    return h;
}

bool Input::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// Queues only real changes, compared with the newest queued value or, with nothing queued, with
// held. The queue therefore alternates and its front always differs from held: feeding true, true,
// false to a released input queues true, false.
void Input::Digital::Feed(bool value) {
    const bool last = pending.empty() ? held : pending.back();
    if (value == last) return;
    pending.push_back(value);
    // Dropping two keeps the alternation and the final value; a single erase would leave a front
    // equal to held, which shows no edge. Nine entries become seven.
    if (pending.size() > kMaxPending) pending.erase(pending.begin(), pending.begin() + 2);
}

// Takes at most one change per frame. The edges are cleared first, so down and up last exactly one
// step even when nothing is queued.
void Input::Digital::Step() {
    down = up = false;
    if (pending.empty()) return;
    const bool value = pending.front();
    pending.erase(pending.begin());
    down = value && !held;
    up = !value && held;
    held = value;
}

Input::Input() {
    touches_.reserve(10);
    touchStart_.reserve(10);
    touchSettled_.reserve(10);
    BindDefaults();
}

// Replaces the key lists of the names below and leaves other bindings alone; call ClearBindings
// first for a clean start.
void Input::BindDefaults() {
    BindAxisKeys("Horizontal", {"Right"}, {"Left"});
    BindAxisKeys("Vertical", {"Up", "W"}, {"Down", "S"});
    BindAxisKeys("Jump", {"Space"}, {});
    AxisNamed("Mouse X").pointer = Pointer::X;
    AxisNamed("Mouse Y").pointer = Pointer::Y;
    BindButtonKeys("Jump", {"Space"});
    BindButtonKeys("Fire1", {"Left Ctrl"});
    BindButtonKeys("Fire2", {"Left Alt", "K"});
}

// Empties the bindings but keeps the entries with their fed and current state, so a button held by
// a key still reports Up at the next BeginFrame.
void Input::ClearBindings() {
    for (auto& [name, axis] : axes_) {
        axis.positive.clear();
        axis.negative.clear();
        axis.pointer = Pointer::None;
    }
    for (auto& [name, button] : buttons_)
        button.keys.clear();
}

// Replaces both lists rather than adding to them. The pointer setting stays, and an axis with a
// pointer ignores its keys in StepAxes.
void Input::BindAxisKeys(const std::string& axis, std::vector<std::string> positive,
                         std::vector<std::string> negative) {
    Axis& a = AxisNamed(axis);
    a.positive = std::move(positive);
    a.negative = std::move(negative);
}

void Input::BindButtonKeys(const std::string& button, std::vector<std::string> keys) {
    ButtonNamed(button).keys = std::move(keys);
}

// Looks up by view first, so a std::string is built only when the name is new. The reference
// survives later insertions, since unordered_map does not move its elements.
Input::Axis& Input::AxisNamed(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    return it->second;
}

Input::Button& Input::ButtonNamed(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    return it->second;
}

// ---- Frame ---------------------------------------------------------------------------------

void Input::BeginFrame(float unscaledDt) {
    // Keys step first because the button loop and StepAxes read their held state for this frame.
    for (auto& [name, key] : keys_)
        key.Step();
    for (auto& [name, button] : buttons_) {
        button.fed.Step();
        bool held = button.fed.held;
        for (const std::string& key : button.keys)
            held = held || KeyHeld(key);
        // Edges come from the combined state, not from each source. With "Left Alt" already
        // holding "Fire2", pressing "K" gives no second Down, and Up comes only once both are
        // released.
        button.down = held && !button.held;
        button.up = !held && button.held;
        button.held = held;
    }
    StepTouches();
    StepPointer();
    // A zero, negative or non-finite time step counts as 0: key axes stop easing for the frame,
    // while fed and pointer values still apply.
    StepAxes(std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0f);
}

// Applies the queued touch events in order. touches_ and touchStart_ are parallel arrays, so each
// insertion or removal has to be made in both.
void Input::StepTouches() {
    // Touches that ended last frame are gone now.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<long>(i));
            touchStart_.erase(touchStart_.begin() + static_cast<long>(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        // The position before this frame's events is kept so the movement can be measured once all
        // moves are merged.
        touchStart_[i] = touches_[i].position;
        touches_[i].phase = TouchPhase::Stationary;  // until this frame's events say otherwise
    }
    touchSettled_.clear();

    auto find = [&](int fingerId) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    };
    // One begin or end per finger and frame; later events of that finger wait for the next frame.
    size_t kept = 0;
    // The queue is compacted in place: kept never passes i, so a deferred event is written only
    // over entries already read.
    for (size_t i = 0; i < touchQueue_.size(); ++i) {
        const TouchEvent e = touchQueue_[i];
        // Deferring everything after the deciding event keeps a finger's events in order. Begin,
        // Move, End fed between two frames give Began on the first; on the second the Move is
        // applied and the touch reads Ended with that movement.
        if (Settled(touchSettled_, e.fingerId)) {
            touchQueue_[kept++] = e;
            continue;
        }
        Touch* t = find(e.fingerId);
        switch (e.kind) {
            case TouchEvent::Kind::Begin:
                if (t) {
                    // The same finger again without an end: the old touch ends first.
                    t->phase = TouchPhase::Ended;
                    // The Begin stays queued; next frame the ended touch is removed first, and
                    // this event then creates the new one.
                    touchQueue_[kept++] = e;
                } else {
                    touches_.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
                    touchStart_.push_back(e.position);
                }
                touchSettled_.push_back(e.fingerId);
                break;
            case TouchEvent::Kind::Move:
                // Moves and ends of a finger with no current touch are dropped.
                if (t) t->position = e.position;
                break;
            case TouchEvent::Kind::End:
            case TouchEvent::Kind::Cancel:
                if (t) {
                    t->phase = e.kind == TouchEvent::Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                    touchSettled_.push_back(e.fingerId);
                }
                break;
        }
    }
    touchQueue_.resize(kept);

    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // Moves are judged by their net effect, so a finger that went away and came back within
        // the frame reads Stationary.
        t.deltaPosition = t.phase == TouchPhase::Began ? Vec2(0, 0) : t.position - touchStart_[i];
        if (!Settled(touchSettled_, t.fingerId))
            t.phase = t.deltaPosition != Vec2(0, 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

void Input::StepPointer() {
    // Staged movement is used up here, so each amount counts in one frame only.
    pointerDelta_ = stagedPointerDelta_;
    stagedPointerDelta_ = {0, 0};
    if (mouseMoved_) mousePosition_ = stagedMousePosition_;
    mouseMoved_ = false;

    bool touching = false;
    if (simulateMouseWithTouches && !touches_.empty()) {
        const Touch& first = touches_.front();
        // A touch that has just begun places the pointer without counting the jump from its old
        // position as movement.
        if (first.phase != TouchPhase::Began) pointerDelta_ += first.deltaPosition;
        mousePosition_ = first.position;
        // Keeps the staged position in line with the touch, so the next SetMousePosition measures
        // its movement from here.
        stagedMousePosition_ = first.position;
        pointerKnown_ = true;
        // Any live touch holds button 0, not just the first; lifting one of two fingers does not
        // release it.
        for (const Touch& t : touches_)
            touching = touching || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
    }
    for (size_t b = 0; b < mouseFed_.size(); ++b) {
        mouseFed_[b].Step();
        // Button 0 joins the fed state with the touch state before the edges are taken, so
        // changing from one to the other without a gap gives no extra click.
        const bool held = mouseFed_[b].held || (b == 0 && touching);
        mouseDown_[b] = held && !mouseHeld_[b];
        mouseUp_[b] = !held && mouseHeld_[b];
        mouseHeld_[b] = held;
    }
}

void Input::StepAxes(float dt) {
    for (auto& [name, axis] : axes_) {
        // The staged value is not cleared, so one SetAxis call holds until the next SetAxis or
        // ReleaseAll.
        axis.fed = axis.staged;
        if (axis.pointer != Pointer::None) {
            // Screen y grows downwards, hence the sign: 20 pixels up is a delta of -20, which at a
            // sensitivity of 0.1 gives +2.
            const float moved = axis.pointer == Pointer::X ? pointerDelta_.x : -pointerDelta_.y;
            axis.raw = axis.value = axis.fed + moved * mouseSensitivity;
            continue;
        }
        // One held key per side is enough: two keys on the same side still give 1, and opposite
        // sides cancel to 0.
        float keys = 0;
        for (const std::string& k : axis.positive)
            if (KeyHeld(k)) {
                keys += 1;
                break;
            }
        for (const std::string& k : axis.negative)
            if (KeyHeld(k)) {
                keys -= 1;
                break;
            }
        // The stronger source wins and a tie goes to the fed value: 0.4 fed against a held key
        // loses to the key, while -1 fed against a positive key wins.
        if (std::abs(axis.fed) >= std::abs(keys) && axis.fed != 0) {
            axis.raw = axis.value = axis.fed;
            axis.fedDriven = true;
            continue;
        }
        // A released stick lets go at once; only keys ease in and out.
        if (axis.fedDriven) axis.value = 0;
        axis.fedDriven = false;
        axis.raw = keys;
        float& v = axis.value;
        if (keys != 0) {
            // A negative product means the value is still on the side opposite to the pressed key.
            if (axisSnap && v * keys < 0) v = 0;
            // At a sensitivity of 3 and a step of 0.1 s, a held key takes the value through 0.3,
            // 0.6 and 0.9, then the clamp stops it at 1.
            v = keys > 0 ? std::min(keys, v + axisSensitivity * dt)
                         : std::max(keys, v - axisSensitivity * dt);
        } else {
            // Eases back to 0 from either side; the clamp keeps a long step from overshooting to
            // the other sign.
            v = v > 0 ? std::max(0.0f, v - axisGravity * dt) : std::min(0.0f, v + axisGravity * dt);
        }
    }
}

// ---- Queries -------------------------------------------------------------------------------

const Input::Digital* Input::FindKey(std::string_view name) const {
    // Null means the key was never fed, which the callers read as released.
    auto it = keys_.find(name);
    return it == keys_.end() ? nullptr : &it->second;
}

bool Input::KeyHeld(const std::string& name) const {
    const Digital* k = FindKey(name);
    return k && k->held;
}

bool Input::GetKey(std::string_view name) const {
    const Digital* k = FindKey(name);
    return k && k->held;
}

bool Input::GetKeyDown(std::string_view name) const {
    const Digital* k = FindKey(name);
    return k && k->down;
}

bool Input::GetKeyUp(std::string_view name) const {
    const Digital* k = FindKey(name);
    return k && k->up;
}

// Counts keys and mouse buttons, including button 0 held by a touch, but not buttons fed through
// SetButton, nor axes.
bool Input::anyKey() const {
    for (const auto& [name, key] : keys_)
        if (key.held) return true;
    return std::find(mouseHeld_.begin(), mouseHeld_.end(), true) != mouseHeld_.end();
}

bool Input::anyKeyDown() const {
    for (const auto& [name, key] : keys_)
        if (key.down) return true;
    return std::find(mouseDown_.begin(), mouseDown_.end(), true) != mouseDown_.end();
}

// Reads the state BeginFrame combined from keys and feed, so a changed binding shows from the next
// BeginFrame.
bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.value;
}

float Input::GetAxisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}

// The reference points into touches_, which the next BeginFrame may change; copy the touch to keep
// it longer.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return touches_[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseHeld_[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseDown_[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseUp_[button];
}

// ---- Feeding -------------------------------------------------------------------------------

void Input::SetScreenSize(int width, int height) {
    // Listeners get the raw arguments, before any limit is applied.
    Notify(InputFeed::Kind::ScreenSize, "", 0, static_cast<float>(width), static_cast<float>(height));
    // Takes effect at once, unlike other feeds: later positions clamp to the new size, while those
    // already staged stay as they are. The minimum of 1 keeps the clamp range valid.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Non-finite values are replaced first because std::clamp would let NaN through. The upper bound
// is inclusive, so x may equal the screen width.
Vec2 Input::Clamp(float x, float y) const {
    if (!std::isfinite(x)) x = 0;
    if (!std::isfinite(y)) y = 0;
    return {std::clamp(x, 0.0f, static_cast<float>(screenWidth_)),
            std::clamp(y, 0.0f, static_cast<float>(screenHeight_))};
}

// The listener hears every call, even a repeated press that Digital::Feed then ignores.
void Input::SetKey(std::string_view name, bool down) {
    Notify(InputFeed::Kind::Key, name, down ? 1 : 0);
    auto it = keys_.find(name);
    if (it == keys_.end()) it = keys_.emplace(std::string(name), Digital{}).first;
    it->second.Feed(down);
}

void Input::SetButton(std::string_view name, bool down) {
    Notify(InputFeed::Kind::Button, name, down ? 1 : 0);
    ButtonNamed(name).fed.Feed(down);
}

void Input::SetAxis(std::string_view name, float value) {
    Notify(InputFeed::Kind::Axis, name, 0, value);
    AxisNamed(name).staged = std::isfinite(value) ? value : 0.0f;
}

void Input::BeginTouch(int fingerId, float x, float y) {
    Notify(InputFeed::Kind::TouchBegin, "", fingerId, x, y);
    touchQueue_.push_back({TouchEvent::Kind::Begin, fingerId, Clamp(x, y)});
}

void Input::MoveTouch(int fingerId, float x, float y) {
    Notify(InputFeed::Kind::TouchMove, "", fingerId, x, y);
    touchQueue_.push_back({TouchEvent::Kind::Move, fingerId, Clamp(x, y)});
}

// The position here is a filler; StepTouches leaves the touch where it last was.
void Input::EndTouch(int fingerId) {
    Notify(InputFeed::Kind::TouchEnd, "", fingerId);
    touchQueue_.push_back({TouchEvent::Kind::End, fingerId, {0, 0}});
}

void Input::CancelTouch(int fingerId) {
    Notify(InputFeed::Kind::TouchCancel, "", fingerId);
    touchQueue_.push_back({TouchEvent::Kind::Cancel, fingerId, {0, 0}});
}

// Movement is taken between clamped positions and adds up over several calls in a frame, so
// pushing on past a screen edge adds nothing.
void Input::SetMousePosition(float x, float y) {
    Notify(InputFeed::Kind::MousePosition, "", 0, x, y);
    const Vec2 to = Clamp(x, y);
    // The first position is where the pointer appears, not a movement.
    if (pointerKnown_) stagedPointerDelta_ += to - stagedMousePosition_;
    pointerKnown_ = true;
    stagedMousePosition_ = to;
    mouseMoved_ = true;
}

// Changes only the movement; mousePosition stays where it is.
void Input::AddMouseDelta(float dx, float dy) {
    Notify(InputFeed::Kind::MouseDelta, "", 0, dx, dy);
    if (std::isfinite(dx) && std::isfinite(dy)) stagedPointerDelta_ += Vec2(dx, dy);
}

void Input::SetMouseButton(int button, bool down) {
    Notify(InputFeed::Kind::MouseButton, "", button, down ? 1.0f : 0.0f);
    if (button >= 0 && button < 3) mouseFed_[static_cast<size_t>(button)].Feed(down);
}

// Releases go through the same queues as other feeds, so a press not yet shown still reads Down
// for a frame before its Up.
void Input::ReleaseAll() {
    Notify(InputFeed::Kind::ReleaseAll, "", 0);
    // The CancelTouch calls below must not reach onFeed, since replaying the single ReleaseAll
    // makes them again. Only the call that set the flag clears it.
    const bool outer = !feeding_;
    feeding_ = true;
    for (auto& [name, key] : keys_)
        key.Feed(false);
    for (auto& [name, button] : buttons_)
        button.fed.Feed(false);
    for (Digital& m : mouseFed_)
        m.Feed(false);
    for (auto& [name, axis] : axes_)
        axis.staged = 0;
    for (const Touch& t : touches_)
        CancelTouch(t.fingerId);
    // A touch whose begin is still waiting is cancelled right after it begins.
    std::vector<int> waiting;
    // The ids are gathered first because CancelTouch appends to touchQueue_, which would
    // invalidate this loop's iterators.
    for (const TouchEvent& e : touchQueue_)
        if (e.kind == TouchEvent::Kind::Begin) waiting.push_back(e.fingerId);
    for (int id : waiting)
        CancelTouch(id);
    if (outer) feeding_ = false;
}

void Input::Notify(InputFeed::Kind kind, std::string_view name, int id, float x, float y) {
    if (onFeed && !feeding_) onFeed(InputFeed{kind, std::string(name), id, x, y});
}

// Replays through the public methods, so clamping applies again and onFeed is told of replayed
// calls too.
void Input::Feed(const InputFeed& f) {
    using K = InputFeed::Kind;
    switch (f.kind) {
        case K::Key:
            return SetKey(f.name, f.id != 0);
        case K::Button:
            return SetButton(f.name, f.id != 0);
        case K::Axis:
            return SetAxis(f.name, f.x);
        case K::TouchBegin:
            return BeginTouch(f.id, f.x, f.y);
        case K::TouchMove:
            return MoveTouch(f.id, f.x, f.y);
        case K::TouchEnd:
            return EndTouch(f.id);
        case K::TouchCancel:
            return CancelTouch(f.id);
        case K::MousePosition:
            return SetMousePosition(f.x, f.y);
        case K::MouseDelta:
            return AddMouseDelta(f.x, f.y);
        case K::MouseButton:
            // The id holds the button number, so the pressed state travels in x, unlike keys,
            // which carry it in id.
            return SetMouseButton(f.id, f.x != 0);
        case K::ReleaseAll:
            return ReleaseAll();
        case K::ScreenSize:
            return SetScreenSize(static_cast<int>(f.x), static_cast<int>(f.y));
    }
}

}  // namespace aq
