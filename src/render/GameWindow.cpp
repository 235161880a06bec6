/*
 * Owns the SDL window, its GL context and the renderers, feeds SDL's events to the world's input,
 * and draws and shows the frames. Open comes first; until it succeeds, PumpEvents, Present and the
 * captures do nothing. PumpEvents drains the queue through HandleEvent, which turns the mouse and
 * the fingers into numbered pointers. PointerDown gives each pointer an owner (the ad overlay, the
 * touch pads or the game), and its moves and its release go to that owner alone. Present draws,
 * swaps, waits for the frame cap and records the timings.
 */
#include "render/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "render/GlFunctions.h"
#include "render/Screenshot.h"
#include "render/SdlKeyNames.h"

namespace aq {
namespace {

// Finger numbers start at 1 (see FingerPointer), so the mouse and the fingers can share owners_.
constexpr int kMousePointer = 0;

// DejaVu from the system, or next to the program (an installed or packaged build).
std::string FindFont() {
    // A path set here ends the search and is returned without a try at opening it.
    const char* env = SDL_getenv("AQ_FONT");
    if (env && *env) return env;
    std::vector<std::string> candidates = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::string(base) + "fonts/DejaVuSans.ttf");
        candidates.push_back(std::string(base) + "DejaVuSans.ttf");
        // SDL hands over the base path as the caller's to free.
        SDL_free(base);
    }
    for (const std::string& path : candidates)
        if (SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb")) {
            SDL_RWclose(f);
            return path;
        }
    // The result is never empty: if no candidate opens, Open still gets a path to try, and
    // text_.Init decides whether texts can be drawn.
    return candidates.front();
}

// Has to run before SDL_CreateWindow, which reads these attributes when it picks the pixel format.
// The reset drops what an earlier try had set.
void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    Close();
}

// Once SDL has started, a failure goes through Close, which undoes the steps taken so far, so a
// failed Open leaves no window or context behind.
bool GameWindow::Open(const WindowConfig& config, std::string* error) {
    Close();
    config_ = config;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Touches arrive as touches; the window makes its own pointer of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL counts the starts of a subsystem, so Close may quit it only if this window started it.
    ownsVideo_ = true;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A full screen window starts at the desktop's size: some GL drivers (Xvfb's among them) keep
    // the back buffer of the size a window was made with.
    int width = std::max(1, config.width), height = std::max(1, config.height);
    SDL_DisplayMode desktop;
    if (config.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    std::string reasons;
    // ES 3.0 is tried first, then desktop GL 3.3; preferDesktopGl skips the first. A failed try
    // adds its error to `reasons`, so the final message tells why each one failed.
    for (bool es : {true, false}) {
        if (es && config.preferDesktopGl) continue;
        SetContextAttributes(es);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
        if (!window_) {
            reasons += std::string(reasons.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gl.es = es;
            break;
        }
        reasons += std::string(reasons.empty() ? "" : "; ") + (es ? "ES 3.0: " : "GL 3.3: ") + SDL_GetError();
        // The window's pixel format belongs to the attributes it was made with: start over.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        if (error) *error = "no OpenGL context (" + reasons + ")";
        Close();
        return false;
    }
    // Loading the functions and setting up the renderers below both need the context to be
    // current.
    SDL_GL_MakeCurrent(window_, context_);
    const char* missing = nullptr;
    if (!gl.Load(&SDL_GL_GetProcAddress, &missing)) {
        if (error) *error = std::string("the GL driver lacks ") + (missing ? missing : "a function");
        Close();
        return false;
    }
    const GLubyte* version = gl.GetString(GL_VERSION);
    glVersion_ = version ? reinterpret_cast<const char*>(version) : "unknown";
    // True only if vsync was asked for and the driver took it.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    fullscreen_ = config.fullscreen;
    // Never faster than the display shows frames.
    frameCap_ = config.frameCap;
    SDL_DisplayMode mode;
    if (frameCap_ > 0 && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
        mode.refresh_rate > 0)
        frameCap_ = std::max(frameCap_, mode.refresh_rate);

    std::string why;
    if (!scene_.Init(&why) || !batch_.Init(&why)) {
        if (error) *error = "shaders: " + why;
        Close();
        return false;
    }
    // Without a font the game still runs; texts are not drawn.
    textReady_ = text_.Init(FindFont(), &why);
    if (!textReady_) SDL_Log("animal-quest: %s; texts will not be drawn", why.c_str());
    RefreshSize();
    // The touch pads belong to a touch screen; the desktop shows key hints until a first touch.
    controls_.visible = SDL_GetNumTouchDevices() > 0;
    // The first frame's time is measured from here, and the first deadline is one period later.
    lastPresent_ = nextDue_ = std::chrono::steady_clock::now();
    return true;
}

// Also runs at the start of Open and from the destructor; a second call finds nothing left to
// free. The renderers let go of their GL objects while the context still exists and is current, so
// their releases have to stay ahead of SDL_GL_DeleteContext.
void GameWindow::Close() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        text_.Release();
        ui_.Release();
        batch_.Release();
        scene_.Release();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    gl = GlFunctions{};
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
    owners_.clear();
    fingers_.clear();
    mouseHeld_ = false;
}

bool GameWindow::es() const {
    return gl.es;
}

// PumpEvents calls this on every pass, so a change of size is noticed even without a window event.
// The drawable size is in pixels, which can differ from the window's own units.
void GameWindow::RefreshSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w != width_ || h != height_) Layout(w, h);
}

// Sizes are kept at 1 or more. While the drawable reports 0, the stored 1 differs from it, so
// RefreshSize lays out again on each call.
void GameWindow::Layout(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    controls_.Resize(width_, height_);
    adOverlay_.Resize(width_, height_);
}

void GameWindow::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // fullscreen_ follows only a switch that SDL accepted; after a refusal the next toggle asks
    // for the same mode again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    RefreshSize();
}

bool GameWindow::OverButton(World& world, Vec2 at) const {
    // The game's own buttons (magic attacks, pause) stay pressable where a pad overlaps them.
    const UISystem* ui = world.findSystem<UISystem>();
    return ui && ui->HitTest(at) != nullptr;
}

bool GameWindow::ControlsWanted(World& world) const {
    return controls_.visible && PlayControlsShown(world);
}

bool GameWindow::PlayControlsShown(World& world) const {
    // The stick, the pads and the key hints belong to play: shown while there is a character to
    // steer and no screen holds play.
    return world.input().playControls && world.FindWithTag("Player") != nullptr;
}

// Returns false once the window is to close. The queue is still emptied then, so events behind the
// quit reach the input too.
bool GameWindow::PumpEvents(World& world) {
    if (!window_) return false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e, world)) open = false;

    Input& input = world.input();
    // Read after the events, since F2 or a first touch may just have changed it.
    input.touchScreen = controls_.visible;
    RefreshSize();
    input.SetScreenSize(width_, height_);
    for (Camera* c : world.FindObjectsOfType<Camera>())
        c->SetScreenSize(width_, height_);
    // The game asks for a locked or hidden cursor through the input; the window carries it out.
    const bool wantRelative = input.cursorLockState == CursorLockMode::Locked;
    // SDL is called only on a change. relativeMouse_ also tells HandleEvent whether mouse motion
    // counts as a turn or as a position.
    if (wantRelative != relativeMouse_) {
        SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE);
        relativeMouse_ = wantRelative;
    }
    const bool wantCursor = input.cursorVisible && !wantRelative;
    if (wantCursor != cursorShown_) {
        SDL_ShowCursor(wantCursor ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = wantCursor;
    }
    return open;
}

// Gives a finger the lowest free number from 1 up: with 1 and 2 down, lifting the first lets the
// next finger take 1 again. Without `create`, an unknown finger gets -1.
int GameWindow::FingerPointer(int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, p] : fingers_)
            if (p == id) taken = true;
        // Leaves before the loop's ++id, so `id` is still the free number.
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

bool GameWindow::HandleEvent(const SDL_Event& e, World& world) {
    Input& input = world.input();
    AdService* ads = world.services() ? &world.services()->ads() : nullptr;
    const bool videoShowing = ads && ads->IsVideoShowing();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshSize();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The releases of keys and buttons held now may go to another window, so
                // everything is let go here; otherwise they would stay pressed.
                ReleaseEverything(world);
                input.focused = false;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                input.focused = true;
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                return false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            // Dropped ahead of the window's own keys, so holding F11 switches once instead of
            // flickering.
            if (down && e.key.repeat) break;
            if (down && key == SDLK_F3) {
                stats_.visible = !stats_.visible;
                break;
            }
            if (down && key == SDLK_F2) {
                controls_.visible = !controls_.visible;
                // Hiding the pads lets go at once of what they hold, without waiting for the
                // finger to lift.
                if (!controls_.visible) controls_.ReleaseAll(input);
                break;
            }
            if (down && (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                SetFullscreen(!fullscreen_);
                break;
            }
            // A video on screen has the player's attention: back closes it, nothing reaches the game.
            if (videoShowing && down) {
                // Only presses stop here. A release goes on to SetKey, so a key held since before
                // the video doesn't stay down.
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) ads->Close();
                break;
            }
            const std::string name = SdlKeyNames::Name(key);
            if (!name.empty()) input.SetKey(name, down);
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes out of touches are skipped, as the finger events already
            // cover them and a touch would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (relativeMouse_) {
                input.AddMouseDelta(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                break;
            }
            PointerMove(kMousePointer, Vec2(e.motion.x, e.motion.y), world);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 at(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down)
                    PointerDown(kMousePointer, at, world);
                else
                    PointerUp(kMousePointer, at, world);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                // Held, it turns the camera (the skill is on K).
                if (down && videoShowing) break;
                // As with keys, a release passes even during a video.
                input.SetMouseButton(1, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                if (down && videoShowing) break;
                input.SetMouseButton(2, down);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is
            // pixel 640.
            const Vec2 at(e.tfinger.x * static_cast<float>(width_),
                          e.tfinger.y * static_cast<float>(height_));
            // Only a press hands out a number. Motion or release of a finger forgotten by
            // ReleaseEverything gets -1 and is dropped.
            const int pointer =
                FingerPointer(static_cast<int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                // Set before PointerDown, whose ControlsWanted test reads it, so the very first
                // touch can already land on a pad.
                controls_.visible = true;
                PointerDown(pointer, at, world);
            } else if (e.type == SDL_FINGERMOTION) {
                PointerMove(pointer, at, world);
            } else {
                PointerUp(pointer, at, world);
                // Frees the number for another finger, after PointerUp has used it.
                fingers_.erase(static_cast<int64_t>(e.tfinger.fingerId));
            }
            break;
        }
        default:
            break;
    }
    return true;
}

void GameWindow::PointerDown(int pointer, Vec2 at, World& world) {
    Input& input = world.input();
    AdService* ads = world.services() ? &world.services()->ads() : nullptr;
    if (pointer == kMousePointer) {
        input.SetMousePosition(at.x, at.y);
        mouseHeld_ = true;
    }
    // The overlay is asked first, then the pads unless a game button lies there, and the game gets
    // the rest. The owner holds until release: a finger that slides off a pad keeps steering the
    // pads and never becomes a touch in the game.
    Owner owner = Owner::Game;
    if (ads && adOverlay_.Press(at, *ads))
        owner = Owner::Overlay;
    else if (ControlsWanted(world) && !OverButton(world, at) && controls_.Press(pointer, at, input))
        owner = Owner::Controls;
    owners_[pointer] = owner;
    if (owner != Owner::Game) return;
    // For the game the left button is both mouse button 0 and a touch, and PointerUp ends both.
    if (pointer == kMousePointer) input.SetMouseButton(0, true);
    input.BeginTouch(pointer, at.x, at.y);
}

void GameWindow::PointerMove(int pointer, Vec2 at, World& world) {
    Input& input = world.input();
    if (pointer == kMousePointer) {
        input.SetMousePosition(at.x, at.y);
        // With no button held the mouse only updates its position; there is no touch to move.
        if (!mouseHeld_) return;
    }
    auto it = owners_.find(pointer);
    if (it == owners_.end()) return;
    if (it->second == Owner::Controls)
        controls_.Move(pointer, at, input);
    else if (it->second == Owner::Game)
        input.MoveTouch(pointer, at.x, at.y);
}

void GameWindow::PointerUp(int pointer, Vec2 at, World& world) {
    Input& input = world.input();
    if (pointer == kMousePointer) {
        input.SetMousePosition(at.x, at.y);
        mouseHeld_ = false;
    }
    auto it = owners_.find(pointer);
    // No owner is left if the focus was lost while the pointer was down; its touch has already
    // been ended.
    if (it == owners_.end()) return;
    const Owner owner = it->second;
    owners_.erase(it);
    if (owner == Owner::Controls) {
        controls_.Release(pointer, input);
    } else if (owner == Owner::Game) {
        // Moved first, so that the touch ends at the point of release and not at its last motion
        // event.
        input.MoveTouch(pointer, at.x, at.y);
        input.EndTouch(pointer);
        if (pointer == kMousePointer) input.SetMouseButton(0, false);
    }
}

// Pointers still down lose their owners, so their later moves and releases are ignored until they
// press again.
void GameWindow::ReleaseEverything(World& world) {
    Input& input = world.input();
    controls_.ReleaseAll(input);
    input.ReleaseAll();
    owners_.clear();
    fingers_.clear();
    mouseHeld_ = false;
}

// The scene goes first because the sprites and the UI take the view it leaves in lastView. All 2D
// drawing lies between the batch's Begin and End, and text_.EndFrame waits until the batch that
// draws with its textures has ended.
void GameWindow::Draw(World& world) {
    scene_.Draw(world, width_, height_);
    batch_.Begin(width_, height_);
    sprites_.Draw(world, scene_.lastView(), batch_, ui_.sprites(), width_, height_);
    ui_.Draw(world, scene_.lastView(), batch_, text_, width_, height_);
    const float scale = Canvas::ExpandScale(Vec2(static_cast<float>(width_), static_cast<float>(height_)));
    if (ControlsWanted(world))
        controls_.Draw(batch_, text_);
    else if (PlayControlsShown(world))
        controls_.DrawKeyHints(batch_, text_);
    if (Services* s = world.services()) adOverlay_.Draw(batch_, text_, s->ads());
    // On the right, between the pause button and the play buttons: the minimap, the player's
    // overlay and the score stay in view.
    stats_.Draw(batch_, text_, scene_.drawCalls(), world.AllObjects().size(), scale,
                static_cast<float>(width_) - 20 * scale, 270 * scale);
    batch_.End();
    text_.EndFrame();
}

// The recorded draw time, t0 to t1, leaves out the swap and the wait; the frame time runs from the
// end of one Present to the end of the next and includes both.
void GameWindow::Present(World& world, double stepSeconds) {
    if (!window_) return;
    const auto t0 = std::chrono::steady_clock::now();
    Draw(world);
    const auto t1 = std::chrono::steady_clock::now();
    SDL_GL_SwapWindow(window_);
    // With a cap of 0 the swap alone sets the pace.
    if (frameCap_ > 0) {
        // Also with vsync: some drivers (a virtual X server) accept it and still swap at once.
        // Deadlines follow each other by the period, so a late frame is made up by the next
        // one; far behind, the schedule restarts from now.
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / frameCap_));
        const auto now = std::chrono::steady_clock::now();
        // At 60 frames a second the period is 16.7 ms. With the last deadline at 100 ms, a frame
        // swapped at 110 waits until 116.7; one swapped at 120 makes 120 the new deadline and
        // doesn't wait. Counting from the deadline and not from the wake-up keeps late wake-ups
        // from adding up.
        nextDue_ = nextDue_ + period < now ? now : nextDue_ + period;
        if (now < nextDue_) std::this_thread::sleep_until(nextDue_);
    }
    const auto t2 = std::chrono::steady_clock::now();
    stats_.Record(std::chrono::duration<double>(t2 - lastPresent_).count(), stepSeconds,
                  std::chrono::duration<double>(t1 - t0).count());
    lastPresent_ = t2;
}

// Draws the frame anew and doesn't swap, since the back buffer's content is undefined after a
// swap. Nothing goes into the frame statistics, and without a window the result is an empty
// Screenshot.
Screenshot GameWindow::Capture(World& world) {
    if (!window_) return {};
    Draw(world);
    gl.Finish();
    return Screenshot::Capture(width_, height_);
}

bool GameWindow::SaveScreenshot(World& world, const std::string& path, std::string* error) {
    if (!window_) {
        if (error) *error = "no window is open";
        return false;
    }
    return Capture(world).SavePng(path, error);
}

}  // namespace aq
