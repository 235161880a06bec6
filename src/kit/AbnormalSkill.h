#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

// A skill object that puts an abnormal status (0 poison, 1 silence, 2 stun, 3 webbed up, 4 iced) on the
// opposing characters it touches or, at its start, that stand within `radius` (0: touch only).
class AbnormalSkill : public Behaviour {
    AQ_CLASS(AbnormalSkill, Behaviour)
public:
    int statusId = 0;
    float duration = 5;
    float radius = 0;
    int affected = 0;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    bool Afflict(GameObject& target);

private:
    std::vector<Handle> done_;
};

}  // namespace aq
