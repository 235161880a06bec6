#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Routine.h"

namespace aq {

class Collider;
class Collider2D;
struct Collision;
struct PointerEvent;
struct Time;
class Random;
class DevLog;
class Input;

// A component with an enabled switch and the engine's hooks. Every hook is empty by default;
// the per-frame ones also tell the world that this class has no per-frame work, so only
// behaviours that override them are ticked.
class Behaviour : public Component {
    AQ_CLASS(Behaviour, Component)
  public:
    static constexpr uint8_t kKind = 1;
    using KindOwner = Behaviour;
    Behaviour() { kinds_ |= kKind; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // False once the base OnTriggerStay has run: this class has nothing to do on a stay.
    bool hearsTriggerStay() const { return hearsStay_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&);
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

    // Runs the routine at once up to its first wait; it then belongs to this behaviour.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls an operation of this behaviour by name after a delay (scaled time), once or then
    // every interval.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    const Time& time() const { return *clock_; }
    Random& random() const;
    DevLog& log() const;
    Input& input() const;

    enum Tick : uint8_t { kFixed = 1, kUpdate = 2, kLate = 4, kGui = 8, kAllTicks = 15 };

  private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and no OnDisable since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy has run
    uint8_t ticks_ = kAllTicks;
    uint8_t listed_ = 0;
    bool hearsStay_ = true;
    std::vector<RoutineId> routineIds_;
    const Time* clock_ = nullptr;  // the world's, set when attached
};

}  // namespace aq
