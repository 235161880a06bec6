/*
 * Steps a follower up to its master, through its character controller when it has one and by
 * setting its position when not.
 */
#include "survival/JoinMaster.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"

namespace aq {

void JoinMaster(Behaviour& self, Transform& master) {
    Transform& t = self.transform();
    auto* cc = self.GetComponent<CharacterController>();
    if (!cc) {
        t.setPosition(master.position());
        return;
    }
    Vec3 to = master.position() - t.position();
    float gap = cc->radius + 0.2f;
    if (auto* other = master.gameObject().GetComponent<CharacterController>()) gap += other->radius;
    const float d = glm::length(Vec3(to.x, 0, to.z));
    if (d <= gap) return;
    // With both radii 0.3 the gap is 0.8; at a distance of 4 the factor is 0.8, so it moves 3.2.
    cc->Move(to * (1 - gap / d));
}

}  // namespace aq
