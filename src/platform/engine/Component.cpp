/*
 * Supplies the root record that component classes are reflected under, and answers name and tag
 * queries from the owner, which must be set.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace aq {

const ClassInfo& Component::StaticClass() {
    static const ClassInfo& info = *new ClassInfo("Component", nullptr);
    return info;
}

const std::string& Component::name() const {
    return owner_->name;
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

}  // namespace aq
