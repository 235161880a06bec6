#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Sandbox.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "render/GameWindow.h"
#include "render/Screenshot.h"

namespace aq {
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
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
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

TEST_F(SandboxWindow, ScreenshotRoundTripsThroughPng) {
    const Screenshot shot = Run(2);
    const std::string path = ::testing::TempDir() + "sandbox-shot.png";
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
