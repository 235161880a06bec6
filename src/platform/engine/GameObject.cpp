/*
 * Reflects scene objects, wires components to them and tears them down. Tag and active changes are
 * stored first and then reported to the world, so the world reads the new state when it is told.
 * Destruction runs down the hierarchy: children go before this object's own components.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace aq {

const ClassInfo& GameObject::StaticClass() {
    // Built on the first call and not deleted, so references to it stay valid through static
    // destruction.
    static const ClassInfo& info = []() -> const ClassInfo& {
        auto* c = new ClassInfo("GameObject", nullptr);
        std::vector<FieldInfo> fields;
        Fields<GameObject> f{fields};
        f.field("name", &GameObject::name);
        f.field("layer", &GameObject::layer);
        // Tag and active go through the accessors, not the raw members, so a write by reflection
        // also reaches the world.
        f.property(
            "tag", [](const GameObject& o) { return o.tag(); },
            [](GameObject& o, const std::string& t) { o.setTag(t); });
        f.property(
            "active", [](const GameObject& o) { return o.activeSelf(); },
            [](GameObject& o, bool on) { o.SetActive(on); });
        f.property(
            "activeInHierarchy", [](const GameObject& o) { return o.activeInHierarchy(); }, nullptr);
        for (auto& x : fields)
            c->AddField(std::move(x));
        return *c;
    }();
    return info;
}

GameObject::GameObject(World& world, std::string n, uint64_t serial)
    : name(std::move(n)), world_(&world), serial_(serial) {}

GameObject::~GameObject() {
    // Children are owned through the hierarchy.
    if (transform_) {
        // Moved out, not copied: freeing an object should not allocate.
        const std::vector<Transform*> kids = std::move(transform_->children_);
        // A moved-from vector has no promised contents, so it is emptied explicitly before any
        // child is deleted.
        transform_->children_.clear();
        for (Transform* t : kids) {
            t->parent_ = nullptr;
            delete &t->gameObject();
        }
    }
    // Components go in reverse order so the transform (first) goes last.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // The old tag is kept because the world is told both the object and the tag it had.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->TagChanged(*this, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->HierarchyActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    // Taken before the move below empties c, which must not be null. Owner, world and transform
    // are set before Attached, so the world gets a component whose accessors work.
    Component& ref = *c;
    ref.owner_ = this;
    ref.world_ = world_;
    ref.transform_ = transform_;
    components_.push_back(std::move(c));
    world_->Attached(ref);
    return ref;
}

Component* GameObject::GetComponent(const ClassInfo& type) const {
    for (auto& c : components_)
        if (c->classInfo().IsA(type)) return c.get();
    return nullptr;
}

int GameObject::SendMessage(std::string_view method, const Value& arg) {
    return world_->SendMessage(*this, method, arg);
}

}  // namespace aq
