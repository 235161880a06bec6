#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace aq {

// How the counter steps, as a record so that scripts can reach fields inside fields.
struct SandboxTuning {
    int step = 1;
    float tickInterval = 0.5f;  // seconds of scaled time between ticks
    static void Reflect(Fields<SandboxTuning>& r);
};

// The sandbox's one piece of game logic: a counter saved in the settings store, raised by a
// button (which shows its notice for `noticeSeconds`), and a routine that ticks while the scene
// runs.
class SandboxCounter : public Behaviour {
    AQ_CLASS(SandboxCounter, Behaviour)
  public:
    static constexpr const char* kSaveKey = "SandboxCount";

    int count = 0;
    int ticks = 0;
    int presses = 0;
    std::string message = "";
    SandboxTuning tuning;
    Ref<GameObject> panel;
    Ref<Text> label;  // shows the count
    Ref<Button> button;
    Ref<GameObject> notice;  // the button's message, shown for a moment after each press
    float noticeSeconds = 1.0f;
    std::vector<Ref<GameObject>> props;
    Ref<GameObject> marked;

    void Start() override;

    // Raises the count by the tuning's step and saves it.
    void Increment();
    void Add(int amount);
    void ResetCount();
    void ShowPanel(bool show);
    void SetMessage(std::string text);
    void Mark(GameObject* target);
    std::string Describe();

  private:
    void Save();
    void ShowCount();
    Routine Ticking();
    Routine HideNotice(float seconds);
};

}  // namespace aq
