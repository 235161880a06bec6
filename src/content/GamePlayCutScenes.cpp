// The cut-scenes before the quests that open a chapter: the family (row 0), the cub (row 5), the
// clan (row 11) and the race (row 18). Each is a small set of animals at the row's start point
// with its own camera circling them, shown while the dialogue is typed.
#include <string>
#include <vector>

#include "content/AnimalLooks.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/QuestTable.h"
#include "frontend/RotateCameraAround.h"
#include "frontend/RotateObjectC.h"
#include "frontend/SoundBank.h"
#include "frontend/UpDownObjectC.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

// Builds one hidden set of animals, with its own camera, for each entry of a fixed table and hands
// the results to the quest manager. An entry's quest number picks the row of the quest table whose
// start point and yaw place the set. The animals, the camera and its focus hang under one root, so
// their offsets are local to that row. The finished roots and their dialogue lines are gathered
// into records, which a queued callback assigns to the manager later.
struct Actor {
    const char* name;
    const char* look;  // an animal of AnimalLooks
    Vec3 at;           // in the set's frame: x right, z ahead of the row's start
    // Degrees on top of the row's own yaw: 180 turns an actor back towards the row's start, the
    // side where the camera begins.
    float yaw;
    float scale = 1;
    bool hops = false;
};

struct CutSceneSet {
    // Serves both as the index into the quest table's rows and as the record's UseInLevel.
    int quest;
    const char* name;
    std::vector<Actor> actors;
    bool circling;  // the actors walk round in a ring
    std::vector<std::string> lines;
};

const CutSceneSet kSets[] = {
    {0,
     "FamilyCutScene",
     {{"Mother", "Lioness", {-1.6f, 0, 4}, 160},
      {"Father", "Lion", {1.8f, 0, 4.5f}, 200, 1.15f},
      {"Young", "LionCub", {0, 0, 2.5f}, 180, 1.2f, true}},
     false,
     {"Mother: Wake up, little one. The jungle is awake already.",
      "Father: Today you learn to follow a trail.",
      "Mother: Find the three glowing paw marks, and stay close."}},
    {5,
     "CubCutScene",
     {{"Mate", "Lioness", {-1.5f, 0, 4}, 170}, {"NewCub", "LionCub", {0.6f, 0, 2.8f}, 200, 0.8f, true}},
     false,
     {"Your cub is born! It is small, and always hungry.", "Hunt three animals, then bring it food.",
      "Open Care to feed it, play with it and wash it."}},
    {11,
     "ClanCutScene",
     {{"Elder", "Lion", {0, 0, 5}, 180, 1.2f},
      {"Hunter1", "Lioness", {2.5f, 0, 0}, 0},
      {"Hunter2", "Lioness", {-2.5f, 0, 0}, 180},
      {"Hunter3", "Lioness", {0, 0, 2.5f}, 90}},
     true,
     {"Elder: You have grown strong. The clan will follow you now.",
      "Elder: Call us with the Clan button and we hunt together.", "Five animals. Go!"}},
    {18,
     "RaceCutScene",
     {{"Cheetah", "Cheetah", {1.5f, 0, 4}, 200, 1, true}, {"Rival", "Lion", {-1.5f, 0, 4}, 160}},
     false,
     {"Cheetah: They say you are fast. Nobody is faster than me.",
      "Cheetah: Race me to the great tree. If I get there first, you lose.", "Cheetah: Ready... go!"}},
};

GameObject& Set(World& w, const CutSceneSet& set, const QuestTableRow& row) {
    GameObject& root = level::Place(w, set.name, "Untagged", row.start);
    root.transform().setEulerAngles({0, row.yaw, 0});
    GameObject& cast = level::Make(w, "Cast", &root);
    if (set.circling) {
        // The ring turns about this point, 4 ahead of the start, because the actors are children
        // of the object that rotates.
        cast.transform().setLocalPosition({0, 0, 4});
        cast.AddComponent<RotateObjectC>().rotateY = 25;
    }
    for (const Actor& a : set.actors) {
        GameObject& o = level::Make(w, a.name, &cast);
        // Ring positions are shifted to be relative to the pivot: the Elder's z of 5 becomes 2.5
        // from the pivot, so it begins 6.5 ahead of the start.
        o.transform().setLocalPosition(set.circling ? a.at - Vec3(0, 0, 2.5f) : a.at);
        o.transform().setLocalEulerAngles({0, a.yaw, 0});
        o.transform().setLocalScale(Vec3(a.scale));
        AnimalLooks::Dress(o, a.look);
        if (a.hops) {
            auto& hop = o.AddComponent<UpDownObjectC>();
            hop.moveY = 1.2f;
            hop.duration = 0.25f;
        }
    }
    GameObject& focus = level::Make(w, "Focus", &root);
    focus.transform().setLocalPosition({0, 0.8f, 3.5f});
    GameObject& cam = level::Make(w, "CutSceneCamera", &root);
    // Starts 7 behind the focus and 1.6 above it.
    cam.transform().setLocalPosition({0, 2.4f, -3.5f});
    cam.AddComponent<Camera>();
    auto& orbit = root.AddComponent<RotateCameraAround>();
    orbit.cam = &cam;
    orbit.ObjectLookAt = focus.transform();
    orbit.speed = 8;
    // The set opens with its first animal's call.
    auto& voice = root.AddComponent<AudioSource>();
    // Every set needs at least one actor, since front() on an empty list is undefined.
    voice.clip = SoundBank::Get(SoundBank::CallOf(set.actors.front().look));
    voice.volume = 0.8f;
    // Kept inactive, so building the level does not start the scene.
    root.SetActive(false);
    return root;
}

}  // namespace

void BuildCutScenes(GamePlayBuild& b) {
    if (!b.table) return;
    std::vector<cutSceneManager> records;
    for (const CutSceneSet& set : kSets) {
        // A shorter table drops the later sets: with 12 rows, quest 11 still gets its set and
        // quest 18 is skipped.
        if (set.quest >= static_cast<int>(b.table->rows.size())) continue;
        cutSceneManager record;
        record.UseInLevel = set.quest;
        record.Dialogues = set.lines;
        record.CutScene = &Set(b.world, set, b.table->rows[static_cast<size_t>(set.quest)]);
        records.push_back(std::move(record));
    }
    // The records are captured by value because the local list is gone once this function returns.
    // The assignment replaces whatever list the manager held.
    b.wireQuestManager.push_back([records](QuestManager& q) { q.CutScenes = records; });
}

}  // namespace aq
