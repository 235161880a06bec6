#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Text;

// The name panel's on-screen keyboard: its keys type into the name being edited, the same way
// with a finger on a phone and the mouse on a desktop.
class NameKeys : public Behaviour {
    AQ_CLASS(NameKeys, Behaviour)
  public:
    static constexpr int kMaxLength = 16;

    Ref<Text> field;

    void Type(std::string letter);
    void Backspace();
    void Clear();
};

}  // namespace aq
