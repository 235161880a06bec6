/*
 * Runs the automated player one frame at a time. BeforeFrame updates the hands, clears the
 * helpers' state after a scene load, samples progress, and then gives the frame to one owner: the
 * screen handler if it has something to do, otherwise the care screen or a held action, otherwise
 * the row tactics. The remaining methods report on the run from what those helpers and the
 * periodic look have gathered.
 */
#include "bot/Bot.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

constexpr int kLookEvery = 6;  // frames between looks at the quest's state (10 a second)
// The panels named in a stuck report, most telling first.
const char* const kPanels[] = {"TutorialPnl",
                               "dialogPnl",
                               "InstructionPanel",
                               "RevivePanel",
                               "FailurePanel",
                               "SuccessPanel",
                               "RateUsPanel",
                               "pausePanel",
                               "QuestEndPanel",
                               "CareInfoPnl",
                               "careCanvas",
                               "HitOnpoint.SelectPanel",
                               "HitOnpoint.WatchVideoMsg"};

}  // namespace

std::string Bot::NameFor(uint64_t seed) {
    // Typed on the on-screen keys.
    static const char* const kNames[] = {"KIRA", "SIMBA", "NALA", "TAJ", "ZURI", "RAJA"};
    // The divisor must match the number of names. Seed 8 leaves 2 and picks NALA.
    return kNames[seed % 6];
}

// Members are built in the order the class declares them, not the order of this list. The eyes and
// hands must stay declared ahead of the helpers that are handed them, and the navigator, hunter
// and carer ahead of the tactics.
Bot::Bot(World& world, std::ostream& out, uint64_t seed, bool trace)
    : world_(world),
      out_(out),
      trace_(trace),
      eyes_(world),
      hands_(world),
      nav_(eyes_, hands_),
      hunter_(eyes_, hands_, nav_),
      carer_(eyes_, hands_),
      screens_(eyes_, hands_, NameFor(seed)),
      tactics_(eyes_, hands_, nav_, hunter_, carer_) {}

// A panel name containing a dot is already a full target; the others are looked up under
// QuestManager. The first one shown wins, so the order of the list decides when several are up.
std::string Bot::screen() const {
    std::string s = world_.sceneName();
    for (const char* p : kPanels)
        if (eyes_.Shown(std::strchr(p, '.') ? std::string(p) : std::string("QuestManager.") + p))
            return s + " / " + p;
    return s;
}

// Subtracts the totals kept at the previous call, then makes the current totals the new baseline.
// Asking twice in a row therefore reports zeros the second time.
std::string Bot::UsesSinceLastAsked() {
    const RowTactics::Uses& u = tactics_.uses();
    const std::string line = "clan calls " + std::to_string(u.clan - usesBefore_.clan) + ", pet calls " +
                             std::to_string(u.pet - usesBefore_.pet) + ", magic " +
                             std::to_string(u.magic - usesBefore_.magic) + ", super attacks " +
                             std::to_string(u.super - usesBefore_.super) + ", videos " +
                             std::to_string(screens_.videosAsked() - videosBefore_);
    usesBefore_ = u;
    videosBefore_ = screens_.videosAsked();
    return line;
}

// Progress is noticed only when Look runs, so this can lag a real change by a few frames.
double Bot::idleFor() const {
    return eyes_.now() - progressAt_;
}

// Joins the watched values into one string and compares it with the last one. Any difference
// restarts the idle clock, including a value going down or a panel opening or closing.
void Bot::Look() {
    const bool inLevel = eyes_.Object("QuestManager") != nullptr;
    row_ = inLevel ? eyes_.Read("QuestManager.currentQuest") : "";
    completed_ = inLevel && eyes_.Read("QuestManager.isCompleted") == "true";
    // Progress is anything a player would see move: experience, level, kills, marks, the scene.
    std::string now = world_.sceneName() + "|" + row_;
    if (inLevel)
        now += "|" + eyes_.Read("QuestManager.status.exp") + "|" + eyes_.Read("QuestManager.status.level") +
               "|" + eyes_.Read("QuestManager.enemyDead") + "|" + eyes_.Read("QuestManager.checkPoints") +
               "|" + eyes_.Read("QuestManager.EatCount") + "|" + screen();
    // The time moves only on a change, which is what lets idleFor grow while the bot is stuck.
    if (now != progress_) {
        progress_ = now;
        progressAt_ = eyes_.now();
    }
}

void Bot::Trace() {
    // At most one line every five seconds, measured on the eyes' clock.
    if (!trace_ || eyes_.now() < traceAt_) return;
    traceAt_ = eyes_.now() + 5;
    char line[512];
    const GameObject* prey = hunter_.prey();
    const GameObject* p = eyes_.Player();
    // Without a player the position prints as zeros and the action as a dash.
    const Vec3 at = p ? p->transform().position() : Vec3(0);
    // The strings returned by Read are temporaries that live until this whole call ends, so their
    // c_str pointers hold for the formatting. A line too long for the buffer is cut.
    std::snprintf(
        line, sizeof line,
        "bot [%6.1f s] row %s (%s kills %s marks) lvl %s exp %s/%s hp %s at (%.1f, %.1f) %s: %s (prey %s "
        "%.1f m)",
        eyes_.now(), row_.c_str(), eyes_.Read("QuestManager.enemyDead").c_str(),
        eyes_.Read("QuestManager.checkPoints").c_str(), eyes_.Read("QuestManager.status.level").c_str(),
        eyes_.Read("QuestManager.status.exp").c_str(), eyes_.Read("QuestManager.status.maxExp").c_str(),
        eyes_.Read("QuestManager.status.health").c_str(), at.x, at.z, screen().c_str(),
        p ? tactics_.doing().c_str() : "-", prey ? prey->name.c_str() : "-", hunter_.distance());
    out_ << line << "\n";
}

void Bot::BeforeFrame() {
    hands_.BeforeFrame();
    // The stored count starts at -1, so the first frame also takes this path when the world's
    // count is zero or more. The helpers are reset before any of them acts in the new scene.
    if (world_.sceneLoadCount() != sceneLoads_) {
        sceneLoads_ = world_.sceneLoadCount();
        screens_.SceneChanged();
        tactics_.SceneChanged();
        nav_.Reset();
        hunter_.Reset();
        carer_.Reset();
        hands_.Release();
    }
    // Looks on frames 0, 6, 12 and so on; row_ and completed_ keep their values in between.
    if (frame_++ % kLookEvery == 0) Look();
    Trace();
    // Screens come before play: once the handler has taken the frame, the tactics are stopped and
    // get no turn.
    if (screens_.Handle()) {
        tactics_.Stop();
        return;
    }
    // Null both outside a level and while no object carries the player tag, so the branch below
    // covers both cases.
    GameObject* player = eyes_.Object("QuestManager") ? eyes_.Player() : nullptr;
    if (!player) {
        // Play is held: by the care screen or the super attack's choosing, both its own to go on with.
        if (carer_.open())
            carer_.Care();
        else if (!tactics_.WhileHeld())
            tactics_.Stop();
        return;
    }
    tactics_.Play(*player);
}

void Bot::Release() {
    hands_.Release();
}

}  // namespace aq
