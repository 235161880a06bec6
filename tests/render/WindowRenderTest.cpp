#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "content/Sandbox.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshBatch.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/services/TempDir.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIRect.h"
#include "render/GameWindow.h"
#include "render/Screenshot.h"

namespace aq {
namespace {

// Immediate-mode drawing as the game's health display does it: screen pixels from the top left.
class PixelOverlay : public Behaviour {
    AQ_CLASS(PixelOverlay, Behaviour)
  public:
    void OnGUI() override {
        GUI::DrawTexture({400, 420, 100, 100}, "red circle");
        GUI::Box({560, 420, 200, 100}, "");
        GUIStyle yellow;
        yellow.fontSize = 40;
        yellow.textColor = {1, 1, 0, 1};
        GUI::Label({800, 420, 300, 60}, "60/75", yellow);
    }
};

}  // namespace

AQ_REGISTER(PixelOverlay) {}

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Pixel(const Screenshot& s, int x, int y) {
    const uint32_t p = s.At(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

// The Sandbox scene in a hidden 1280x720 window. Without a display SDL's offscreen driver
// draws through EGL; where no GL context can be made at all the tests say so and skip.
class SandboxWindow : public ::testing::Test {
  protected:
    test::ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen", test::ScopedEnv::Mode::KeepExisting};

    void SetUp() override {
        services_ = Services::InMemory(world_.log);
        world_.setServices(services_.get());
        ASSERT_TRUE(world_.LoadSceneNow(sandbox::kSceneName));
        WindowConfig config;
        config.hidden = true;
        config.vsync = false;
        config.frameCap = 0;
        std::string error;
        if (!window_.Open(config, &error)) GTEST_SKIP() << "no GL context on this machine: " << error;
    }

    Screenshot Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            window_.PumpEvents(world_);
            world_.Step(1.0f / 60.0f);
            window_.Present(world_);
        }
        return window_.Capture(world_);
    }

    World world_;
    std::unique_ptr<Services> services_;
    GameWindow window_;
};

TEST_F(SandboxWindow, ShowsTheSkyAndALitCreatureInTheCentre) {
    const Screenshot shot = Run(5);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    const RenderSettings* settings = RenderSettings::Find(world_);
    ASSERT_NE(settings, nullptr);
    const Rgb sky = Pixel(shot, 640, 4);
    EXPECT_NEAR(sky.r, settings->skyColor.r * 255, 2);
    EXPECT_NEAR(sky.g, settings->skyColor.g * 255, 2);
    EXPECT_NEAR(sky.b, settings->skyColor.b * 255, 2);

    // The orange animal stands in the middle of the view: warm, and neither sky nor grass.
    const Rgb centre = Pixel(shot, 640, 360);
    EXPECT_GT(centre.r, centre.g) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_GT(centre.g, centre.b);
    const Rgb grass = Pixel(shot, 640, 700);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);

    // Switching the sun off leaves only the ambient light: the same spot turns darker.
    Light* sun = Light::Main(world_);
    ASSERT_NE(sun, nullptr);
    sun->setEnabled(false);
    const Screenshot dark = window_.Capture(world_);
    EXPECT_LT(Brightness(Pixel(dark, 640, 360)) + 40, Brightness(centre));
}

// Drawn with their far bodies, the sandbox's animals cover the same pixels in the same colours
// give or take their edges, and it is another mesh that draws them.
TEST_F(SandboxWindow, AFarBodyKeepsTheCreaturesOutlineAndCoat) {
    RenderSettings* settings = RenderSettings::Find(world_);
    ASSERT_NE(settings, nullptr);
    Run(3);
    settings->farBodyPixels = 0;
    const Screenshot nearShot = window_.Capture(world_);
    settings->farBodyPixels = 1e6f;
    const Screenshot farShot = window_.Capture(world_);
    std::vector<Visual*> bodies;
    for (Visual* v : world_.FindObjectsOfType<Visual>())
        if (v->mesh == MeshKind::Model && v->enabled()) bodies.push_back(v);
    ASSERT_FALSE(bodies.empty());
    for (Visual* v : bodies)
        v->setEnabled(false);
    const Screenshot without = window_.Capture(world_);
    const auto differ = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
    };
    int nearBody = 0, farBody = 0, outline = 0, changed = 0;
    Vec3 nearSum(0), farSum(0);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgb a = Pixel(nearShot, x, y), b = Pixel(farShot, x, y), none = Pixel(without, x, y);
            const bool inNear = differ(a, none), inFar = differ(b, none);
            nearBody += inNear;
            farBody += inFar;
            outline += inNear != inFar;
            changed += differ(a, b);
            if (inNear) nearSum += Vec3(a.r, a.g, a.b);
            if (inFar) farSum += Vec3(b.r, b.g, b.b);
        }
    ASSERT_GT(nearBody, 2000) << "the animals are in view";
    EXPECT_LT(outline, nearBody / 12);
    const Vec3 coat = nearSum / static_cast<float>(nearBody),
               farCoat = farSum / static_cast<float>(std::max(farBody, 1));
    EXPECT_LT(glm::distance(coat, farCoat), 8.0f);
    EXPECT_GT(changed, 0) << "the far bodies were not drawn";
}

TEST_F(SandboxWindow, ThePanelShowsItsTextWhereItIsLaidOut) {
    const Screenshot shot = Run(3);
    const Text* label = world_.Find("Canvas/Panel/Label")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text, "Count: 0");
    const Vec2 screen(1280, 720);
    const Rect textBox = label->rect()->ScreenRect(screen);
    const Rect panelBox = world_.Find("Canvas/Panel")->GetComponent<UIRect>()->ScreenRect(screen);

    // White glyphs on the dark panel, inside the label's box and only there.
    auto whiteIn = [&](const Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const Rgb c = Pixel(shot, x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    };
    EXPECT_GT(whiteIn(textBox), 150);
    // The left part of the box holds the text (middle-left alignment); its far right is empty.
    const Rect rightEnd{textBox.xMax() - 60, textBox.y, 60, textBox.height};
    EXPECT_EQ(whiteIn(rightEnd), 0);
    const Rgb panel =
        Pixel(shot, static_cast<int>(panelBox.xMax() - 12), static_cast<int>(panelBox.yMax() - 12));
    EXPECT_LT(Brightness(panel), 200);
    EXPECT_GT(panel.b, panel.r - 5);
}

// How many pixels of a rectangle pass a test.
template <class F>
int Count(const Screenshot& s, const Rect& r, F pass) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            n += pass(Pixel(s, x, y));
    return n;
}

bool Reddish(Rgb c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}
bool Yellowish(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b < 100;
}

TEST_F(SandboxWindow, ImmediateModeCallsLandOnTheirPixels) {
    world_.CreateObject("Overlay").AddComponent<PixelOverlay>();
    const Screenshot before = window_.Capture(world_);
    const Screenshot shot = Run(1);
    // The generated "red circle" sprite: red in its middle, not in its corners.
    EXPECT_TRUE(Reddish(Pixel(shot, 450, 470)));
    EXPECT_FALSE(Reddish(Pixel(shot, 402, 422)));
    // The box darkens what lies behind it.
    EXPECT_LT(Brightness(Pixel(shot, 660, 510)) + 60, Brightness(Pixel(before, 660, 510)));
    EXPECT_GT(Count(shot, {800, 420, 300, 60}, Yellowish), 80);
    EXPECT_EQ(Count(shot, {800, 490, 300, 40}, Yellowish), 0);
}

TEST_F(SandboxWindow, ImageFillsShowTheirShare) {
    Canvas& canvas = UIFactory::CreateCanvas(world_, "FillCanvas", 5);
    // On 1280x720 the reference canvas scales by 2/3: 300 units are 200 pixels.
    Image& bar = UIFactory::CreateImage(canvas.gameObject(), "Bar",
                                        UIPlace::At({0, 0}, {600, 600}, {300, 60}), {1, 0, 0, 1});
    bar.fillAmount = 0.25f;
    Image& dial = UIFactory::CreateImage(canvas.gameObject(), "Dial",
                                         UIPlace::At({0, 0}, {1200, 600}, {300, 300}), {1, 0, 0, 1});
    dial.fillMethod = FillMethod::Radial360;
    dial.fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
    dial.fillAmount = 0.25f;
    const Screenshot shot = Run(1);
    const Rect b = bar.rect()->ScreenRect(Vec2(1280, 720));
    EXPECT_EQ(Count(shot, {b.x + 2, b.y + 2, b.width * 0.25f - 4, b.height - 4}, Reddish),
              Count(shot, {b.x + 2, b.y + 2, b.width * 0.25f - 4, b.height - 4}, [](Rgb) { return true; }));
    EXPECT_EQ(Count(shot, {b.x + b.width * 0.3f, b.y + 2, b.width * 0.7f - 2, b.height - 4}, Reddish), 0);
    const Rect d = dial.rect()->ScreenRect(Vec2(1280, 720));
    const Vec2 c = d.center();
    EXPECT_TRUE(Reddish(
        Pixel(shot, static_cast<int>(c.x + d.width * 0.25f), static_cast<int>(c.y - d.height * 0.25f))));
    for (Vec2 other : {Vec2(-0.25f, -0.25f), Vec2(0.25f, 0.25f), Vec2(-0.25f, 0.25f)})
        EXPECT_FALSE(Reddish(Pixel(shot, static_cast<int>(c.x + d.width * other.x),
                                   static_cast<int>(c.y + d.height * other.y))))
            << other.x << " " << other.y;
}

TEST_F(SandboxWindow, ABarOverACreatureIsHiddenBehindSceneryNearerThanIt) {
    Camera* cam = Camera::main(world_);
    ASSERT_NE(cam, nullptr);
    const Vec3 eye = cam->transform().position();
    const Vec3 ahead = cam->transform().forward();
    Canvas& bar = UIFactory::CreateCanvas(world_, "HealthCanvas");
    bar.renderMode = CanvasRenderMode::WorldSpace;
    bar.transform().setPosition(eye + ahead * 2.5f);
    UIRect& root = *bar.GetComponent<UIRect>();
    root.sizeDelta = {200, 40};
    root.pivot = {0.5f, 0.5f};
    UIFactory::CreateImage(bar.gameObject(), "Fill", UIPlace::Fill(), {1, 0, 0, 1});
    GameObject& wall = world_.CreateObject("Wall");
    auto& look = wall.AddComponent<Visual>();
    look.size = {6, 6, 0.2f};
    look.color = {0.1f, 0.2f, 0.9f, 1};
    look.unlit = true;
    // Left of the centre, where the sandbox's creature stands in front of the bar.
    const Vec3 at = cam->WorldToScreenPoint(bar.transform().position());
    struct Case {
        float wallDistance;
        bool seen;
    };
    for (const Case c : {Case{1.5f, false}, Case{4, true}}) {
        wall.transform().setPosition(eye + ahead * c.wallDistance);
        wall.transform().setRotation(cam->transform().rotation());
        const Screenshot shot = Run(1);
        EXPECT_EQ(Reddish(Pixel(shot, static_cast<int>(at.x) - 50, static_cast<int>(at.y))), c.seen)
            << "wall at " << c.wallDistance;
    }
}

TEST_F(SandboxWindow, AnEffectsLightWarmsTheGroundNearItOnlyWhileItBurns) {
    Camera* cam = Camera::main(world_);
    ASSERT_NE(cam, nullptr);
    // Ground to the side of the sandbox's animal, and ground well away from it.
    const Vec3 right = glm::normalize(Vec3(cam->transform().right().x, 0, cam->transform().right().z));
    const Vec3 near = right * 3.0f, far = -right * 4.0f;
    const auto pixel = [&](const Screenshot& shot, const Vec3& at) {
        const Vec3 s = cam->WorldToScreenPoint(at);
        return Pixel(shot, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    GameObject& lamp = world_.CreateObject("Lamp");
    lamp.SetActive(false);
    lamp.transform().setPosition(near + Vec3(0, 0.8f, 0));
    auto& fire = lamp.AddComponent<ParticleEmitter>();
    fire.lightRange = 3;
    fire.lightColor = {1, 0.5f, 0.2f, 1.5f};
    const Screenshot dark = Run(2);
    lamp.SetActive(true);
    const Screenshot lit = Run(2);
    const Rgb before = pixel(dark, near), after = pixel(lit, near);
    EXPECT_GT(after.r, before.r + 40) << before.r << " -> " << after.r;
    EXPECT_GT(after.r - before.r, after.b - before.b);  // warm, as its colour
    const Rgb away = pixel(dark, far), awayLit = pixel(lit, far);
    EXPECT_NEAR(awayLit.r, away.r, 2);
    EXPECT_NEAR(awayLit.g, away.g, 2);
    // Put out, it lights nothing.
    fire.Stop();
    const Rgb out = pixel(Run(1), near);
    EXPECT_NEAR(out.r, before.r, 2);
    EXPECT_NEAR(out.b, before.b, 2);
}

// Each kind of surface takes the lamps: a prop, the scenery batches, the water and a terrain.
// Each is blue, so a blue pixel before the lamp proves the surface is what is seen there.
TEST_F(SandboxWindow, AnEffectsLightWarmsPropsSceneryWaterAndTerrainAlike) {
    Camera* cam = Camera::main(world_);
    ASSERT_NE(cam, nullptr);
    const Vec3 right = glm::normalize(Vec3(cam->transform().right().x, 0, cam->transform().right().z));
    const Vec3 spot = right * 3.0f;
    const Color blue{0.2f, 0.3f, 0.85f, 1};
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        float top;  // height of the surface's top at the spot
    };
    const Case cases[] = {
        {"prop",
         [&](GameObject& o) {
             auto& v = o.AddComponent<Visual>();
             v.mesh = MeshKind::Box;
             v.size = Vec3(2, 0.2f, 2);
             v.center = Vec3(0, 0.1f, 0);
             v.color = blue;
         },
         0.2f},
        {"scenery",
         [&](GameObject& o) {
             o.AddComponent<MeshBatch>().Add(MeshKind::Box, {0, 0.1f, 0}, {2, 0.2f, 2}, blue);
         },
         0.2f},
        {"water",
         [&](GameObject& o) {
             auto& v = o.AddComponent<Visual>();
             v.mesh = MeshKind::Water;
             v.size = Vec3(0.3f, 1, 0.3f);
             v.center = Vec3(0, 0.1f, 0);
             v.waveHeight = 0;
             v.color = blue;
         },
         0.1f},
        {"terrain",
         [&](GameObject& o) {
             o.transform().setPosition(spot - Vec3(2, 0, 2));
             auto& v = o.AddComponent<Visual>();
             v.mesh = MeshKind::Terrain;
             v.terrainExtent = Vec2(4, 4);
             v.terrainResolution = 4;
             v.heightAt = [](float, float) { return 0.1f; };
             v.color = blue;
         },
         0.1f},
    };
    for (const Case& c : cases) {
        GameObject& surface = world_.CreateObject(c.name);
        surface.transform().setPosition(spot);
        c.make(surface);
        GameObject& lamp = world_.CreateObject("Lamp");
        lamp.SetActive(false);
        lamp.transform().setPosition(spot + Vec3(0, c.top + 0.8f, 0));
        auto& fire = lamp.AddComponent<ParticleEmitter>();
        fire.lightRange = 3;
        fire.lightColor = {1, 0.5f, 0.2f, 1.5f};
        // Where the camera, following the animal, sees the spot now.
        const auto pixel = [&](const Screenshot& shot) {
            const Vec3 at = cam->WorldToScreenPoint(spot + Vec3(0, c.top, 0));
            return Pixel(shot, static_cast<int>(at.x), static_cast<int>(at.y));
        };
        const Rgb before = pixel(Run(2));
        EXPECT_GT(before.b, before.g) << c.name;
        lamp.SetActive(true);
        const Rgb after = pixel(Run(2));
        EXPECT_GT(after.r, before.r + 30) << c.name << ": " << before.r << " -> " << after.r;
        world_.Destroy(&surface);
        world_.Destroy(&lamp);
        Run(1);
    }
}

TEST_F(SandboxWindow, ARewardedVideoCoversTheScreenWithItsCountdown) {
    AdService& ads = services_->ads();
    ads.SetOutcome(AdOutcome::Manual);
    ASSERT_TRUE(ads.ShowRewardedVideo(AdService::kRewardedPlacement));
    const Screenshot shot = Run(1);
    EXPECT_LT(Brightness(Pixel(shot, 100, 650)), 40);  // the sky, the grass and the stick are gone
    EXPECT_LT(Brightness(Pixel(shot, 640, 10)), 40);
    // The seconds left, in yellow in the middle; the close control's ring in the top right.
    EXPECT_GT(Count(shot, {540, 300, 200, 150}, [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }),
              200);
    EXPECT_GT(Count(shot, {1280 - 100, 26, 73, 73}, [](Rgb c) { return Brightness(c) > 600; }), 20);

    ads.Close();
    ads.ShowBanner(0);
    const Screenshot banner = Run(1);
    const Rgb strip = Pixel(banner, 40, 712);
    EXPECT_LT(Brightness(strip), 150);
    EXPECT_GT(Brightness(Pixel(banner, 40, 600)), 150);
}

TEST_F(SandboxWindow, F3ShowsTheFrameTimes) {
    const Screenshot before = Run(2);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F3;
    window_.HandleEvent(e, world_);
    EXPECT_TRUE(window_.stats().visible);
    const Screenshot after = Run(2);
    // On the right below the pause button, clear of the minimap and the score (at 1280 x 720 its
    // top-right corner is at 1267, 180).
    EXPECT_LT(Brightness(Pixel(after, 1262, 183)) + 100, Brightness(Pixel(before, 1262, 183)));
    EXPECT_GT(Count(after, {960, 184, 300, 50}, [](Rgb c) { return c.g > 180 && c.r < c.g; }), 50);
    EXPECT_LT(std::abs(Brightness(Pixel(after, 8, 8)) - Brightness(Pixel(before, 8, 8))), 60)
        << "the top-left corner stays the game's";
}

TEST_F(SandboxWindow, ScreenshotRoundTripsThroughPng) {
    const Screenshot shot = Run(2);
    test::TempDir dir;
    const std::string path = (dir.path() / "sandbox-shot.png").string();
    std::string error;
    ASSERT_TRUE(window_.SaveScreenshot(world_, path, &error)) << error;
    Screenshot back;
    ASSERT_TRUE(Screenshot::LoadPng(path, back, &error)) << error;
    EXPECT_EQ(back.width, shot.width);
    EXPECT_EQ(back.height, shot.height);
    EXPECT_EQ(back.At(640, 360), shot.At(640, 360));
    EXPECT_FALSE(window_.SaveScreenshot(world_, "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace aq
