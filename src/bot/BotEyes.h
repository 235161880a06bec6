#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleTarget.h"
#include "platform/engine/Math.h"

namespace aq {

class Button;
class GameObject;
class World;

// What the bot sees: texts, bars and panels on the screen, where the animals, marks and bodies
// are, and which buttons are shown where a finger can reach them. It only reads.
class BotEyes {
  public:
    explicit BotEyes(World& world) : world_(world), targets_(world) {}

    // A reflected value as text ("" when it does not resolve), an object (null likewise).
    std::string Read(std::string_view target) const;
    float ReadFloat(std::string_view target, float otherwise = 0) const;
    GameObject* Object(std::string_view target) const;
    bool Shown(std::string_view target) const;

    // The first shown, interactable button bound to an operation named `method` (its last part),
    // and only if a touch at its middle would reach it (nothing covers it).
    Button* Reachable(std::string_view method) const;
    // Same, with the button's first argument (as text) equal to `arg`.
    Button* Reachable(std::string_view method, std::string_view arg) const;
    static Vec2 Centre(const Button& b);

    // The played character while play runs (it is untagged while a screen holds play).
    GameObject* Player() const;
    // The view's heading on the ground, in degrees.
    float ViewHeading() const;
    // Objects by tag, active only.
    const std::vector<GameObject*>& Tagged(const char* tag) const;
    // A world point on the screen, in input pixels; false behind the camera.
    bool OnScreen(const Vec3& at, Vec2& out) const;
    // The same point where the pointer picks objects (the main camera's own pixels, which a
    // window keeps equal to the input's; without one they may differ).
    bool OnPickScreen(const Vec3& at, Vec2& out) const;

    // A rewarded video fills the screen (the window draws it over everything).
    bool VideoShowing() const;

    World& world() const { return world_; }
    double now() const;

  private:
    // Every button of the scene, gathered once a frame.
    const std::vector<Button*>& Buttons() const;

    World& world_;
    ConsoleTarget targets_;
    mutable std::vector<GameObject*> found_;
    mutable std::vector<Button*> buttons_;
    mutable long long buttonsFrame_ = -1;
};

}  // namespace aq
