/*
 * Drives the console with short scripts against the real sandbox scene and checks exit codes,
 * messages and the state of the world afterwards. Each test gets a new ConsoleRun, whose world,
 * in-memory services, frame loop and console are wired together before the test body starts.
 * Scripts act on the world through Run; the tests then look either at printed text or directly at
 * components, services and input. Within one test, state carries over from one Run to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "app/FrameLoop.h"
#include "content/Sandbox.h"
#include "content/SandboxCounter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Services.h"

namespace aq {
namespace {

// The sandbox scene with in-memory services, driven through the console.
class ConsoleRun : public ::testing::Test {
  protected:
    // The services are attached before the scene loads, so its components can reach the settings
    // from the start.
    ConsoleRun() {
        world.setServices(services.get());
        world.LoadSceneNow(sandbox::kSceneName);
    }
    // services is declared after world and so is destroyed first; detaching it here keeps the
    // world from holding a dead pointer while it is torn down.
    ~ConsoleRun() override { world.setServices(nullptr); }

    // Clears both streams first, so err and out describe the latest script only. The name test.aqs
    // is what appears in front of line numbers in messages.
    int Run(const std::string& script) {
        out.str("");
        err.str("");
        return console.Run(script, "test.aqs");
    }
    // The value `get` prints for a target, or the error when it cannot be read.
    std::string Get(const std::string& target) {
        const int code = Run("get " + target);
        if (code != 0) return "exit " + std::to_string(code) + ": " + err.str();
        const std::string s = out.str();
        const std::string mark = target + " = ";
        const size_t at = s.find(mark);
        // Tells a get that succeeded without printing the expected form apart from a wrong value.
        if (at == std::string::npos) return "unprinted: " + s;
        // Takes the text after the mark up to the end of that line. For Player.tag the mark is
        // "Player.tag = ", 13 characters, and the rest of the line is the value.
        return s.substr(at + mark.size(), s.find('\n', at) - at - mark.size());
    }
    SandboxCounter& counter() { return *world.FindObjectOfType<SandboxCounter>(); }

    // The order of these members matters: services, loop and console are built from the ones above
    // them, and console refers to both streams.
    World world;
    std::unique_ptr<Services> services = Services::InMemory(world.log);
    FrameLoop loop{world};
    std::ostringstream out, err;
    Console console{world, loop, out, err};
};

// The whole script is parsed before its first command runs, so a mistake on a late line leaves the
// world untouched.
TEST_F(ConsoleRun, ALineThatCannotBeParsedExitsTwoWithItsNumberBeforeAnythingRuns) {
    struct Case {
        const char* bad;
        const char* reason;
    };
    // Each row is one broken command and a fragment of the reason. They cover unknown commands,
    // missing or surplus arguments, values of the wrong kind or out of range, and malformed
    // targets.
    const Case cases[] = {
        {"bogus 1", "unknown command \"bogus\""},
        {"echo \"open", "not closed"},
        {"frames -1", "frame count"},
        {"frames", "missing frame count"},
        {"advance soon", "not a number"},
        {"key A sideways", "down, up or tap"},
        {"call SandboxCounter", "Target.Operation"},
        {"save set Level int five", "not a 32-bit whole number"},
        {"save set Level bool 1", "int, float or string"},
        {"scene Nowhere", "no scene named \"Nowhere\""},
        {"expect SandboxCounter.count ~= 3", "not a comparison"},
        {"expect active Canvas maybe", "true or false"},
        {"expect count Canvas/Panel >= 1", "@Tag, Type or @Tag:Type"},
        {"get @", "a tag name must follow"},
        {"get SandboxCounter.props[x]", "not an index"},
        {"get Counter:NoSuchClass", "no component class"},
        {"place Player near Goal", "A at B"},
        {"wallet add 99999999999", "whole number"},
        {"ad maybe", "ad takes"},
        {"get SandboxCounter.count extra", "unexpected \"extra\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        EXPECT_EQ(Run("wallet add 5\n# a comment\n\n" + std::string(c.bad) + "\n"), Console::kBadScript);
        EXPECT_NE(err.str().find("test.aqs:4: cannot parse"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
    // All rows share one wallet, so a single script that had run its first line would leave at
    // least 5 here.
    EXPECT_EQ(services->wallet().GetBalance("coins"), 0) << "the first line never ran";
}

TEST_F(ConsoleRun, TheFirstFailedExpectationExitsOneWithLineCommandAndWhatItFound) {
    EXPECT_EQ(Run("call SandboxCounter.Add 4\n"
                  "expect SandboxCounter.count == 4\n"
                  "expect SandboxCounter.count >= 10   # too high\n"
                  "call SandboxCounter.Add 100\n"),
              Console::kFailed);
    // The quoted command leaves out the trailing comment of the script line.
    EXPECT_NE(err.str().find("test.aqs:3: failed: `expect SandboxCounter.count >= 10`"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("SandboxCounter.count is \"4\""), std::string::npos) << err.str();
    EXPECT_EQ(counter().count, 4) << "nothing after the failure ran";
}

// These lines parse, and go wrong only when they meet the world. A use that the class does not
// support is a mistake in the script and gives kBadScript; an object, entry or component that is
// not there gives kFailed.
TEST_F(ConsoleRun, MistakesFoundWhileRunningExitTwoAndMissingThingsExitOne) {
    struct Case {
        const char* line;
        int code;
        const char* message;
    };
    // Canvas.text names the Canvas class, which has no such field, so it is a script mistake.
    // Canvas/Panel.text names an object, and an object lacking a suitable component is an ordinary
    // failure.
    const Case cases[] = {
        {"get SandboxCounter.nope", Console::kBadScript, "SandboxCounter has no field \"nope\""},
        {"get SandboxCounter.count.x", Console::kBadScript, "is a value"},
        {"call SandboxCounter.Add", Console::kBadScript, "Add(int) takes 1 argument"},
        {"call SandboxCounter.Add 1.5", Console::kBadScript, "not a whole number"},
        {"call SandboxCounter.Fly", Console::kBadScript, "has no operation Fly"},
        {"set SandboxCounter.count lots", Console::kBadScript, "is not a int"},
        {"set SandboxCounter.panel SandboxCounter.count", Console::kBadScript, "is a value"},
        {"get @Vehicle", Console::kFailed, "no active object is tagged \"Vehicle\""},
        {"get @Props[5]", Console::kFailed, "only 2 active objects"},
        {"get SandboxCounter.props[2]", Console::kFailed, "has 2 entries"},
        {"get SandboxCounter.marked.name", Console::kFailed, "is empty"},
        {"get Nowhere/Thing", Console::kFailed, "no object named \"Nowhere/Thing\""},
        {"get Canvas/Button", Console::kFailed, "(objects of that name: Canvas/Panel/Button)"},
        {"get Canvas.child[3]", Console::kFailed, "has 1 children"},
        {"click Canvas/Panel/Label", Console::kFailed, "has no Button"},
        {"get Canvas/Panel.text", Console::kFailed, "has no component with a field \"text\""},
        {"get Canvas.text", Console::kBadScript, "Canvas has no field \"text\""},
        {"call Canvas/Panel.Increment", Console::kFailed, "has no component with an operation Increment"},
        {"get Ground.child[0]", Console::kFailed, "has 0 children"},
        {"ad complete", Console::kFailed, "no rewarded video is showing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(std::string(c.line) + "\n"), c.code);
        EXPECT_NE(err.str().find("test.aqs:1:"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// Each row reads one target with get and compares the printed text. Together they show how heads,
// indexes, records, lists and references are followed, and how each kind of value is printed.
TEST_F(ConsoleRun, TargetsReachComponentsObjectsTagsFieldsAndChildren) {
    struct Case {
        const char* target;
        const char* value;
    };
    const Case cases[] = {
        {"SandboxCounter.count", "0"},                // first component of a class
        {"Counter:SandboxCounter.tuning.step", "1"},  // path, then a record's field
        {"Counter:SandboxCounter.tuning.tickInterval", "0.5"},
        {"@Props", "CrateA"},     // first object tagged
        {"@Props[1]", "CrateB"},  // the second one
        {"@Props[1].position", "-2 0 3"},
        {"@CheckPoint:Transform.position", "5 0 5"},
        {"SandboxCounter.props[0].name", "CrateA"},  // through a list of references
        {"SandboxCounter.props.count", "2"},
        {"SandboxCounter.props", "[CrateA, CrateB]"},
        {"SandboxCounter.tuning", "{step 1, tickInterval 0.5}"},
        {"SandboxCounter.panel", "Panel"},  // a reference reads as its object's name
        {"SandboxCounter.panel.child[1].name", "Button"},
        {"Canvas/Panel/Button.parent.name", "Panel"},
        {"Canvas/Panel/Button/Notice.active", "false"},  // a hidden object is still a target
        {"Canvas/Panel/Button.childCount", "1"},
        {"SandboxCounter.marked", "null"},
        {"SandboxCounter.marked.active", "false"},  // an empty reference is not active
        {"SandboxCounter.enabled", "true"},
        {"SandboxCounter.name", "Counter"},  // a component answers for its object
        {"SandboxCounter.tag", "Untagged"},
        {"Player.tag", "Player"},
        {"/Player:Transform.localScale", "1 1 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.target), c.value) << c.target;
}

TEST_F(ConsoleRun, SetWritesValuesReferencesAndObjectState) {
    // The lines run in order, so marked is set while the object is still called Player and the
    // rename comes last.
    ASSERT_EQ(Run("set SandboxCounter.tuning.step 5\n"
                  "set SandboxCounter.marked @Player\n"
                  "set Goal.position \"1 2 3\"\n"
                  "set Canvas/Panel.active false\n"
                  "set Player.name Hero\n"),
              0)
        << err.str();
    EXPECT_EQ(counter().tuning.step, 5);
    ASSERT_TRUE(counter().marked);
    // The new name shows that the reference holds the object itself and not the name it was found
    // by.
    EXPECT_EQ(counter().marked->name, "Hero");
    EXPECT_EQ(Get("Goal.position"), "1 2 3");
    EXPECT_EQ(Run("expect active Canvas/Panel/Label false\n"), 0) << "a child of a hidden panel is hidden";
    // Writing null empties a reference field.
    ASSERT_EQ(Run("set SandboxCounter.marked null\n"), 0);
    EXPECT_FALSE(counter().marked);
}

// Each argument is converted to what the operation takes: a number, quoted text, an object found
// by tag or a truth value. Describe returns text, which is printed after an arrow.
TEST_F(ConsoleRun, CallPassesConvertedArgumentsAndPrintsTheResult) {
    ASSERT_EQ(Run("call SandboxCounter.Add 7\n"
                  "call Counter.SetMessage \"two words\"\n"
                  "call SandboxCounter.Mark @Props[1]\n"
                  "call SandboxCounter.ShowPanel false\n"
                  "call SandboxCounter.Describe\n"),
              0)
        << err.str();
    EXPECT_EQ(counter().count, 7);
    EXPECT_EQ(counter().message, "two words");
    ASSERT_TRUE(counter().marked);
    EXPECT_EQ(counter().marked->name, "CrateB");
    EXPECT_FALSE(counter().panel->activeSelf());
    EXPECT_NE(out.str().find("test.aqs:5: call SandboxCounter.Describe -> count 7, ticks 0"),
              std::string::npos)
        << out.str();
}

// An absent key passes against both 0 and the empty text. Saved numbers compare as numbers, so 5
// is greater than 4, and a count changed through the counter shows up in the save as well.
TEST_F(ConsoleRun, ExpectSaveReadsAnAbsentKeyAsZeroOrEmpty) {
    EXPECT_EQ(Run("expect save Missing == 0\n"
                  "expect save Missing == \"\"\n"
                  "save set Level int 5\n"
                  "save set Speed float 1.5\n"
                  "save set Name string \"Tiny Fox\"\n"
                  "expect save Level == 5\n"
                  "expect save Level > 4\n"
                  "expect save Speed == 1.5\n"
                  "expect save Name == \"Tiny Fox\"\n"
                  "call SandboxCounter.Add 2\n"
                  "expect save SandboxCount == 2\n"),
              0)
        << err.str();
    EXPECT_EQ(services->settings().GetInt("Level"), 5);
    // Not being saved does not count as being different from 0; the failure message tells the
    // reader that the key is absent.
    EXPECT_EQ(Run("expect save Missing != 0\n"), Console::kFailed);
    EXPECT_NE(err.str().find("\"Missing\" is not saved (reads as 0)"), std::string::npos) << err.str();
}

TEST_F(ConsoleRun, PlaceMovesTheObjectToTheOtherOnesPosition) {
    ASSERT_EQ(Run("place Player at @CheckPoint\n"
                  "place Canvas/Panel/Button at CrateA\n"),
              0)
        << err.str();
    EXPECT_EQ(Get("Player.position"), "5 0 5");
    EXPECT_EQ(Get("Canvas/Panel/Button.position"), "2 0 3");
    EXPECT_EQ(Get("Canvas/Panel.position"), "0 0 0")
        << "only the named object moves when no controller carries it";
    // marked is empty in a new scene, so there is no object to move.
    EXPECT_EQ(Run("place SandboxCounter.marked at Goal\n"), Console::kFailed);
}

// Counts the trigger volumes its object walks into.
class EnterCounter : public Behaviour {
    AQ_CLASS(EnterCounter, Behaviour)
  public:
    // Registered below under this name, which is how a script can read it.
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};
AQ_REGISTER(EnterCounter) {
    r.field("enters", &EnterCounter::enters);
}

// Placing a child of a character has to move the root that owns the controller, so that the child
// ends up at the goal and the trigger there notices the arrival.
TEST_F(ConsoleRun, PlaceCarriesACharacterByItsControllerIntoATrigger) {
    GameObject& hero = world.CreateObject("Hero");
    hero.transform().setPosition({-8, 1, -8});
    hero.AddComponent<CharacterController>();
    GameObject& model = world.CreateObject("Model", &hero.transform());
    // The model sits 0.5 above the root, which makes the root's final height differ from the
    // model's.
    model.transform().setLocalPosition({0, 0.5f, 0});
    GameObject& zone = world.CreateObject("Zone");
    zone.transform().setPosition({6, 1.5f, 6});
    zone.AddComponent<SphereCollider>().isTrigger = true;
    zone.AddComponent<EnterCounter>();
    // The two frames before the place command show that nothing has entered yet; the three after
    // it give physics time to report the entry.
    ASSERT_EQ(Run("frames 2\nexpect Zone:EnterCounter.enters == 0\n"
                  "place Hero/Model at Zone\nframes 3\n"),
              0)
        << err.str();
    EXPECT_EQ(Get("Hero/Model.position"), "6 1.5 6");
    // The zone is at height 1.5 and the model 0.5 above its root, so the root has to land at 1.
    EXPECT_EQ(Get("Hero.position"), "6 1 6")
        << "the root with the controller moved, the model kept its offset";
    EXPECT_EQ(zone.GetComponent<EnterCounter>()->enters, 1) << "arriving there is walking in";
}

// frames and advance go by unscaled time, so a script can still step a paused game, while the
// counter's own waits follow timeScale.
TEST_F(ConsoleRun, FramesAndAdvanceStepUnscaledTimeEvenWhenPaused) {
    world.time.timeScale = 0;
    ASSERT_EQ(Run("frames 10\nadvance 0.5\n"), 0) << err.str();
    // Ten frames plus half a second at 60 frames per second, which is 30 more.
    EXPECT_EQ(loop.framesRun(), 40);
    EXPECT_EQ(counter().ticks, 0) << "scaled waits are frozen";
    world.time.timeScale = 1;
    // With the scale back at 1 and a tick interval of 0.5, one second gives two ticks.
    ASSERT_EQ(Run("advance 1.0\nexpect SandboxCounter.ticks == 2\n"), 0) << err.str();
}

// Two ways to stop stepping: the game asks to quit, or beforeFrame returns false as it does when
// the window closes. In both cases the script itself still ends with 0.
TEST_F(ConsoleRun, FramesStopOnceTheGameQuitsOrTheWindowCloses) {
    ASSERT_EQ(Run("frames 3\n"), 0);
    services->app().Quit();
    ASSERT_EQ(Run("frames 5\nexpect SandboxCounter.ticks == 0\n"), 0) << "the rest of the script still runs";
    // Still 3 from the first script; the five frames asked for after Quit did not run.
    EXPECT_EQ(loop.framesRun(), 3);
    EXPECT_NE(out.str().find("the game has asked to quit"), std::string::npos) << out.str();

    // Without clearing the request the next frames command would stop at once, and the window case
    // could not be tested.
    services->app().ClearQuit();
    int shown = 0;
    loop.beforeFrame = [&] { return ++shown <= 2; };  // the player closes the window on the third
    ASSERT_EQ(Run("frames 5\n"), 0);
    // The 3 frames from before plus the 2 that beforeFrame allowed; its third call refused and no
    // frame ran for it.
    EXPECT_EQ(loop.framesRun(), 5);
    EXPECT_TRUE(loop.quitRequested());
}

// Input commands take effect on the frame that follows them, so each script steps one frame before
// the state is checked.
TEST_F(ConsoleRun, InputCommandsFeedTheVirtualInput) {
    ASSERT_EQ(Run("key A down\naxis Vertical 1\ntouch 960 540 down\nframes 1\n"), 0) << err.str();
    EXPECT_TRUE(world.input().GetKeyDown("A"));
    EXPECT_FLOAT_EQ(world.input().GetAxis("Vertical"), 1.0f);
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).phase, TouchPhase::Began);
    // The key and the touch are released together, and GetKeyUp holds on the frame that sees the
    // release.
    ASSERT_EQ(Run("key A up\ntouch 960 540 up\nframes 1\n"), 0) << err.str();
    EXPECT_TRUE(world.input().GetKeyUp("A"));
    // tap presses for one frame and releases by itself, with no second command from the script.
    ASSERT_EQ(Run("key E tap\nframes 1\n"), 0);
    EXPECT_TRUE(world.input().GetKeyDown("E"));
    ASSERT_EQ(Run("frames 1\n"), 0);
    EXPECT_TRUE(world.input().GetKeyUp("E")) << "a tap is released on the next frame";
}

// A touch can name an object instead of coordinates, and then goes to the point where the main
// camera draws that object.
TEST_F(ConsoleRun, ATouchOnAnObjectLandsWhereTheMainCameraShowsIt) {
    Camera* cam = Camera::main(world);
    ASSERT_NE(cam, nullptr);
    GameObject& ahead = world.CreateObject("Ahead");
    // Five units along the camera's forward axis, which projects to the centre of the screen.
    ahead.transform().setPosition(cam->transform().position() + cam->transform().forward() * 5.0f);
    GameObject& behind = world.CreateObject("Behind");
    // The same distance backwards, where the camera cannot show it.
    behind.transform().setPosition(cam->transform().position() - cam->transform().forward() * 5.0f);
    ASSERT_EQ(Run("touch Ahead down\nframes 1\n"), 0) << err.str();
    ASSERT_EQ(world.input().touchCount(), 1);
    // Half the screen size in each direction, with one pixel of slack for rounding.
    EXPECT_NEAR(world.input().GetTouch(0).position.x, world.input().screenWidth() * 0.5f, 1);
    EXPECT_NEAR(world.input().GetTouch(0).position.y, world.input().screenHeight() * 0.5f, 1);
    ASSERT_EQ(Run("touch Ahead up\nframes 1\n"), 0) << err.str();
    // An object out of view and an object that does not exist both fail the script instead of
    // touching some arbitrary point.
    EXPECT_EQ(Run("touch Behind\n"), 1);
    EXPECT_NE(err.str().find("not on the screen"), std::string::npos) << err.str();
    EXPECT_EQ(Run("touch NoSuchThing\n"), 1);
}

// In a script a video stays open until a command settles it. ad complete grants the reward, ad
// close ends it without one, and ad auto complete lets later videos finish with time.
TEST_F(ConsoleRun, AdCommandsDecideTheVideosOutcome) {
    int completions = 0;
    services->ads().SubscribeRewardedVideoCompleted([&] { ++completions; });
    ASSERT_TRUE(services->ads().ShowRewardedVideo(3));
    ASSERT_EQ(Run("advance 10\n"), 0);
    EXPECT_TRUE(services->ads().IsVideoShowing()) << "a script's videos wait for its decision";
    ASSERT_EQ(Run("ad complete\n"), 0) << err.str();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(services->ads().ShowRewardedVideo(3));
    ASSERT_EQ(Run("ad close\n"), 0);
    // Unchanged, because closing the video early does not raise the completion event.
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(Run("ad auto complete\n"), 0);
    ASSERT_TRUE(services->ads().ShowRewardedVideo(3));
    ASSERT_EQ(Run("advance 5\n"), 0);
    // The second completion came from advancing time alone, after automatic completion was turned
    // on.
    EXPECT_EQ(completions, 2);
}

// One script covers the remaining expectation kinds. The wallet adds up to 1250, and counting
// works by tag, by class or by both at once.
TEST_F(ConsoleRun, WalletCountLogAndTextExpectations) {
    // The two log checks depend on their order. ShowPanel with the panel assigned must write no
    // warning, and the same call after the panel is set to null must write one.
    EXPECT_EQ(Run("wallet add 1000\n"
                  "wallet add 250\n"
                  "expect wallet == 1250\n"
                  "expect count @Props == 2\n"
                  "expect count SandboxCounter == 1\n"
                  "expect count @Props:SandboxCounter == 0\n"
                  "call SandboxCounter.ShowPanel true\n"
                  "expect log !contains \"Please assign\"\n"
                  "set SandboxCounter.panel null\n"
                  "call SandboxCounter.ShowPanel true\n"
                  "expect log contains \"Please assign\"\n"
                  "set SandboxCounter.message \"Count: 3\"\n"
                  "expect text SandboxCounter.message \"Count: 3\"\n"
                  "expect text SandboxCounter.message contains \"3\"\n"),
              0)
        << err.str();
    EXPECT_EQ(Run("expect log contains \"never written\"\n"), Console::kFailed);
    // A failed log expectation also reports what the log does contain.
    EXPECT_NE(err.str().find("the developer log has"), std::string::npos);
}

TEST_F(ConsoleRun, ButtonsTextsAndImagesGoThroughTheInterface) {
    // The two clicks reach the same button, once by path and once through the counter's field,
    // which is why the count becomes 2. The notice shows after a press and is hidden again once
    // 1.1 seconds have passed.
    ASSERT_EQ(Run("frames 1\n"
                  "expect text Canvas/Panel \"Count: 0\"\n"  // the first text among the children
                  "expect text Canvas/Panel/Button \"Add one\"\n"
                  "click Canvas/Panel/Button\n"
                  "click SandboxCounter.button\n"
                  "expect SandboxCounter.count == 2\n"
                  "expect text SandboxCounter.label \"Count: 2\"\n"
                  "expect Canvas/Panel/Label.text == \"Count: 2\"\n"
                  "expect active SandboxCounter.button.child[0] true\n"  // the notice
                  "advance 1.1\n"
                  "expect active SandboxCounter.button.child[0] false\n"
                  "set Canvas/Panel:Image.fillAmount 1.5\n"
                  "expect Canvas/Panel.fillAmount == 1\n"  // kept in 0..1
                  "set SandboxCounter.button.interactable false\n"
                  "expect Canvas/Panel/Button.interactable == false\n"),
              0)
        << err.str();
    // A click is refused when a player could not press the button: first because it is not
    // interactable, then because its panel is hidden.
    EXPECT_EQ(Run("click Canvas/Panel/Button\n"), Console::kFailed);
    EXPECT_NE(err.str().find("is not interactable"), std::string::npos) << err.str();
    // Interactable is restored first, so the next refusal can come only from the hidden panel.
    ASSERT_EQ(Run("set SandboxCounter.button.interactable true\nset Canvas/Panel.active false\n"), 0);
    EXPECT_EQ(Run("click Canvas/Panel/Button\n"), Console::kFailed);
    EXPECT_NE(err.str().find("is not active"), std::string::npos) << err.str();
    // Only the two accepted clicks reached the button.
    EXPECT_EQ(counter().presses, 2);
}

// The first point lies on the button and presses it once. The second misses it, so the number of
// presses stays at 1.
TEST_F(ConsoleRun, ATouchOnTheButtonPressesIt) {
    ASSERT_EQ(Run("frames 1\ntouch 960 240\nframes 2\nexpect SandboxCounter.presses == 1\n"
                  "touch 100 100\nframes 2\nexpect SandboxCounter.presses == 1\n"),
              0)
        << err.str();
}

// Without a handler the command prints a note and the script passes. Once a handler is set, its
// answer decides the outcome.
TEST_F(ConsoleRun, ScreenshotNeedsTheWindow) {
    ASSERT_EQ(Run("screenshot shot.png\n"), 0);
    EXPECT_NE(out.str().find("window mode only"), std::string::npos);
    std::string asked;
    // The handler receives the file name as the script wrote it.
    console.SetScreenshotHandler([&](const std::string& file, std::string&) {
        asked = file;
        return true;
    });
    ASSERT_EQ(Run("screenshot shot.png\n"), 0);
    EXPECT_EQ(asked, "shot.png");
    // Returning false fails the script, and the text put in why reaches the error message.
    console.SetScreenshotHandler([](const std::string&, std::string& why) {
        why = "disk full";
        return false;
    });
    EXPECT_EQ(Run("screenshot shot.png\n"), Console::kFailed);
    EXPECT_NE(err.str().find("disk full"), std::string::npos);
}

TEST_F(ConsoleRun, SceneReloadsAndSeedRepeatsTheRandomSequence) {
    // The count survives the reload because Add writes it to the settings, which belong to the
    // services and not to the scene.
    ASSERT_EQ(Run("call SandboxCounter.Add 3\nscene Sandbox\nframes 1\nexpect SandboxCounter.count == 3\n"),
              0)
        << "the reloaded counter reads its saved value: " << err.str();
    // Seeding again with the same number must restart the sequence, so the first draw after each
    // seed is the same.
    ASSERT_EQ(Run("seed 42\n"), 0);
    const int a = world.random.RangeInt(0, 1000000);
    ASSERT_EQ(Run("seed 42\n"), 0);
    EXPECT_EQ(world.random.RangeInt(0, 1000000), a);
}

}  // namespace
}  // namespace aq
