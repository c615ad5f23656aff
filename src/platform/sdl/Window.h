// Window: the game's SDL2 window and its renderer, and the input that arrives there.
//
// Contract:
// - Open() initialises SDL video (once per process) and makes a resizable window with a
//   renderer at the drawable size (HiDPI aware), of the kind the options ask for (RendererKind).
//   Frame thread only; one window at a time.
// - OpenSurface() makes no window at all: SDL's software renderer draws into a memory surface of
//   the given size, which keeps the last frame after it is presented (ReadLastFrame). It needs no
//   display and no video driver; automation renders through it. Its PumpEvents reads nothing.
// - PumpEvents(engine) drains SDL's queue: presses (mouse and touch; one touch is one press) are
//   mapped onto the canvas and posted to the engine (presses in the letterbox bars are dropped);
//   typed text, Backspace and Enter go to the focused InputField; otherwise the arrows, Enter,
//   Space, U, Escape and Tab are posted as key presses (arrows also while held); the wheel and a
//   drag with the button held scroll the ListLayout under the pointer; focus, minimize and restore
//   are reported through AppEvents. It returns false once the window closed.
// - The renderer handle stays owned by the window; SdlRenderer draws through it.
#pragma once

#include "platform/Engine.h"
#include "platform/Result.h"
#include "platform/sdl/Letterbox.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace nebrix::platform::sdl {

enum class VSync { On, Off };
enum class Display { Windowed, Fullscreen };
// Auto: SDL's accelerated renderer where the machine has a GPU of its own, else SDL's software
// renderer on the window surface, which never loads GL (a software GL would rasterise every
// frame on all cores instead).
enum class RendererKind { Auto, Accelerated, Software };

struct WindowOptions {
    int width = 1280, height = 720;
    Display display = Display::Windowed;
    VSync vsync = VSync::On;
    std::string title = "Solitaire Nebrix";
    RendererKind renderer = RendererKind::Auto;
};

// What Auto picks on this machine: $NEBRIX_RENDERER ("software" or "accelerated") when set, else
// Accelerated when a DRM render node is driven by a GPU driver (not a virtual one). Under Auto,
// an accelerated renderer that turns out to be a software GL (llvmpipe, say) is swapped for the
// software renderer at once.
RendererKind DetectRenderer();

// Where the process has no session bus to find (no DBUS_SESSION_BUS_ADDRESS, no
// $XDG_RUNTIME_DIR/bus), says so in the environment, so that SDL's video start fails to connect
// at once instead of forking dbus-launch to start a bus nothing would be on. Call first, while
// the process has one thread.
void NoSessionBusAutolaunch();

// The game key an SDL key code stands for, if any.
std::optional<Key> KeyForSdl(int32_t sdlKeycode);

class Window {
public:
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    static Result<std::unique_ptr<Window>> OpenSurface(int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool PumpEvents(Engine& engine);
    // Sleeps until an event is queued or `seconds` pass (frame thread).
    void WaitForEvent(double seconds) const;
    // Counts events that may change what is shown (all but pointer motion); a window that draws
    // on demand looks again when it moved on.
    uint64_t eventCount() const { return events_; }
    // True once after the window was exposed, resized or restored: the next frame must be drawn
    // even if nothing in the game changed.
    bool TakeDamage() {
        bool d = damaged_;
        damaged_ = false;
        return d;
    }
    // An event type another thread may push (SDL_PushEvent) to wake WaitForEvent.
    static uint32_t WakeEventType();

    // The canvas fit for the current drawable size.
    Letterbox CurrentLetterbox() const;
    // Window coordinates (SDL's logical points) to canvas units; nothing in the bars.
    std::optional<Vec2> WindowToCanvas(float wx, float wy) const;
    // A press at window coordinates, as a click would arrive (tests use it too).
    void Press(Engine& engine, float wx, float wy);
    void Scroll(Engine& engine, float wx, float wy, float wheelY);
    void Drag(Engine& engine, float fromX, float fromY, float toX, float toY);

    std::string RendererName() const;
    SDL_Window* handle() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The memory surface of an OpenSurface() window; null for a real window.
    SDL_Surface* surface() const { return surface_; }
    bool closed() const { return closed_; }

private:
    Window() = default;
    void ReportFirstFocus();
    void OnKeyDown(Engine& engine, int32_t sdlKeycode, bool shift, bool repeat);
    bool EchoOfFinger(uint32_t timestamp, float wx, float wy) const;
    void Size(int& w, int& h) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool closed_ = false;
    bool damaged_ = true;
    uint64_t events_ = 0;
    bool firstFocusSent_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    struct FingerPress {
        uint32_t timestamp = 0;
        float x = 0, y = 0;  // window coordinates
    };
    std::optional<FingerPress> finger_;
};

}  // namespace nebrix::platform::sdl
