#include "quest/LockedLook.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(LockedLook) {
    r.field("unlock", &LockedLook::unlock);
    r.field("lockMark", &LockedLook::lockMark);
    r.field("dim", &LockedLook::dim);
    r.property(
        "shownLocked", [](const LockedLook& l) { return l.shownLocked(); }, nullptr);
}

bool LockedLook::Locked(const QuestManager& q, std::string_view which) {
    // The same conditions under which the buttons' operations refuse (the magic attacks, the
    // clan and pet calls, the care screen).
    const bool firstCharacter = q.C_Player == 0;
    if (which == "FireBall") return !(firstCharacter && q.PlayerLevel > 9);
    if (which == "EnergyBall") return !(firstCharacter && q.PlayerLevel >= 25);
    if (which == "Clan") return !(firstCharacter && q.currentQuest >= 11);
    if (which == "Pet") return !(firstCharacter && q.currentQuest > 18);
    // From quest 16 on the care button answers that the cub is not hungry: not a lock.
    if (which == "Care") return !QuestManager::IsKidCareQuest(q.currentQuest) && q.currentQuest < 15;
    return false;
}

void LockedLook::Update() {
    const QuestManager* q = QuestManager::ins.get();
    const bool locked = q && Locked(*q, unlock);
    if (static_cast<int>(locked) != shown_) Show(locked);
}

void LockedLook::Show(bool locked) {
    Image* image = GetComponent<Image>();
    Text* label = GetComponent<Text>();
    if (shown_ < 0) {
        if (image) image_ = image->color;
        if (label) label_ = label->color;
    }
    shown_ = locked ? 1 : 0;
    auto faded = [this, locked](Color c) { return locked ? Color{c.r * dim, c.g * dim, c.b * dim, c.a} : c; };
    if (image) image->color = faded(image_);
    if (label) label->color = faded(label_);
    if (lockMark) lockMark->SetActive(locked);
}

}  // namespace aq
