#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace aq {

class World;

// Tells the player what happened to their files this run (a damaged save moved aside, progress
// not being saved, a refused quest table, a full disk): a box over the screen with every
// notice so far and an OK button. It appears again when something new happens.
class FileNotice : public Behaviour {
    AQ_CLASS(FileNotice, Behaviour)
  public:
    Ref<GameObject> panel;
    Ref<Text> message;

    // Builds the box on a canvas of its own, above the scene's others; one line in a builder.
    static FileNotice& AddTo(World& world);

    void Start() override { Refresh(); }
    void Update() override;
    void Close();

  private:
    void Refresh();
    int shown_ = 0;
};

}  // namespace aq
