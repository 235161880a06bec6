#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleTarget.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"

namespace aq {

class Button;
class GameObject;
class World;

// Plays the game for the headless demo as a player would and tells what happens in a few lines.
// It only touches buttons where they are shown on the screen and feeds the virtual input: on the menu
// it presses Play, in the level it skips the tutorial, presses the objective's Start, then walks
// to the nearest paw mark or animal, turning the view with a pointer drag, and holds the attack
// key "A" when close. Its chance is its own generator seeded from the run's seed, so a seed gives
// one run, and the game's random draws are the same whether it plays or its input is replayed.
class DemoPilot {
  public:
    DemoPilot(World& world, std::ostream& out, uint64_t seed = 12345);

    // Call before every frame.
    void BeforeFrame();
    // Lets go of every key, axis and the pointer.
    void Release();

    // What the pilot saw at its last look: the row being played ("" outside a level), whether it
    // is completed, the screen it is on (the scene, and the panel that holds play) and how many
    // times its health ran out (the revive offer came up).
    const std::string& row() const { return row_; }
    bool completed() const { return completed_; }
    std::string screen() const;
    int deaths() const { return deaths_; }

  private:
    void Say(const std::string& line);
    void Watch();
    void PickPress();
    void Press();
    void Steer();
    void StopSteering();
    GameObject* Nearest(const char* tag, const Vec3& from);
    bool FreePoint(Vec2& out) const;

    // A reflected value as text ("" when the target does not resolve), an object (null likewise).
    std::string Read(std::string_view target) const;
    GameObject* ObjectAt(std::string_view target) const;
    // The first shown, interactable button under `root` bound to an operation named `method`.
    static Button* BoundButton(GameObject& root, std::string_view method);

    World& world_;
    std::ostream& out_;
    ConsoleTarget targets_;
    Random random_;
    bool touching_ = false;  // a button is being touched: the finger lifts next frame
    int64_t frame_ = 0;

    // What was last told, so only changes are.
    int sceneLoads_ = -1;
    std::string counter_, kills_, level_, panel_;
    int health_ = -1;
    std::string row_;
    int deaths_ = 0;
    int bodies_ = 0;
    bool completed_ = false;

    // A press waits a short, random moment, as a player reads before pressing.
    Ref<Button> pending_;
    std::string pendingLabel_;
    double pressAt_ = 0;
    bool busy_ = false;  // a panel is up: no walking

    Ref<GameObject> quest_;  // the level's quest controller, looked up with the rest
    Ref<GameObject> goal_;
    double repickAt_ = 0;
    bool steering_ = false, attacking_ = false, dragging_ = false;
    std::vector<GameObject*> found_;
};

}  // namespace aq
