#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class QuestManager;

// Makes a play button look locked (dimmed, with a lock mark) while pressing it would only show
// its "Unlocks at Level N" notice or another refusal that lasts: the quest, the level or the
// played character decide it, as the button's own operation does.
class LockedLook : public Behaviour {
    AQ_CLASS(LockedLook, Behaviour)
  public:
    std::string unlock;  // which button: "Care", "Clan", "Pet", "FireBall" or "EnergyBall"
    Ref<GameObject> lockMark;
    float dim = 0.4f;  // share of its colours' strength a locked button keeps

    void Update() override;

    // Whether that button is locked for the quest controller's state now.
    static bool Locked(const QuestManager& q, std::string_view which);
    bool shownLocked() const { return shown_ == 1; }

  private:
    void Show(bool locked);
    int shown_ = -1;  // -1 before the first look
    Color image_{1, 1, 1, 1}, label_{1, 1, 1, 1};
};

}  // namespace aq
