// The four level-choice scenes: one button per quest row, opened by the furthest row reached and
// locked beyond it with the level the row starts at. The worlds differ in their title and colours;
// the city's is reached from the main menu only once it is unlocked.
#include <optional>
#include <string>

#include "content/QuestTable.h"
#include "frontend/InterfaceSounds.h"
#include "frontend/LevelSelection.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace aq {

namespace {

// What differs between the selection scenes. The scene field is the key the builder is registered
// under, so it has to match the name used to load that scene.
struct WorldLook {
    const char* scene;
    const char* title;
    Color sky;
    Color buttons;
};

// These entries have static storage because the registered builders hold references to them and
// run long after the registration loop is over.
constexpr WorldLook kWorlds[] = {
    {"LevelSelection", "Jungle quests", {0.12f, 0.3f, 0.16f, 1}, {0.3f, 0.65f, 0.3f, 1}},
    {"StuntsSelection", "Stunt quests", {0.3f, 0.18f, 0.1f, 1}, {0.85f, 0.5f, 0.2f, 1}},
    {"JungleLevelSelection", "The jungle", {0.1f, 0.26f, 0.2f, 1}, {0.25f, 0.6f, 0.45f, 1}},
    {"CityLevelSelection", "The city", {0.16f, 0.18f, 0.26f, 1}, {0.45f, 0.55f, 0.8f, 1}},
};

// The LevelSelection component sits on the panel, and Home as well as the quest buttons send it
// their messages by method name.
void Build(World& w, const WorldLook& look) {
    InterfaceSounds::AddTo(w);
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>();
    w.CreateObject("Environment").AddComponent<RenderSettings>().skyColor = look.sky;
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();
    GameObject& panel = UIFactory::Panel(canvas, "Levels", UIPlace::Fill());
    auto& choice = panel.AddComponent<LevelSelection>();
    UIFactory::CreateText(panel, "Title", look.title, UIPlace::At({0.5f, 0}, {0, 30}, {1200, 110}), 80);
    UIFactory::CreateButton(panel, "HomeBtn", "Home", UIPlace::At({0, 0}, {30, 30}, {220, 90}), &panel,
                            "LevelSelection.GotoHome");

    // If no table loads, rows is 0 and the scene still comes up with its title and Home button,
    // just without quest buttons.
    std::optional<QuestTable> table = QuestTable::LoadForLevel(w);
    const int rows = table ? static_cast<int>(table->rows.size()) : 0;
    constexpr int kPerLine = 8;
    for (int i = 0; i < rows; ++i) {
        const float x = 60 + 228.0f * static_cast<float>(i % kPerLine);
        const float y = 180 + 150.0f * static_cast<float>(i / kPerLine);
        // Name and label count from 1 but the argument is the row index, so "Quest 1" sends 0.
        Button& b = UIFactory::CreateButton(
            panel, "Level" + std::to_string(i + 1), "Quest " + std::to_string(i + 1),
            UIPlace::At({0, 0}, {x, y}, {212, 130}), &panel, "LevelSelection.OpenLevel", Value(i));
        b.normalColor = look.buttons;
        b.GetComponent<Text>()->fontSize = 30;
        // Both lists grow together, so one index means the same row in each and equals the
        // button's argument.
        choice.LevelButtons.emplace_back(b);
        choice.unlockLevels.push_back(table->rows[static_cast<size_t>(i)].SetAfterLevel);
    }
    Text& locked = UIFactory::CreateText(panel, "LockedMsg", "Finish the open quests first.",
                                         UIPlace::At({0.5f, 1}, {0, 40}, {1200, 80}), 44,
                                         TextAnchor::MiddleCenter, {1, 0.85f, 0.4f, 1});
    locked.gameObject().SetActive(false);
    choice.lockedMsg = &locked.gameObject();
}

const bool registered = [] {
    for (const WorldLook& look : kWorlds)
        Scenes::Register(look.scene, [&look](World& w) { Build(w, look); });
    return true;
}();

}  // namespace
}  // namespace aq
