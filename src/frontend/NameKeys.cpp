#include "frontend/NameKeys.h"

#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace aq {

AQ_REGISTER(NameKeys) {
    r.field("field", &NameKeys::field);
    r.method("Type", &NameKeys::Type);
    r.method("Backspace", &NameKeys::Backspace);
    r.method("Clear", &NameKeys::Clear);
}

void NameKeys::Type(std::string letter) {
    std::string name = Widgets::GetText(field);
    if (static_cast<int>(name.size() + letter.size()) > kMaxLength) return;
    Widgets::SetText(field, name + letter);
}

void NameKeys::Backspace() {
    std::string name = Widgets::GetText(field);
    // The keys only type ASCII; a saved name may hold more, so whole UTF-8 characters go.
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
        name.pop_back();
    if (!name.empty()) name.pop_back();
    Widgets::SetText(field, name);
}

void NameKeys::Clear() {
    Widgets::SetText(field, "");
}

}  // namespace aq
