#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/Scenes.h"
#include "platform/engine/SharedState.h"
#include "platform/input/Input.h"

namespace aq {
namespace {
World* gCurrent = nullptr;

// What a kept object must still be to pass for a fresh copy: its objects (name, tag, layer,
// active flag) and their components (class, enabled flag), in order.
uint64_t ShapeOf(const GameObject& o) {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
    auto walk = [&mix](auto& self, const GameObject& g) -> void {
        mix(std::hash<std::string>{}(g.name));
        mix(std::hash<std::string>{}(g.tag()));
        mix(static_cast<uint64_t>(g.layer) << 1 | (g.activeSelf() ? 1 : 0));
        for (const auto& c : g.components()) {
            mix(reinterpret_cast<uintptr_t>(&c->classInfo()));
            if (const auto* b = dynamic_cast<const Behaviour*>(c.get())) mix(b->enabled() ? 3 : 5);
        }
        mix(g.transform().children().size());
        for (const Transform* t : g.transform().children())
            self(self, t->gameObject());
    };
    walk(walk, o);
    return h;
}
}  // namespace

struct World::RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    Ref<Behaviour> owner;
    double chain = 0;  // when the last wait ideally ended; the next wait counts from here
    double uchain = 0;
    double deadline = 0;
    int64_t lastFrame = -1;
    uint64_t child = 0;
    uint64_t parent = 0;
    uint32_t token = 0;  // bumped each time it is filed, so older queue entries are ignored
    bool running = false;
    bool cancelled = false;
};

struct World::Invocation {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    std::string method;
    double at = 0;
    float interval = 0;
    bool repeat = false;
    bool cancelled = false;
};

World* World::current() {
    return gCurrent;
}

World::World() : input_(std::make_unique<Input>()) {
    SharedState::ResetAll();
    previousCurrent_ = gCurrent;
    gCurrent = this;
    scaledHeap_.reserve(256);
    unscaledHeap_.reserve(64);
    perFrame_.reserve(256);
    ready_.reserve(256);
    // A level runs a few hundred routines at once; their slot lists should not grow mid-fight.
    routineSlots_.reserve(1024);
    freeRoutineSlots_.reserve(1024);
}

World::~World() {
    World* saved = gCurrent;
    gCurrent = this;
    for (GameObject* o : RootObjects())
        TearDown(*o);
    for (auto& r : routineSlots_)
        if (r->id && r->handle) r->handle.destroy();
    routineSlots_.clear();
    liveRoutines_ = 0;
    invocations_.clear();
    // The roots are listed before any is freed: deleting a root frees its children, whose
    // entries in objects_ would otherwise be read after they are gone.
    for (GameObject* o : RootObjects())
        delete o;  // children go with their root
    objects_.clear();
    FreePools();
    fixed_.clear();
    update_.clear();
    late_.clear();
    gui_.clear();
    systemOrder_.clear();
    addedSystems_.clear();
    systems_.clear();
    gCurrent = saved == this ? previousCurrent_ : saved;
}

// ---- the frame ------------------------------------------------------------------------------

template <class F>
void World::EachSystem(F&& hook) {
    ++walkingSystems_;
    for (WorldSystem* s : systemOrder_)
        hook(*s);
    if (--walkingSystems_ == 0 && !addedSystems_.empty()) JoinAddedSystems();
}

void World::Step(float unscaledDt) {
    World* saved = gCurrent;
    gCurrent = this;

    const float realDt =
        std::isfinite(unscaledDt) ? std::clamp(unscaledDt, 0.0f, time.maximumDeltaTime) : 0.0f;
    prevTime_ = time.time;
    prevUnscaledTime_ = time.unscaledTime;
    if (!(time.timeScale >= 0)) time.timeScale = 0;  // negative or NaN: paused, never backwards
    time.unscaledDeltaTime = realDt;
    time.deltaTime = realDt * time.timeScale;
    time.unscaledTime += realDt;
    time.time += time.deltaTime;
    time.frameCount += 1;
    smoothDt_ = time.frameCount == 1 ? time.deltaTime : smoothDt_ + (time.deltaTime - smoothDt_) * 0.2f;
    time.smoothDeltaTime = smoothDt_;

    input_->BeginFrame(realDt);  // 1. input edges
    RunStarts();                 // 2. pending Start calls
    RunFixedSteps();             // 3. FixedUpdate, physics, contacts
    EachSystem([](WorldSystem& s) { s.BeforeUpdate(); });
    Tick(update_, Behaviour::kUpdate, [](Behaviour& b) { b.Update(); });  // 4.
    RunInvocations();                                                     // 5. invocations and routines due
    RunRoutines();
    Tick(late_, Behaviour::kLate, [](Behaviour& b) { b.LateUpdate(); });  // 6.
    EachSystem([](WorldSystem& s) { s.BeforeGui(); });
    Tick(gui_, Behaviour::kGui, [](Behaviour& b) { b.OnGUI(); });  // 7.
    EndOfFrame();                                                  // 8. removals, then a scene load

    gCurrent = saved;
}

void World::RunStarts() {
    // Start may create objects whose Start must also run before their first Update.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Behaviour* b = starts_[i];
        if (!b) continue;
        b->startQueued_ = false;
        if (!b->live_ || b->started_) continue;
        b->started_ = true;
        b->Start();
    }
    starts_.clear();
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time.deltaTime;
    const float frameDt = time.deltaTime;
    // A small tolerance so that float rounding of the frame time never drops a due step.
    while (fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime && time.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++fixedSteps_;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        Tick(fixed_, Behaviour::kFixed, [](Behaviour& b) { b.FixedUpdate(); });
        EachSystem([this](WorldSystem& s) { s.FixedStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
        time.deltaTime = frameDt;
    }
}

template <class F>
void World::Tick(std::vector<Behaviour*>& list, uint8_t bit, F call) {
    const size_t n = list.size();  // behaviours added during the pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (!(b->ticks_ & bit)) {
            list[i] = nullptr;  // its class has no such hook; never ask again
            b->listed_ &= static_cast<uint8_t>(~bit);
            needsCompact_ = true;
            continue;
        }
        if (!b->live_ || !b->started_ || b->destroyRequested_) continue;
        call(*b);
    }
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto* o = new GameObject(*this, std::move(name), nextSerial_++);
    Register(*o);
    o->transform_ = &o->AddComponent<Transform>();
    o->transform_->transform_ = o->transform_;  // attached before its object knew it
    if (parent) o->transform_->SetParent(parent, false);
    return *o;
}

void World::Register(GameObject& o) {
    objects_.push_back(&o);
    tags_[o.tag_].push_back(&o);
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject& o = CreateObject(prefab.name + "(Clone)", parent);
    if (prefab.build) prefab.build(o);
    EndBuild();
    return o;
}

GameObject& World::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    BeginBuild();
    GameObject& o = CreateObject(prefab.name + "(Clone)", parent);
    if (prefab.build) prefab.build(o);
    o.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return o;
}

GameObject& World::Instantiate(const Prefab& prefab, const Vec3& position, Transform* parent) {
    BeginBuild();
    GameObject& o = CreateObject(prefab.name + "(Clone)", parent);
    if (prefab.build) prefab.build(o);
    o.transform().setPosition(position);
    EndBuild();
    return o;
}

GameObject& World::InstantiatePooled(const Prefab& prefab, const Vec3& position, const Quat& rotation) {
    auto pool =
        std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.prefab == &prefab; });
    if (pool != pools_.end()) {
        auto& kept = pool->kept;
        for (size_t i = kept.size(); i-- > 0;) {
            // Its collider left the physics world when it was removed; until a step has run,
            // coming back would carry on its old touches instead of starting new ones.
            if (kept[i].fixedStep >= fixedSteps_) continue;
            GameObject& o = *kept[i].root;
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            // Registered again in the order a build makes them: the root, then its children.
            auto join = [this](auto& self, GameObject& g) -> void {
                g.serial_ = nextSerial_++;
                Register(g);
                for (auto& c : g.components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) ListTicks(*b);
                for (Transform* t : g.transform().children())
                    self(self, t->gameObject());
            };
            join(join, o);
            o.transform().SetPositionAndRotation(position, rotation);
            o.activeSelf_ = true;
            HierarchyActiveChanged(o);  // Awake, OnEnable and a Start to come, as for a new one
            return o;
        }
    }
    GameObject& o = Instantiate(prefab, position, rotation);
    if (pool == pools_.end()) pools_.push_back({&prefab, ShapeOf(o), {}});
    o.pool_ = &prefab;
    return o;
}

size_t World::pooledCount() const {
    size_t n = 0;
    for (const Pool& p : pools_)
        n += p.kept.size();
    return n;
}

void World::Keep(GameObject& root) {
    auto pool =
        std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.prefab == root.pool_; });
    if (pool == pools_.end() || ShapeOf(root) != pool->shape) {
        delete &root;
        return;
    }
    // As good as freed: removed from every list by Compact, torn down, its handles retired.
    auto reset = [](auto& self, GameObject& g) -> void {
        g.destroyRequested_ = false;
        g.activeInHierarchy_ = false;
        g.Reissue();
        for (auto& c : g.components_) {
            c->destroyRequested_ = false;
            c->Reissue();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->awoken_ = b->live_ = b->started_ = b->startQueued_ = b->destroyed_ = false;
                b->listed_ = 0;
            }
        }
        for (Transform* t : g.transform().children())
            self(self, t->gameObject());
    };
    reset(reset, root);
    pool->kept.push_back({&root, fixedSteps_});
}

void World::FreePools() {
    for (Pool& p : pools_) {
        for (const Kept& k : p.kept)
            delete k.root;
        p.kept.clear();
    }
}

void World::BeginBuild() {
    ++building_;
}

void World::EndBuild() {
    assert(building_ > 0);
    if (--building_ > 0) return;
    // Awake may create more objects; those are handled as they come.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c || c->destroyRequested_) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || b->awoken_ || !c->gameObject().activeInHierarchy()) continue;
        b->awoken_ = true;
        b->Awake();
        RefreshLive(*b);
    }
    pendingAwake_.clear();
}

void World::Attached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    b->clock_ = &time;
    ListTicks(*b);
    if (building_ > 0) {
        pendingAwake_.push_back(&c);
    } else if (c.gameObject().activeInHierarchy()) {
        b->awoken_ = true;
        b->Awake();
        RefreshLive(*b);
    }
}

void World::ListTicks(Behaviour& b) {
    fixed_.push_back(&b);
    update_.push_back(&b);
    late_.push_back(&b);
    gui_.push_back(&b);
    b.listed_ = Behaviour::kAllTicks;
}

void World::RefreshLive(Behaviour& b) {
    const bool want = b.awoken_ && b.enabled_ && !b.destroyRequested_ && b.gameObject().activeInHierarchy();
    if (want == b.live_) return;
    b.live_ = want;
    if (want) {
        b.OnEnable();
        if (!b.started_ && !b.startQueued_ && b.live_) {
            b.startQueued_ = true;
            starts_.push_back(&b);
        }
    } else {
        b.OnDisable();
    }
}

void World::AwakeObject(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (!b || b->destroyRequested_) continue;
        if (!b->awoken_) {
            if (building_ > 0) {  // woken with the rest of the build, once it is complete
                pendingAwake_.push_back(b);
                continue;
            }
            b->awoken_ = true;
            b->Awake();
        }
        RefreshLive(*b);
    }
}

void World::HierarchyActiveChanged(GameObject& o) {
    const Transform* p = o.transform_->parent();
    const bool now = o.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (now) {
        AwakeObject(o);
    } else {
        // By index: OnDisable may add components.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
            if (!b) continue;
            RefreshLive(*b);
            StopAllRoutines(*b);  // invocations go on: they end with the object, not its activity
        }
    }
    // By index and without a copy: a hook may reparent children (SetParent then updates the
    // moved child itself), and a child seen twice is left as it is.
    const auto& kids = o.transform_->children();
    for (size_t i = 0; i < kids.size(); ++i)
        HierarchyActiveChanged(kids[i]->gameObject());
}

void World::TagChanged(GameObject& o, const std::string& oldTag) {
    auto& oldList = tags_[oldTag];
    oldList.erase(std::remove(oldList.begin(), oldList.end(), &o), oldList.end());
    tags_[o.tag_].push_back(&o);
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        delayedDestroy_.emplace_back(time.time + delay, Ref<Object>(target));
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        if (o->destroyRequested_) return;
        o->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyRequested_ || dynamic_cast<Transform*>(c)) return;  // a transform goes with its object
        c->destroyRequested_ = true;
    }
    destroyQueue_.emplace_back(target);
}

void World::DontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().keepOnLoad_ = true;
}

void World::TearDown(GameObject& o) {
    // OnDisable for the whole subtree first, then OnDestroy, as a player would see it vanish.
    // The list is the world's, taken for the call (a hook that tears down more gets a fresh one).
    std::vector<GameObject*> subtree;
    subtree.swap(subtreeScratch_);
    subtree.assign(1, &o);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children())
            subtree.push_back(&t->gameObject());
    for (GameObject* g : subtree) {
        g->destroyRequested_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {  // OnDisable may add components
            Component* c = g->components_[i].get();
            c->destroyRequested_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                RefreshLive(*b);
                StopAllRoutines(*b);
                CancelInvoke(*b, nullptr);
            }
        }
    }
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) CallOnDestroy(*b);
    subtree.clear();
    if (subtree.capacity() > subtreeScratch_.capacity()) subtree.swap(subtreeScratch_);
}

void World::CallOnDestroy(Behaviour& b) {
    // Once only: a child may be queued on its own and again with its parent.
    if (!b.awoken_ || b.destroyed_) return;
    b.destroyed_ = true;
    b.OnDestroy();
}

void World::DestroyNow(GameObject& o) {
    TearDown(o);
    needsCompact_ = true;
}

void World::DestroyComponentNow(Component& c) {
    c.destroyRequested_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        RefreshLive(*b);
        StopAllRoutines(*b);
        CancelInvoke(*b, nullptr);
        CallOnDestroy(*b);
    }
    needsCompact_ = true;
}

void World::EndOfFrame() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (delayedDestroy_[i].first <= time.time) {
            Object* o = delayedDestroy_[i].second.get();
            delayedDestroy_[i] = std::move(delayedDestroy_.back());
            delayedDestroy_.pop_back();
            Destroy(o);
        } else {
            ++i;
        }
    }
    FlushDestroys();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    EachSystem([](WorldSystem& s) { s.EndOfFrame(); });
}

void World::FlushDestroys() {
    // OnDestroy may ask for more removals; they are honoured in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i].get();
        if (!target) continue;
        if (auto* o = dynamic_cast<GameObject*>(target))
            DestroyNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(*c);
    }
    destroyQueue_.clear();
    Compact();
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto dead = [](Behaviour* b) { return !b || b->destroyRequested_; };
    for (auto* list : {&fixed_, &update_, &late_, &gui_, &starts_})
        std::erase_if(*list, dead);
    std::erase_if(pendingAwake_, [](Component* c) { return !c || c->destroyRequested_; });

    // Components removed on their own.
    for (GameObject* o : objects_) {
        if (!o || o->destroyRequested_) continue;
        auto& comps = o->components_;
        for (auto it = comps.begin(); it != comps.end();)
            it = (*it)->destroyRequested_ ? comps.erase(it) : it + 1;
    }
    // Whole objects: detach the roots of removed subtrees, then free them.
    std::vector<GameObject*> roots;
    roots.swap(rootsScratch_);
    roots.clear();
    for (GameObject*& o : objects_) {
        if (!o || !o->destroyRequested_) continue;
        auto& list = tags_[o->tag_];
        list.erase(std::remove(list.begin(), list.end(), o), list.end());
        Transform* p = o->transform().parent();
        if (!p || !p->gameObject().destroyRequested_) roots.push_back(o);
        o = nullptr;
    }
    for (GameObject* r : roots) {
        if (Transform* p = r->transform().parent()) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &r->transform()), sib.end());
            r->transform().parent_ = nullptr;
        }
        if (r->pool_ && keeping_) {
            Keep(*r);
            continue;
        }
        delete r;
    }
    std::erase(objects_, nullptr);
    roots.clear();
    if (roots.capacity() > rootsScratch_.capacity()) roots.swap(rootsScratch_);
}

// ---- finding ----------------------------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
}

GameObject* World::Find(std::string_view path) const {
    const bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* o : objects_) {
        if (!o || !o->activeInHierarchy() || o->name != first) continue;
        if (fromRoot && o->transform().parent()) continue;
        if (slash == std::string_view::npos) return o;
        // Walk the rest of the path through active children.
        GameObject* at = o;
        std::string_view rest = path.substr(slash + 1);
        while (at && !rest.empty()) {
            const size_t s = rest.find('/');
            const std::string_view part = rest.substr(0, s);
            GameObject* next = nullptr;
            for (Transform* t : at->transform().children())
                if (t->gameObject().name == part && t->gameObject().activeInHierarchy()) {
                    next = &t->gameObject();
                    break;
                }
            at = next;
            rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
        }
        if (at) return at;
    }
    return nullptr;
}

Component* World::FindObjectOfType(const ClassInfo& type, bool includeInactive) const {
    for (GameObject* o : objects_)
        if (o && (includeInactive || o->activeInHierarchy()))
            if (Component* c = o->GetComponent(type)) return c;
    return nullptr;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (GameObject* o : objects_)
        if (o) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o && !o->transform().parent()) out.push_back(o);
    return out;
}

// ---- messages ---------------------------------------------------------------------------------

int World::SendMessage(GameObject& target, std::string_view method, const Value& arg) {
    const bool hasArg = !std::holds_alternative<std::monostate>(arg);
    std::span<const Value> args(&arg, hasArg ? 1 : 0);
    int count = 0;
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component* c = target.components_[i].get();
        if (const MethodInfo* m = c->classInfo().FindMethod(method)) {
            m->invoke(*c, args);
            ++count;
        }
    }
    return count;
}

bool World::Call(Object& target, std::string_view method, std::span<const Value> args, std::string* result) {
    if (auto* o = dynamic_cast<GameObject*>(&target)) {
        bool any = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (const MethodInfo* m = c->classInfo().FindMethod(method)) {
                std::string r = m->invoke(*c, args);
                if (result && !any) *result = std::move(r);
                any = true;
            }
        }
        if (!any) log.Write("no operation " + std::string(method) + " on " + o->name);
        return any;
    }
    if (const MethodInfo* m = target.classInfo().FindMethod(method)) {
        std::string r = m->invoke(target, args);
        if (result) *result = std::move(r);
        return true;
    }
    log.Write("no operation " + std::string(method) + " on " + target.classInfo().name());
    return false;
}

// ---- scenes -----------------------------------------------------------------------------------

void World::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
}

void World::UnloadScene() {
    keeping_ = false;  // nothing of the old scene is kept for the new one
    FlushDestroys();   // removals asked for before the load still get their OnDestroy
    // By index: OnDestroy may create objects, and those go with the old scene too.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        if (o && !o->transform().parent() && !o->keepOnLoad_ && !o->destroyRequested_) DestroyNow(*o);
    }
    FlushDestroys();
    keeping_ = true;
    FreePools();
}

bool World::LoadSceneNow(const std::string& name) {
    const Scenes::Builder* build = Scenes::Find(name);
    if (!build) {
        log.Write("no scene named \"" + name + "\"");
        return false;
    }
    World* saved = gCurrent;
    gCurrent = this;
    UnloadScene();
    sceneName_ = name;
    ++sceneLoads_;
    BeginBuild();
    (*build)(*this);
    EndBuild();
    gCurrent = saved;
    return true;
}

// ---- systems ----------------------------------------------------------------------------------

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> s) {
    // A system made by another one's hook (a click that enables the first 2D collider) joins the
    // walk once it is over: the list being walked must not move under it.
    addedSystems_.push_back(s.get());
    systems_[type] = std::move(s);
    if (walkingSystems_ == 0) JoinAddedSystems();
}

void World::JoinAddedSystems() {
    systemOrder_.insert(systemOrder_.end(), addedSystems_.begin(), addedSystems_.end());
    addedSystems_.clear();
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](WorldSystem* a, WorldSystem* b) { return a->order() < b->order(); });
}

// ---- routines ---------------------------------------------------------------------------------

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
    return StartRoutineAt(owner, std::move(routine), time.time, time.unscaledTime, 0);
}

RoutineId World::StartRoutineAt(Behaviour& owner, Routine routine, double chain, double uchain,
                                uint64_t parent) {
    if (!routine) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested_) {
        log.Write("routine not started: " + owner.gameObject().name + " is inactive");
        return 0;
    }
    // A free slot is reused with its state, so starting a routine allocates only its frame.
    uint32_t slot;
    if (!freeRoutineSlots_.empty()) {
        slot = freeRoutineSlots_.back();
        freeRoutineSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(routineSlots_.size());
        routineSlots_.push_back(std::make_unique<RoutineState>());
    }
    RoutineState& r = *routineSlots_[slot];
    const uint32_t token = r.token;  // tokens keep counting across reuse: old entries stay stale
    r = RoutineState{};
    r.token = token + 1;
    // Ids grow in start order (resumes are ordered by them) and carry their slot.
    r.id = (nextRoutine_++ << kRoutineSlotBits) | slot;
    r.handle = routine.Release();
    r.owner = Ref<Behaviour>(owner);
    r.chain = chain;
    r.uchain = uchain;
    r.parent = parent;
    ++liveRoutines_;
    owner.routineIds_.push_back(r.id);
    if (RoutineState* p = FindRoutine(parent)) p->child = r.id;  // before it runs: it may end at once
    const RoutineId id = r.id;
    Resume(r);
    return id;
}

World::RoutineState* World::FindRoutine(uint64_t id) const {
    const uint64_t slot = id & kRoutineSlotMask;
    if (!id || slot >= routineSlots_.size()) return nullptr;
    RoutineState* r = routineSlots_[slot].get();
    return r->id == id ? r : nullptr;
}

bool World::OwnerAlive(const RoutineState& r) const {
    const Behaviour* owner = r.owner.get();
    return owner && !owner->destroyRequested_ && owner->gameObject().activeInHierarchy();
}

void World::Resume(RoutineState& r) {
    r.lastFrame = time.frameCount;
    r.running = true;
    RoutineState* outer = running_;
    running_ = &r;
    r.handle.promise().wait = WaitKind::None;
    r.handle.resume();
    running_ = outer;
    r.running = false;
    if (r.cancelled) {
        KillRoutine(r.id);
        return;
    }
    if (r.handle.done()) {
        // A parent waiting on this routine carries on from where this one ideally ended.
        RoutineState* p = FindRoutine(r.parent);
        if (p && p->child == r.id) {
            p->child = 0;
            p->chain = r.chain;
            p->uchain = r.uchain;
            if (inRoutinePass_) ready_.push_back({p->id, p->token});
        }
        r.parent = 0;
        KillRoutine(r.id);
        return;
    }
    File(r);
}

void World::File(RoutineState& r) {
    auto& p = r.handle.promise();
    const uint32_t token = ++r.token;
    switch (p.wait) {
        case WaitKind::Scaled:
            r.deadline = r.chain + std::max(0.0, p.seconds);
            scaledHeap_.push_back({r.deadline, r.id, token});
            std::push_heap(scaledHeap_.begin(), scaledHeap_.end(), std::greater<>());
            break;
        case WaitKind::Unscaled:
            r.deadline = r.uchain + std::max(0.0, p.seconds);
            unscaledHeap_.push_back({r.deadline, r.id, token});
            std::push_heap(unscaledHeap_.begin(), unscaledHeap_.end(), std::greater<>());
            break;
        case WaitKind::Routine: {
            Routine* child = p.child;
            p.child = nullptr;
            Behaviour* owner = r.owner.get();
            const uint64_t self = r.id;
            perFrame_.push_back({self, token});
            if (owner && child && *child) {
                // The child runs on the same owner, its first wait counting from the parent's
                // clock. `r` may be gone after this: the child's first step can stop its parent.
                StartRoutineAt(*owner, std::move(*child), r.chain, r.uchain, self);
            }
            break;
        }
        case WaitKind::None:  // a bare co_await of something else: treat as one frame
        case WaitKind::Frame:
        case WaitKind::Until:
            perFrame_.push_back({r.id, token});
            break;
    }
}

void World::RunRoutines() {
    ready_.clear();
    auto popDue = [this](std::vector<Timed>& heap, double now) {
        while (!heap.empty() && heap.front().at <= now) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            const Timed t = heap.back();
            heap.pop_back();
            const RoutineState* r = FindRoutine(t.id);
            if (r && r->token == t.token) ready_.push_back({t.id, t.token});
        }
    };
    popDue(scaledHeap_, time.time);
    popDue(unscaledHeap_, time.unscaledTime);

    size_t keep = 0;
    for (size_t i = 0; i < perFrame_.size(); ++i) {
        const Waiting w = perFrame_[i];
        RoutineState* found = FindRoutine(w.id);
        if (!found || found->token != w.token) continue;  // gone or filed again
        RoutineState& r = *found;
        const auto& p = r.handle.promise();
        bool due = r.lastFrame != time.frameCount;
        if (due && p.wait == WaitKind::Until) due = p.until && p.until();
        if (due && p.wait == WaitKind::Routine) due = r.child == 0;
        if (due)
            ready_.push_back(w);
        else
            perFrame_[keep++] = w;
    }
    perFrame_.resize(keep);

    // Deterministic: resume in the order the routines were started. Parents whose child ends
    // during the pass are appended and resumed in this same pass.
    auto byId = [](const Waiting& a, const Waiting& b) { return a.id < b.id; };
    if (!std::is_sorted(ready_.begin(), ready_.end(), byId)) std::sort(ready_.begin(), ready_.end(), byId);
    inRoutinePass_ = true;
    for (size_t i = 0; i < ready_.size(); ++i) {
        const Waiting w = ready_[i];
        RoutineState* found = FindRoutine(w.id);
        if (!found || found->token != w.token) continue;
        RoutineState& r = *found;
        if (!OwnerAlive(r)) {
            KillRoutine(w.id);
            continue;
        }
        const auto wait = r.handle.promise().wait;
        if (r.lastFrame == time.frameCount) {  // already ran this frame: its next step is next frame
            if (wait == WaitKind::Scaled || wait == WaitKind::Unscaled) {
                auto& heap = wait == WaitKind::Scaled ? scaledHeap_ : unscaledHeap_;
                heap.push_back({r.deadline, w.id, w.token});
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
            } else {
                perFrame_.push_back(w);
            }
            continue;
        }
        // The next wait counts from when this one ideally ended, but never from before the
        // previous frame: a routine held back (at most once a frame) must not bank lost time.
        switch (wait) {
            case WaitKind::Scaled:
                r.chain = std::max(r.deadline, prevTime_);
                r.uchain = time.unscaledTime;
                break;
            case WaitKind::Unscaled:
                r.uchain = std::max(r.deadline, prevUnscaledTime_);
                r.chain = time.time;
                break;
            case WaitKind::Routine:  // the child has left its clock here
                r.chain = std::max(r.chain, prevTime_);
                r.uchain = std::max(r.uchain, prevUnscaledTime_);
                break;
            default:
                r.chain = time.time;
                r.uchain = time.unscaledTime;
                break;
        }
        Resume(r);
    }
    inRoutinePass_ = false;
}

void World::KillRoutine(uint64_t id) {
    RoutineState* found = FindRoutine(id);
    if (!found) return;
    RoutineState& r = *found;
    if (r.running) {  // it is on the stack right now: finish it once it suspends
        r.cancelled = true;
        return;
    }
    const uint64_t child = r.child;
    const uint64_t parent = r.parent;
    if (Behaviour* owner = r.owner.get()) std::erase(owner->routineIds_, id);
    Routine::Handle h = r.handle;
    r.id = 0;
    r.handle = {};
    r.owner.reset();
    ++r.token;
    freeRoutineSlots_.push_back(static_cast<uint32_t>(id & kRoutineSlotMask));
    --liveRoutines_;
    if (h) h.destroy();  // its locals may start or stop routines: `r` is not used after this
    if (child) KillRoutine(child);
    // A parent whose child was stopped goes on from now.
    RoutineState* p = FindRoutine(parent);
    if (p && p->child == id) {
        p->child = 0;
        p->chain = time.time;
        p->uchain = time.unscaledTime;
    }
}

void World::StopRoutine(Behaviour& owner, RoutineId id) {
    const RoutineState* r = FindRoutine(id);
    if (r && r->owner == &owner) KillRoutine(id);
}

void World::StopAllRoutines(Behaviour& owner) {
    // Newest first, so children go before their parents; a kill may take more than one entry.
    for (size_t i = owner.routineIds_.size(); i-- > 0;)
        if (i < owner.routineIds_.size()) KillRoutine(owner.routineIds_[i]);
}

// ---- invocations ------------------------------------------------------------------------------

void World::Invoke(Behaviour& owner, const std::string& method, float delay, float interval) {
    auto inv = std::make_unique<Invocation>();
    inv->id = nextInvocation_++;
    inv->owner = Ref<Behaviour>(owner);
    inv->method = method;
    inv->at = time.time + std::max(0.0f, delay);
    inv->interval = interval;
    inv->repeat = interval >= 0;
    invocations_.push_back(std::move(inv));
}

void World::CancelInvoke(Behaviour& owner, const std::string* method) {
    for (auto& inv : invocations_)
        if (inv->owner == &owner && (!method || inv->method == *method)) inv->cancelled = true;
}

bool World::IsInvoking(const Behaviour& owner, const std::string& method) const {
    for (auto& inv : invocations_)
        if (!inv->cancelled && inv->owner == &owner && inv->method == method) return true;
    return false;
}

void World::RunInvocations() {
    // Invocations go on while their object is inactive or their behaviour disabled: they end
    // with the behaviour (or CancelInvoke), not with its activity.
    const size_t n = invocations_.size();  // ones added by a call start next frame
    for (size_t i = 0; i < n; ++i) {
        Invocation& inv = *invocations_[i];  // stays put: entries are freed only below
        if (inv.cancelled || inv.at > time.time) continue;
        Behaviour* b = inv.owner.get();
        if (!b || b->destroyRequested_) {
            inv.cancelled = true;
            continue;
        }
        if (inv.repeat) {
            // Chained from the due time so a repeat never drifts; at most one call a frame.
            const double step = std::max(inv.interval, 1e-6f);
            inv.at += step;
            if (inv.at <= time.time) inv.at = time.time + step;
        } else {
            inv.cancelled = true;
        }
        Call(*b, inv.method, {});
    }
    std::erase_if(invocations_, [](const auto& inv) { return inv->cancelled; });
}

}  // namespace aq
