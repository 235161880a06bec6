#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class AudioSource;
class Button;
class GameObject;
class Text;
class gameStartPoint;

// The main menu: starts play in a chosen mode, world and character, edits the player's name,
// toggles sound and offers the exit, rate and bonus panels.
class MainMenu : public Behaviour {
    AQ_CLASS(MainMenu, Behaviour)
  public:
    // The first menu created while none is alive; a second one leaves the run's state alone.
    static inline Ref<MainMenu> instance;

    static constexpr float kPlayDelay = 2;

    Ref<GameObject> MainPanel, Rate, chooseGame, MsgPnl, Exit, ChoosePlayerPnl, getBonusPnl, NamePnl;
    Ref<Text> PlayerName;
    Ref<Text> PlayerNameInApp;
    Ref<Text> ScoreText;
    Ref<Button> volumeBtn;
    // Sprite 0 while the sound is off, 1 while it is on.
    std::vector<std::string> volImg{"SoundOff", "SoundOn"};
    Ref<AudioSource> sound;
    Ref<gameStartPoint> start;
    // Set in the scene, not used by the code.
    Ref<GameObject> Player2Btn, Player3Btn, playerImage, SelectGameBtn;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void ExitWindow();
    void Exityes();
    void ExitNo();
    void play();
    void playTheGame();
    void rateUrl();
    void moregames();
    void RateNow();
    void Ratelater();
    void triggerAudio();
    void YesToBonus();
    void NoToBonus();
    void ExitPnl();
    void ChoosePlayerAndPlay(int x);
    void PlayGame();
    void PlayFreeMode();
    void PlayInCity(bool Go);
    void playDemo();
    void ChangeName();
    void SaveName();
    void getReward();

  private:
    Routine PlayLater();
};

}  // namespace aq
