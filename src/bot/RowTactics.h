#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class BotEyes;
class BotHands;
class GameObject;
class Hunter;
class KidCarer;
class Navigator;

// What the bot does while it plays, from what the screen shows: the row's objective (paw marks
// and other marks to reach, a race to the tree, hares to pick up, a cub to feed, animals to hunt),
// its needs (eats a body and drinks at the pond when the bars run low), its helpers (calls the clan
// and the pet once they answer), its magic and its super attack. Between rows it hunts and eats for
// experience until the next row's level is reached.
class RowTactics {
  public:
    RowTactics(BotEyes& eyes, BotHands& hands, Navigator& nav, Hunter& hunter, KidCarer& carer)
        : eyes_(eyes), hands_(hands), nav_(nav), hunter_(hunter), carer_(carer) {}

    void SceneChanged();
    // One frame of play with the character in play.
    void Play(GameObject& player);
    // Lets go of the stick and the attack.
    void Stop();
    // One frame while a screen of its own holds play (the player is untagged): the super attack's
    // choosing. False when it is not its screen.
    bool WhileHeld();

    // What it is doing now, for the trace.
    const std::string& doing() const { return doing_; }
    // The play buttons it pressed so far, for the report.
    struct Uses {
        int clan = 0, pet = 0, magic = 0, super = 0;
    };
    const Uses& uses() const { return uses_; }

  private:
    void ReadObjective();
    bool Needs(GameObject& player);
    bool Marks(GameObject& player);
    bool Hares(GameObject& player);
    bool Cub(GameObject& player);
    void Helpers();
    void Magic(GameObject& player);
    bool SuperAttack();
    bool TapOnce(const char* method, const char* arg, double& at, double every);
    GameObject* NearestTagged(const char* tag, const Vec3& from, bool (*ok)(const GameObject&)) const;

    BotEyes& eyes_;
    BotHands& hands_;
    Navigator& nav_;
    Hunter& hunter_;
    KidCarer& carer_;
    int row_ = -1;
    bool running_ = false;  // the row's quest is being played (not roaming)
    std::string objective_;
    std::string doing_;
    Uses uses_;
    double clanAt_ = -100, petAt_ = -100, careAt_ = -100, magicAt_ = -100, eatAt_ = -100, superAt_ = -100;
    double drinkAt_ = -100, runAt_ = -100;
    // The super attack's choosing: the animals touched so far.
    int picks_ = 0;
    double pickAt_ = 0;
    std::vector<Ref<GameObject>> picked_;
};

}  // namespace aq
