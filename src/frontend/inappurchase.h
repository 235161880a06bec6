/*
 * Holds the state and the button handlers of the customisation screen. An index picks the
 * character in playerData, and textureNo and HatNo index that character's own lists. The handlers
 * are public because they are registered by name, while the routines and the video subscription
 * stay private.
 */
#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "frontend/playerSetting.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/services/Broadcast.h"

namespace aq {

class Animator;
class Button;
class GameObject;
class Text;

// The customisation screen: the player's animal on a turntable, body textures bought with coins,
// free hats, coins for a watched video, and the way on to a mode, world and level.
class inappurchase : public Behaviour, public StaticInstance<inappurchase> {
    AQ_CLASS(inappurchase, Behaviour)
  public:
    static constexpr int kCharacters = 3;
    static constexpr float kTextureChangeDelay = 0.4f;
    static constexpr float kTextureSettle = 0.1f;
    static constexpr float kMessageSeconds = 4;

    // Starts with kCharacters entries, but the code goes by the vector's real size, so another
    // length works too.
    std::vector<playerSetting> playerData = std::vector<playerSetting>(kCharacters);

    Ref<GameObject> buyy, playbtn, BuyPnl, ExitPnl, ChooseGamePnl, watchVideoPanel, popUpMsg;
    Ref<Animator> PlatefomAnimator;
    Ref<Text> scoretxt;
    Ref<Text> Playerprice;

    int p = 0;
    int textureNo = 0;
    int HatNo = 0;
    // True after a hat was chosen, false after a skin; it tells openbuyy and buy whether to use
    // HatNo or textureNo.
    bool Hatselected = false;
    bool ArmorSelected = false;
    int scorecount = 0;
    // Set when a video is asked for and cleared when a reward is paid.
    bool ad = false;
    bool temp = false;

    Ref<Button> volumeBtn;
    // The order matters: SoundSetting::ShowState takes index 0 for silence and 1 for sound.
    std::vector<std::string> volImg{"SoundOff", "SoundOn"};
    // Set in the scene, not used by the code.
    Ref<GameObject> camPos;
    int ArmorNo = 0;
    int setTexture = 0;
    Ref<GameObject> StartFirstBuy;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ExitWindow();
    void Exityes();
    void ChooseTexture(int x);
    void ChooseHat(int x);
    void openbuyy();
    void buy();
    void openBuyPnl();
    void BuyLater();
    void close();
    void ifVideoNotWatched();
    void getCoins();
    void watchVideo();
    void ifVideoWatched();
    void NowatchVideo();
    void HideBanner();
    void triggerAudio();
    void moregames();
    void play();
    void GotoHome();
    void ChooseGame();
    void GoToFreeMode(bool FreeMode);
    void chooseWorld(int x);
    void GoToLevelSelection();
    void msgController();

  private:
    Routine ChangeTexture(int x);
    Routine ShowMessage();
    playerSetting* character();
    void RefreshBalance();

    // Differs from kNoSubscription only while subscribed, which is how OnDisable knows whether
    // there is anything to undo.
    SubscriptionToken videoToken_ = kNoSubscription;
};

}  // namespace aq
