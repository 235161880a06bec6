#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "render/AdOverlay.h"
#include "render/Batch2D.h"
#include "render/FrameStats.h"
#include "render/SceneRenderer.h"
#include "render/SpritePass.h"
#include "render/TextCache.h"
#include "render/TouchControls.h"
#include "render/UiRenderer.h"

typedef union SDL_Event SDL_Event;
struct SDL_Window;

namespace aq {

class World;
class Screenshot;

struct WindowConfig {
    std::string title = "Animal Quest";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Sleep so the window never spins faster than this or the display's refresh rate,
    // whichever is higher (0: never sleep).
    int frameCap = 60;
    bool hidden = false;
    // Skip the ES context and ask for desktop GL 3.3 at once.
    bool preferDesktopGl = false;
};

// The game's window: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3 where ES is
// missing) that draws a world's scene, its interface and the immediate-mode calls, with the
// touch controls, the advertising stand-in and the F3 frame-time overlay on top. It feeds the
// player's keyboard, mouse and touches to the world's virtual input and never changes the game
// otherwise.
//
// Per frame: PumpEvents (before the world's Step, so this frame sees the input), then Present.
class GameWindow {
  public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with the reason when SDL, the window or every GL context fails.
    bool Open(const WindowConfig& config, std::string* error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Feeds the window's events to the world's input; false once the player closes the window.
    bool PumpEvents(World& world);
    // Draws the world as it stands after its frame and shows it. `stepSeconds` is how long the
    // game's own frame took, for the frame-time overlay.
    void Present(World& world, double stepSeconds = 0);
    // Draws the world as Present would and reads the pixels back, without showing them.
    Screenshot Capture(World& world);
    bool SaveScreenshot(World& world, const std::string& path, std::string* error);

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool es() const;
    const std::string& glVersion() const { return glVersion_; }
    bool vsync() const { return vsync_; }
    FrameStats& stats() { return stats_; }
    TouchControls& touchControls() { return controls_; }
    int drawCalls() const { return scene_.drawCalls(); }

    // Handles one event (PumpEvents calls it; tests feed synthetic events through it).
    bool HandleEvent(const SDL_Event& e, World& world);
    // Lays the overlays out for a drawable of `width` x `height` pixels (done on every resize;
    // tests use it without a window).
    void Layout(int width, int height);

  private:
    enum class Owner { Game, Controls, Overlay };
    void Draw(World& world);
    void RefreshSize();
    void PointerDown(int pointer, Vec2 at, World& world);
    void PointerMove(int pointer, Vec2 at, World& world);
    void PointerUp(int pointer, Vec2 at, World& world);
    int FingerPointer(int64_t finger, bool create);
    bool ControlsWanted(World& world) const;
    bool PlayControlsShown(World& world) const;
    bool OverButton(World& world, Vec2 at) const;
    void ReleaseEverything(World& world);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    WindowConfig config_;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int frameCap_ = 0;
    std::string glVersion_;

    SceneRenderer scene_;
    Batch2D batch_;
    TextCache text_;
    UiRenderer ui_;
    SpritePass sprites_;
    bool textReady_ = false;
    TouchControls controls_;
    AdOverlay adOverlay_;
    FrameStats stats_;

    std::unordered_map<int, Owner> owners_;
    std::unordered_map<int64_t, int> fingers_;
    bool mouseHeld_ = false;
    bool relativeMouse_ = false;
    bool cursorShown_ = true;
    std::chrono::steady_clock::time_point lastPresent_{}, nextDue_{};
};

}  // namespace aq
