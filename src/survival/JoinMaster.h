#pragma once

namespace aq {

class Behaviour;
class Transform;

// Brings a follower (an ally, the kid) to its master. A walking body stops beside it instead:
// two overlapping capsules shove each other apart every frame and send the player sliding
// across the field.
void JoinMaster(Behaviour& self, Transform& master);

}  // namespace aq
