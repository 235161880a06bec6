#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/DevLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldSystem.h"

namespace aq {

class Input;
class Services;

// The engine: owns every object, the clock, the random generator, the developer log, routines,
// invocations, scenes and the world systems, and runs the frame in the order of Step().
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- the frame ----------------------------------------------------------------------
    // One frame of `unscaledDt` real seconds.
    void Step(float unscaledDt);

    Time time;
    Random random;
    DevLog log;
    Input& input() { return *input_; }
    // The run's saved settings, wallet, adverts and analytics; null only in bare engine tests.
    Services* services() const { return services_; }
    void setServices(Services* s) { services_ = s; }

    // ---- objects --------------------------------------------------------------------------
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // At a world position, keeping the template's own rotation.
    GameObject& Instantiate(const Prefab& prefab, const Vec3& position, Transform* parent = nullptr);
    // For what is made and removed every few seconds (attacks, damage numbers): once removed, the
    // object is kept, and a later call with the same template takes it again instead of building
    // a new one. It comes back as a new one would: last in creation order, new handles (Refs to
    // its earlier life read empty), woken again (Awake, OnEnable, then Start). What the template
    // set stays; what a component changes during its life it sets afresh in Awake. A kept object
    // is handed out again only after a physics step has ended its old touches.
    GameObject& InstantiatePooled(const Prefab& prefab, const Vec3& position, const Quat& rotation);
    // Objects kept for reuse right now.
    size_t pooledCount() const;
    // Removal at the end of this frame, or after `delay` seconds of scaled time. Takes an
    // object (its children go with it) or a single component.
    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(GameObject& object);

    // ---- finding (active objects only, current scene and survivors) ------------------------
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The same into a caller's list (cleared first), so a per-frame look-up need not allocate.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // A name, or a path "Parent/Child/Grandchild" (any object may start it; "/Root/Child" must
    // start at a root). Objects in creation order, active ones only.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()))
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    Component* FindObjectOfType(const ClassInfo& type, bool includeInactive = false) const;
    // Every live object in creation order (inactive ones too).
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> RootObjects() const;

    // ---- messages by name -------------------------------------------------------------------
    int SendMessage(GameObject& target, std::string_view method, const Value& arg = {});
    // Calls one operation on one object or component. False (with a log line) when it has none.
    bool Call(Object& target, std::string_view method, std::span<const Value> args,
              std::string* result = nullptr);

    // ---- scenes ----------------------------------------------------------------------------
    // Loads at the end of the current frame.
    void LoadScene(std::string name);
    // Loads now; for the program's start and for tests, never from inside a frame.
    bool LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    int sceneLoadCount() const { return sceneLoads_; }

    // Groups creation so that Awake and OnEnable run once the whole hierarchy is built.
    void BeginBuild();
    void EndBuild();

    // ---- systems ---------------------------------------------------------------------------
    template <class S>
    S& system() {
        auto it = systems_.find(std::type_index(typeid(S)));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        AddSystem(std::type_index(typeid(S)), std::move(owned));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // ---- routines and invocations (used through Behaviour) ----------------------------------
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineId id);
    void StopAllRoutines(Behaviour& owner);
    size_t routineCount() const { return liveRoutines_; }
    void Invoke(Behaviour& owner, const std::string& method, float delay, float interval);
    void CancelInvoke(Behaviour& owner, const std::string* method);
    bool IsInvoking(const Behaviour& owner, const std::string& method) const;

    // The world whose frame is running or being built (single game thread); null outside.
    static World* current();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    struct RoutineState;
    struct Invocation;
    // A queue entry for a routine; it is stale once the routine has been filed again (token).
    struct Timed {
        double at;
        uint64_t id;
        uint32_t token;
        bool operator>(const Timed& o) const { return at != o.at ? at > o.at : id > o.id; }
    };
    struct Waiting {
        uint64_t id;
        uint32_t token;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> s);
    void JoinAddedSystems();
    template <class F>
    void EachSystem(F&& hook);
    void Register(GameObject& o);
    void Attached(Component& c);
    void AwakeObject(GameObject& o);
    void RefreshLive(Behaviour& b);
    void HierarchyActiveChanged(GameObject& o);
    void TagChanged(GameObject& o, const std::string& oldTag);
    void ListTicks(Behaviour& b);

    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void Tick(std::vector<Behaviour*>& list, uint8_t bit, F call);
    void RunInvocations();
    void RunRoutines();
    RoutineId StartRoutineAt(Behaviour& owner, Routine routine, double chain, double uchain, uint64_t parent);
    void Resume(RoutineState& r);
    void File(RoutineState& r);
    bool OwnerAlive(const RoutineState& r) const;
    RoutineState* FindRoutine(uint64_t id) const;
    void KillRoutine(uint64_t id);
    void EndOfFrame();
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void TearDown(GameObject& o);
    void CallOnDestroy(Behaviour& b);
    void FlushDestroys();
    void Compact();
    void Keep(GameObject& root);
    void FreePools();
    void UnloadScene();

    std::unique_ptr<Input> input_;
    Services* services_ = nullptr;

    std::vector<GameObject*> objects_;  // creation order; null once destroyed, compacted at frame end
    uint64_t nextSerial_ = 1;
    // Per tag, the objects carrying it in creation order (inactive ones too).
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> tags_;

    std::vector<Behaviour*> fixed_, update_, late_, gui_;
    std::vector<Behaviour*> starts_;
    std::vector<Component*> pendingAwake_;
    int building_ = 0;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::pair<double, Ref<Object>>> delayedDestroy_;
    bool needsCompact_ = false;
    // Reused by TearDown and Compact, so that removing objects allocates nothing.
    std::vector<GameObject*> subtreeScratch_, rootsScratch_;

    // Removed objects kept for InstantiatePooled, per template.
    struct Kept {
        GameObject* root;
        int64_t fixedStep;  // the fixed steps run when it was kept
    };
    struct Pool {
        const Prefab* prefab;
        uint64_t shape;  // of a fresh copy: one changed in its life (a part, a name, a switch) is not kept
        std::vector<Kept> kept;
    };
    std::vector<Pool> pools_;
    int64_t fixedSteps_ = 0;
    bool keeping_ = true;  // false while a scene unloads: nothing of it is kept

    // Routine states by slot; an id is (start sequence << kRoutineSlotBits) | slot.
    static constexpr int kRoutineSlotBits = 24;
    static constexpr uint64_t kRoutineSlotMask = (uint64_t{1} << kRoutineSlotBits) - 1;
    std::vector<std::unique_ptr<RoutineState>> routineSlots_;
    std::vector<uint32_t> freeRoutineSlots_;
    size_t liveRoutines_ = 0;
    std::vector<Timed> scaledHeap_, unscaledHeap_;
    std::vector<Waiting> perFrame_;  // routines waiting a frame, a condition or a child
    std::vector<Waiting> ready_;
    uint64_t nextRoutine_ = 1;
    RoutineState* running_ = nullptr;
    bool inRoutinePass_ = false;

    std::vector<std::unique_ptr<Invocation>> invocations_;
    uint64_t nextInvocation_ = 1;

    std::string sceneName_;
    std::string pendingScene_;
    int sceneLoads_ = 0;

    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;
    std::vector<WorldSystem*> addedSystems_;  // made while the systems are walked
    int walkingSystems_ = 0;
    float smoothDt_ = 0;
    double fixedAccumulator_ = 0;
    double prevTime_ = 0, prevUnscaledTime_ = 0;  // the clock of the previous frame
    World* previousCurrent_ = nullptr;
};

}  // namespace aq
