#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/GUIStyle.h"
#include "platform/ui/Rect.h"

namespace aq {

class GameObject;
class StatusC;

// The player's overlay in the top-left corner: a frame with the health, mana and experience
// bars, the level and the health and mana as "current/maximum". Drawn through the immediate-mode
// interface; its positions and sizes are pixels of a 1280x720 screen, scaled to the real one.
// When the character it shows is hidden or gone (a row played with the other character), it
// shows the one tagged "Player" at that moment.
class HealthBarC : public Behaviour {
    AQ_CLASS(HealthBarC, Behaviour)
  public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    std::string maxHpBar;
    std::string hpBar;
    std::string mpBar;
    std::string expBar;
    Vec2 maxHpBarPosition{20, 20};
    Vec2 hpBarPosition{152, 48};
    Vec2 mpBarPosition{152, 71};
    Vec2 expBarPosition{152, 94};
    Vec2 levelPosition{24, 86};
    int maxHpBarWidth = 310;
    int maxHpBarHeigh = 115;
    int barHeight = 19;
    int expBarHeight = 8;
    GUIStyle textStyle;
    GUIStyle hpTextStyle;
    float barMultiply = 1.6f;
    Ref<GameObject> player;
    float hptext = 100;

    // What one pass draws, in reference pixels, in drawing order.
    struct Layout {
        Rect frame, hp, mp, exp, level, hpText, mpText;
        std::string levelText, hpLabel, mpLabel;
    };
    static Layout Arrange(const HealthBarC& bar, const StatusC& status);
    // A float as the overlay writes it: up to 7 significant digits, no decimals when whole.
    static std::string Number(float value);

    void Awake() override;
    void OnGUI() override;

    // The texts the last pass drew (empty before the first or without a player).
    const std::string& shownHealth() const { return shown_.hpLabel; }
    const std::string& shownMana() const { return shown_.mpLabel; }
    const std::string& shownLevel() const { return shown_.levelText; }

  private:
    Layout shown_;
};

}  // namespace aq
