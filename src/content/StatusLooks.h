#pragma once

namespace aq {

class StatusC;

// What a character shows while an effect holds it: the templates of the poison, silence, stun
// and web effect objects and the clip names of the holds, one set for every fighter.
class StatusLooks {
  public:
    // Gives the status the effect templates and clips it leaves unset; `height` is the
    // character's height, where the stars and the silence mark hang.
    static void Equip(StatusC& status, float height);
};

}  // namespace aq
