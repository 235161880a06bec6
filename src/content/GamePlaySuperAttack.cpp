// The super attack on the player's animal: its button with the attacks left among the play
// buttons, the pick hint with its cancel control and the launch button (shown while play is held,
// so outside the play buttons), the offer of one more for a video, the cast aura and the burst.
#include "combat/HitOnpoint.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIRect.h"
#include "status/DestroyObjectC.h"

namespace aq {
namespace {

// A golden burst around the player that ends itself.
const Prefab* Burst() {
    // The static local registers the prefab on the first call only; later calls return the same
    // pointer, and the lambda describes how the root object is put together.
    static const Prefab* burst = Prefab::Register("SuperAttackBurst", [](GameObject& root) {
        Visual& v = level::Look(root, MeshKind::Sphere, {1, 0.8f, 0.25f, 0.45f});
        v.size = {9, 3, 9};
        v.center = {0, 1, 0};
        v.unlit = true;
        root.AddComponent<DestroyObjectC>().duration = 2.5f;
    });
    return burst;
}

}  // namespace

// Needs the player, gameButtons, canvas and popUpCanvas already set in the build, since each is
// dereferenced without a check. HitOnpoint is added first because every later piece is handed to
// it through a field. The buttons reach it by text, the player object plus "HitOnpoint.Method", so
// renaming a method there means changing the string here too; the compiler won't notice a
// mismatch.
void BuildSuperAttack(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& player = *b.player;
    auto& hp = player.AddComponent<HitOnpoint>();
    hp.SpecialAttackPrefab = Burst();

    // A child of the player, so the glow moves along with the animal.
    GameObject& aura = level::Make(w, "SuperAura", &player, false);
    Visual& glow = level::Look(aura, MeshKind::Sphere, {1, 0.9f, 0.4f, 0.35f});
    glow.size = {2.4f, 2.6f, 2.4f};
    glow.center = {0, 1, 0};
    glow.unlit = true;
    hp.CastEffect = &aura;

    Button& superBtn =
        UIFactory::CreateButton(*b.gameButtons, "SuperAttackButton", "Super",
                                UIPlace::At({1, 1}, {500, 560}, {150, 90}), &player, "HitOnpoint.GetTargets");
    superBtn.GetComponent<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
    // The count is a child of the button, so it hides and shows together with it.
    hp.AttackLeftText = &UIFactory::CreateText(superBtn.gameObject(), "SuperAttackLeft", "1",
                                               UIPlace::At({1, 0}, {6, 4}, {50, 40}), 28);

    GameObject& select = UIFactory::Panel(*b.canvas, "SuperAttackSelect", UIPlace::Fill());
    UIFactory::CreateText(select, "Hint", "Touch up to four marked animals",
                          UIPlace::At({0.5f, 0}, {0, 230}, {1000, 70}), 44, TextAnchor::MiddleCenter,
                          {1, 0.9f, 0.3f, 1});
    UIFactory::CreateButton(select, "CancelButton", "Cancel", UIPlace::At({0, 1}, {40, 40}, {220, 100}),
                            &player, "HitOnpoint.CancelAttack");
    select.SetActive(false);
    hp.SelectPanel = &select;
    // Parented to the canvas and not to the select panel, so hiding that panel leaves this button
    // as it is. Each has its own field and its own SetActive, and both start hidden.
    Button& strike = UIFactory::CreateButton(*b.canvas, "SuperAttackLaunch", "Strike!",
                                             UIPlace::At({1, 1}, {40, 40}, {260, 120}), &player,
                                             "HitOnpoint.BeginSuperAttack");
    strike.GetComponent<Image>()->color = {0.9f, 0.3f, 0.15f, 1};
    strike.gameObject().SetActive(false);
    hp.attackBtn = &strike;

    GameObject& offer =
        UIFactory::Panel(*b.popUpCanvas, "SuperAttackOfferPanel",
                         UIPlace::At({0.5f, 0.5f}, {0, 0}, {820, 420}), {0.05f, 0.08f, 0.1f, 0.9f});
    UIFactory::CreateText(offer, "Offer", "No super attack left. Watch a video for one more?",
                          UIPlace::At({0.5f, 0}, {0, 60}, {760, 140}), 40);
    // The two buttons share an anchor and sit at -170 and 170. Being 340 apart and 280 wide, they
    // leave a gap of 60; a width above 340 would make them overlap.
    UIFactory::CreateButton(offer, "WatchButton", "Video", UIPlace::At({0.5f, 1}, {-170, 50}, {280, 100}),
                            &player, "HitOnpoint.WatchVideoForAttack");
    UIFactory::CreateButton(offer, "CloseButton", "No thanks", UIPlace::At({0.5f, 1}, {170, 50}, {280, 100}),
                            &player, "HitOnpoint.CloseOffer");
    offer.SetActive(false);
    hp.WatchVideoMsg = &offer;
}

}  // namespace aq
