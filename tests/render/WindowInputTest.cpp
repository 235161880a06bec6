/*
 * Feeds hand-made SDL events to a GameWindow and checks what comes out in the World's virtual
 * input, its interface and its services. The fixture lays the window out at 1920x1080 and has a
 * helper for each common kind of event, which passes it straight to HandleEvent. Keys, buttons and
 * touches are then read after the world's next Step, so those tests go event, Frame, expectation,
 * and edges such as a press and its release get a frame each. The video, the focus flag and the
 * pads' visibility change inside HandleEvent itself and need no step. The key name table is
 * checked alone, without window or world.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "content/Sandbox.h"
#include "content/SandboxCounter.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIRect.h"
#include "render/GameWindow.h"
#include "render/SdlKeyNames.h"

namespace aq {
namespace {

TEST(SdlKeyNames, MovementLettersSteerAndJIsTheComboKey) {
    // Letters and arrows keep separate names: W gives "Up" while the up arrow gives "UpArrow". The
    // back key shares "Escape" with the Escape key, and a key with no name gives an empty string.
    const std::pair<SDL_Keycode, const char*> table[] = {{SDLK_w, "Up"},
                                                         {SDLK_a, "Left"},
                                                         {SDLK_s, "Down"},
                                                         {SDLK_d, "Right"},
                                                         {SDLK_j, "A"},
                                                         {SDLK_e, "E"},
                                                         {SDLK_m, "M"},
                                                         {SDLK_p, "P"},
                                                         {SDLK_r, "R"},
                                                         {SDLK_1, "1"},
                                                         {SDLK_2, "2"},
                                                         {SDLK_3, "3"},
                                                         {SDLK_SPACE, "Space"},
                                                         {SDLK_ESCAPE, "Escape"},
                                                         {SDLK_AC_BACK, "Escape"},
                                                         {SDLK_UP, "UpArrow"},
                                                         {SDLK_LEFT, "LeftArrow"},
                                                         {SDLK_q, "Q"},
                                                         {SDLK_k, "K"},
                                                         {SDLK_LCTRL, "Left Ctrl"},
                                                         {SDLK_UNKNOWN, ""}};
    for (const auto& [key, name] : table)
        EXPECT_EQ(SdlKeyNames::Name(key), name) << key;
}

// The window's event handling, fed synthetic events with no window open.
class WindowInput : public ::testing::Test {
  protected:
    // The object tagged Player has to be there, since the stick and pads take no presses without
    // an active one. The layout size matters as much: positions in the tests are pixels of a
    // 1920x1080 screen.
    void SetUp() override {
        services_ = Services::InMemory(world_.log);
        world_.setServices(services_.get());
        world_.CreateObject("Player").setTag("Player");
        window_.Layout(1920, 1080);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        window_.HandleEvent(e, world_);
    }
    void Mouse(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        window_.HandleEvent(e, world_);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        window_.HandleEvent(e, world_);
    }
    // One step of a sixtieth of a second. Down and up answers are read right after the step that
    // follows their event, so a test that wants both edges calls this between them.
    void Frame() { world_.Step(1.0f / 60.0f); }
    Input& input() { return world_.input(); }

    // Declared before services_, so the log handed to the services is destroyed after them.
    World world_;
    std::unique_ptr<Services> services_;
    GameWindow window_;
};

TEST_F(WindowInput, KeysReachTheVirtualInputByTheirGameNames) {
    Key(SDLK_j, true);
    // The A on the keyboard steers left, while the game's "A" comes from J. Pressing both at once
    // shows that the two do not get mixed up.
    Key(SDLK_a, true);
    Frame();
    EXPECT_TRUE(input().GetKeyDown("A"));
    EXPECT_LT(input().GetAxisRaw("Horizontal"), 0);
    Key(SDLK_j, false);
    Key(SDLK_a, false);
    Frame();
    EXPECT_TRUE(input().GetKeyUp("A"));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0);
}

TEST_F(WindowInput, RightMouseLooksKIsFire2AndAClickIsAPointerAndATouch) {
    // Pressed alone first, so that a Fire2 in this frame could only have come from the mouse.
    // SDL's right button is button 1 in the virtual input, and the left one is button 0.
    Mouse(SDL_BUTTON_RIGHT, true, 900, 500);
    Frame();
    EXPECT_TRUE(input().GetMouseButtonDown(1));
    EXPECT_FALSE(input().GetButtonDown("Fire2")) << "looking around never casts the skill";
    // The middle of the screen lies clear of the stick and pads, so the press goes through to the
    // game, both as mouse button 0 and as a touch.
    Mouse(SDL_BUTTON_LEFT, true, 960, 540);
    Key(SDLK_k, true);
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Fire2"));
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().mousePosition(), Vec2(960, 540));
    // The left button is still down, so the motion drags the touch that began at (960, 540) and
    // its phase goes from Began to Moved.
    Motion(1000, 560);
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    Key(SDLK_k, false);
    Frame();
    EXPECT_TRUE(input().GetButtonUp("Fire2"));
    // Held since the first frame: neither the left click nor K coming and going has let the right
    // button go.
    EXPECT_TRUE(input().GetMouseButton(1));
    Mouse(SDL_BUTTON_LEFT, false, 1000, 560);
    Mouse(SDL_BUTTON_RIGHT, false, 1000, 560);
    Frame();
    // A lifted touch can still be read in the frame that ends it, which is how the game sees the
    // Ended phase.
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input().GetMouseButtonUp(1));
}

// A pointer pressed on the stick belongs to it until release. Later moves steer, even outside the
// rim, and the game sees neither a touch nor mouse button 0.
TEST_F(WindowInput, TheStickTakesItsPointerAndSteers) {
    const TouchControls& controls = window_.touchControls();
    const Vec2 c = controls.stickCentre();
    const float r = controls.stickRadius();
    Mouse(SDL_BUTTON_LEFT, true, static_cast<int>(c.x), static_cast<int>(c.y));
    Motion(static_cast<int>(c.x + r * 2), static_cast<int>(c.y));  // past the rim: full right
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().GetMouseButton(0));
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1.0f);
    // Screen y grows downwards, so half a radius up is c.y - r / 2 and reads as +0.5 on Vertical.
    // The tolerance of 0.02 leaves room for the casts, which cut the position to whole pixels.
    Motion(static_cast<int>(c.x), static_cast<int>(c.y - r / 2));
    Frame();
    EXPECT_NEAR(input().GetAxis("Vertical"), 0.5f, 0.02f);
    EXPECT_NEAR(input().GetAxis("Horizontal"), 0.0f, 0.02f);
    // Letting go centres the stick wherever the pointer was, here still in the middle column.
    Mouse(SDL_BUTTON_LEFT, false, static_cast<int>(c.x), static_cast<int>(c.y));
    Frame();
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 0);

    // The attack pad holds the combo key for as long as it is pressed.
    const TouchControls::Pad& attack = controls.pads()[0];
    Mouse(SDL_BUTTON_LEFT, true, static_cast<int>(attack.centre.x), static_cast<int>(attack.centre.y));
    Frame();
    EXPECT_TRUE(input().GetKeyDown("A"));
    // No event comes before this second step, so "A" is now held by the pad alone: down in the
    // first frame, still held here, up after the release.
    Frame();
    EXPECT_TRUE(input().GetKey("A"));
    Mouse(SDL_BUTTON_LEFT, false, static_cast<int>(attack.centre.x), static_cast<int>(attack.centre.y));
    Frame();
    EXPECT_TRUE(input().GetKeyUp("A"));
}

// A game button lying under a pad wins the press. The button is 80 units square and starts 40 left
// of and above the pad's centre, so a press on that centre hits both.
TEST_F(WindowInput, AGameButtonUnderAPadStaysPressable) {
    const TouchControls::Pad& attack = window_.touchControls().pads()[0];
    Canvas& canvas = UIFactory::CreateCanvas(world_, "Hud");
    // The reference canvas is the screen at 1920x1080: canvas units are pixels here.
    Button& magic = UIFactory::CreateButton(canvas.gameObject(), "Magic", "",
                                            UIPlace::At({0, 0}, attack.centre - Vec2(40), {80, 80}));
    int clicks = 0;
    magic.AddListener([&] { ++clicks; });
    Frame();
    Mouse(SDL_BUTTON_LEFT, true, static_cast<int>(attack.centre.x), static_cast<int>(attack.centre.y));
    Frame();
    Mouse(SDL_BUTTON_LEFT, false, static_cast<int>(attack.centre.x), static_cast<int>(attack.centre.y));
    Frame();
    EXPECT_EQ(clicks, 1);
    // The release is checked as well: had the pad taken the press, "A" would show an up edge in
    // this frame.
    EXPECT_FALSE(input().GetKey("A"));
    EXPECT_FALSE(input().GetKeyUp("A"));
}

TEST_F(WindowInput, ControlsStayOutOfTheWayWithoutAPlayerOrWhileAScreenHoldsPlay) {
    const Vec2 c = window_.touchControls().stickCentre();
    GameObject* player = world_.FindWithTag("Player");
    // Each round breaks just one condition. The first has the player inactive with playControls
    // true, the second has the player active with playControls false, and either is enough to keep
    // the stick from taking the press.
    for (bool withPlayer : {false, true}) {
        player->SetActive(withPlayer);
        input().playControls = !withPlayer;
        Mouse(SDL_BUTTON_LEFT, true, static_cast<int>(c.x), static_cast<int>(c.y));
        Frame();
        EXPECT_EQ(input().touchCount(), 1) << "the press reached the game, not the stick";
        Mouse(SDL_BUTTON_LEFT, false, static_cast<int>(c.x), static_cast<int>(c.y));
        Frame();
        // The step before carries the touch's end. One more lets it pass, so the next round counts
        // only its own touch.
        Frame();
    }
}

TEST_F(WindowInput, AVideoOnScreenTakesEveryPressAndItsCloseControlEndsIt) {
    AdService& ads = services_->ads();
    // With the Manual outcome the video stays up until something closes it, so it is still showing
    // after the step below.
    ads.SetOutcome(AdOutcome::Manual);
    ASSERT_TRUE(ads.ShowRewardedVideo(AdService::kRewardedPlacement));
    Mouse(SDL_BUTTON_LEFT, true, 960, 540);
    Mouse(SDL_BUTTON_LEFT, false, 960, 540);
    Key(SDLK_j, true);
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().GetKey("A"));
    EXPECT_TRUE(ads.IsVideoShowing());

    // The close control sits in the top right corner (1920x1080 layout).
    Mouse(SDL_BUTTON_LEFT, true, 1920 - 95, 95);
    // No step is needed, as the press itself closes the video inside HandleEvent. Closing it this
    // way counts as closed but not as completed.
    EXPECT_FALSE(ads.IsVideoShowing());
    EXPECT_EQ(ads.videosClosed(), 1);
    EXPECT_EQ(ads.videosCompleted(), 0);
}

TEST_F(WindowInput, FocusLostAndRegainedReachTheInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Key(SDLK_w, true);
    window_.HandleEvent(e, world_);
    Frame();
    EXPECT_FALSE(input().focused);
    EXPECT_FALSE(input().GetKey("W"));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window_.HandleEvent(e, world_);
    // Read without a step, because HandleEvent sets the flag at once.
    EXPECT_TRUE(input().focused);
}

TEST_F(WindowInput, TheFirstTouchBringsThePadsOut) {
    window_.touchControls().visible = false;  // a desktop without a touch screen
    const Vec2 c = window_.touchControls().stickCentre();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window from 0 to 1, so the stick's pixel
    // position is divided by the layout size.
    e.tfinger.x = c.x / 1920;
    e.tfinger.y = c.y / 1080;
    window_.HandleEvent(e, world_);
    EXPECT_TRUE(window_.touchControls().visible);
}

TEST_F(WindowInput, EscapeClosesAVideoInsteadOfReachingTheGame) {
    AdService& ads = services_->ads();
    ads.SetOutcome(AdOutcome::Manual);
    ASSERT_TRUE(ads.ShowRewardedVideo(AdService::kRewardedPlacement));
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_FALSE(ads.IsVideoShowing());
    // The key that closed the video is used up by it. Otherwise the game would act on the same
    // press as well.
    EXPECT_FALSE(input().GetKeyDown("Escape"));
}

// A click on the Sandbox's button reaches its binding through the virtual input and the
// interface's hit test, and the panel's text follows.
TEST_F(WindowInput, AClickOnAnInterfaceButtonCallsItsBinding) {
    ASSERT_TRUE(world_.LoadSceneNow(sandbox::kSceneName));
    Frame();
    const Button* button = world_.Find("Canvas/Panel/Button")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The rectangle is asked for at the size the window was laid out with, so its centre can be
    // used directly as a mouse position.
    const Vec2 at = button->GetComponent<UIRect>()->ScreenRect(Vec2(1920, 1080)).center();
    Mouse(SDL_BUTTON_LEFT, true, static_cast<int>(at.x), static_cast<int>(at.y));
    Frame();
    Mouse(SDL_BUTTON_LEFT, false, static_cast<int>(at.x), static_cast<int>(at.y));
    Frame();
    // Count and label are both read after the release's step with no further one, so the text has
    // to have caught up with the count by then.
    EXPECT_EQ(world_.FindObjectOfType<SandboxCounter>()->count, 1);
    EXPECT_EQ(world_.Find("Canvas/Panel/Label")->GetComponent<Text>()->text, "Count: 1");
}

}  // namespace
}  // namespace aq
