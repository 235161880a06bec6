/*
 * Registers the "Loading" scene and lays it out when it is built: a text, a bar and a tip panel on
 * one canvas, and a separate Loader object whose loading component is handed pointers to the parts
 * it drives. An Animator on that same object raises the showTips event that brings up a tip.
 */
#include "frontend/InterfaceSounds.h"
#include "frontend/loading.h"
#include "platform/anim/Animator.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace aq {

namespace {

void BuildLoading(World& w) {
    InterfaceSounds::AddTo(w);
    auto& settings = w.CreateObject("Environment").AddComponent<RenderSettings>();
    settings.skyColor = Color{0.12f, 0.2f, 0.14f, 1};
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();
    UIFactory::CreateText(canvas, "LoadingText", "Loading...",
                          UIPlace::At({0.5f, 0.5f}, {0, -60}, {800, 120}), 64);
    GameObject& bar = UIFactory::Panel(canvas, "LoadingBar", UIPlace::At({0.5f, 0.5f}, {0, 40}, {900, 24}),
                                       {0, 0, 0, 0.5f});
    UIFactory::CreateImage(bar, "Fill", UIPlace::Fill(3), {0.95f, 0.75f, 0.25f, 1});
    GameObject& tips = UIFactory::Panel(canvas, "TipsPanel", UIPlace::At({0.5f, 1}, {0, 190}, {1500, 130}),
                                        {0, 0, 0, 0.35f});
    // Starts empty, because the text is chosen only once the event below fires.
    Text& tip = UIFactory::CreateText(tips, "Tip", "", UIPlace::Fill(10), 38);

    GameObject& loader = w.CreateObject("Loader");
    auto& l = loader.AddComponent<loading>();
    // Some tips quote rules set elsewhere, such as the 1000 coins and quest 10, so they have to
    // change along with those rules.
    l.Tips = {
        "Tip: eat the animals you hunt and drink at the pond to keep your meters full.",
        "Tip: every quest starts at its own level; roam and hunt to reach it.",
        "Tip: a finished video on the customisation screen gives you 1000 coins.",
        "Tip: hats are free to wear; body textures are bought with coins.",
        "Tip: your cub needs food, play and a wash. Drag items onto it.",
        "Tip: complete quest 10 to open the city world.",
    };
    l.tipsTextField = &tip;
    l.tipsPnl = &tips;
    l.LoadingBar = &bar;
    // The tip is picked by the screen's own animation, as it starts.
    auto& anim = loader.AddComponent<Animator>();
    anim.AddState("Show", 1, false);
    anim.AddStateEvent("Show", 0, "showTips");
}

// The comma operator drops the result of Register and yields true, which lets a static's
// initialiser do the registering at start-up.
const bool registered = (Scenes::Register("Loading", BuildLoading), true);

}  // namespace
}  // namespace aq
