#include "content/CollectionsScreen.h"

#include <iterator>
#include <string>

#include "core/Widgets.h"
#include "frontend/Ad.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "survival/collectionsController.h"

namespace aq {
namespace {

struct Pack {
    const char* title;
    // The saved key of its unlocked flag, and so what it gives: a coat's key is the shop's own
    // ownership flag, "Unlock" the one that opens the city world.
    const char* id;
    int ads;
};
// The last pack stands for the whole collection and unlocks the others with it.
const Pack kPacks[] = {
    {"Leopard coat", "Leopard", 2},
    {"The city world", "Unlock", 3},
    {"Snow tiger coat", "SnowTiger", 4},
    {"Royal coat + all", "RoyalTiger", 6},
};

}  // namespace

GameObject& CollectionsScreen::Build(GameObject& parent) {
    GameObject& panel =
        UIFactory::Panel(parent, "CollectionsPanel", UIPlace::At({0.5f, 0.5f}, {0, 0}, {1100, 680}),
                         {0.05f, 0.08f, 0.05f, 0.92f});
    UIFactory::CreateText(panel, "Title", "Collections", UIPlace::At({0.5f, 0}, {0, 20}, {600, 70}), 48);
    auto& controller = panel.AddComponent<collectionsController>();
    for (size_t i = 0; i < std::size(kPacks); ++i) {
        const float y = 120.0f + 120.0f * static_cast<float>(i);
        GameObject& row = UIFactory::Panel(panel, "Pack" + std::to_string(i),
                                           UIPlace::At({0.5f, 0}, {0, y}, {1020, 100}), {0, 0, 0, 0.35f});
        UIFactory::CreateText(row, "Name", kPacks[i].title, UIPlace::At({0, 0.5f}, {20, 0}, {340, 80}), 34,
                              TextAnchor::MiddleLeft);
        Text& info =
            UIFactory::CreateText(row, "Info", "", UIPlace::At({0.5f, 0.5f}, {40, 0}, {420, 80}), 28);
        Button& watch =
            UIFactory::CreateButton(row, "WatchButton", "Watch", UIPlace::At({1, 0.5f}, {20, 0}, {200, 80}),
                                    &panel, "collectionsController.watchAnAd", static_cast<int>(i));
        // A button that shows a rewarded video takes the banner away first.
        watch.gameObject().AddComponent<Ad>().argu = AdService::kRewardedPlacement;
        controller.Collection[i] = {kPacks[i].id, kPacks[i].ads, &info, &watch};
    }
    Button& back =
        UIFactory::CreateButton(panel, "BackButton", "Back", UIPlace::At({0.5f, 1}, {0, 20}, {240, 80}));
    back.AddListener([p = Ref<GameObject>(panel)] { Widgets::Show(p, false); });
    panel.SetActive(false);
    return panel;
}

void CollectionsScreen::OpenWith(Button& button, GameObject& panel, GameObject* behind) {
    const Ref<GameObject> under(behind);
    button.AddListener([p = Ref<GameObject>(panel), under] {
        Widgets::Show(p, true);
        Widgets::Show(under, false);
    });
    if (!behind) return;
    for (Transform* t : panel.transform().children())
        if (auto* back = t->gameObject().GetComponent<Button>(); back && t->gameObject().name == "BackButton")
            back->AddListener([under] { Widgets::Show(under, true); });
}

}  // namespace aq
