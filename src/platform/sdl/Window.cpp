#include "platform/sdl/Window.h"

#include "platform/AppEvents.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/ListLayout.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

#endif

namespace nebrix::platform::sdl {
namespace {

constexpr float kWheelStep = 80;  // canvas units per wheel notch
// A pointer press this soon and this near a touch is the same touch told twice.
constexpr uint32_t kFingerEchoMs = 300;
constexpr float kFingerEchoPoints = 24;

InputField* FocusedField(Engine& engine) {
    for (InputField* f : engine.FindObjectsOfType<InputField>())
        if (f->focused) return f;
    return nullptr;
}

bool Contains(const GameObject* o, Vec2 canvas) {
    Vec2 p = o->WorldMatrix().Inverse().Apply(canvas.x, canvas.y);
    return std::fabs(p.x) <= o->size.x / 2 && std::fabs(p.y) <= o->size.y / 2;
}

// The GL implementation behind an OpenGL renderer, empty for other renderers.
std::string GlRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name ||
        std::string_view(info.name).substr(0, 6) != "opengl")
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(const std::string& gl) {
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

// A DRM render node driven by a real GPU's kernel driver; virtual ones draw in software anyway.
bool HasGpuRenderNode() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/sys/class/drm", ec)) {
        std::string node = e.path().filename().string();
        if (node.rfind("renderD", 0) != 0) continue;
        fs::path driver = fs::read_symlink(e.path() / "device" / "driver", ec);
        if (ec) continue;
        std::string name = driver.filename().string();
        if (name != "vgem" && name != "vkms" && name != "simpledrm") return true;
    }
    return false;
}

}  // namespace

void NoSessionBusAutolaunch() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        if (std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec)) return;
    }
    // An input method or a screensaver to ask would be on an existing bus; a bus started now
    // would be empty, and starting one costs a fork of the whole game before its window shows.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

RendererKind DetectRenderer() {
    if (const char* forced = std::getenv("NEBRIX_RENDERER")) {
        std::string_view f(forced);
        if (f == "software") return RendererKind::Software;
        if (f == "accelerated") return RendererKind::Accelerated;
    }
    return HasGpuRenderNode() ? RendererKind::Accelerated : RendererKind::Software;
}

uint32_t Window::WakeEventType() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

void Window::WaitForEvent(double seconds) const {
    if (surface_ || seconds <= 0) return;
    // Whole milliseconds, rounded up: waking a little early would only spin once more.
    int ms = static_cast<int>(std::min(std::ceil(seconds * 1000), 1e6));
    SDL_WaitEventTimeout(nullptr, ms);
}

std::optional<Key> KeyForSdl(int32_t sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_u:
            return Key::U;
        case SDLK_h:
            return Key::H;
        case SDLK_F1:
            return Key::F1;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL and EGL drivers keep allocations they never free, made while the video system,
    // the window and the renderer come up; they are not ours to report.
    __lsan::ScopedDisabler driverAllocations;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Result<std::unique_ptr<Window>>::Fail(std::string("SDL video: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A touch must count once: the mouse never makes finger events, and the mouse events SDL
    // makes from fingers are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.display == Display::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result<std::unique_ptr<Window>>::Fail(std::string("SDL window: ") + SDL_GetError());
    }
    RendererKind kind =
        options.renderer == RendererKind::Auto ? DetectRenderer() : options.renderer;
    if (kind == RendererKind::Accelerated) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (options.vsync == VSync::On) rflags |= SDL_RENDERER_PRESENTVSYNC;
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
        if (!w->renderer_) {
            Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() +
                              "), drawing in software");
        } else if (std::string gl = GlRendererName(w->renderer_);
                   options.renderer == RendererKind::Auto && IsSoftwareGl(gl)) {
            Debug::Log("GL is " + gl + ": drawing with the software renderer instead");
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    if (!w->renderer_) {
        // The window surface is shown through the window system's shared memory, without GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_)
        return Result<std::unique_ptr<Window>>::Fail(std::string("SDL renderer: ") +
                                                     SDL_GetError());
    SDL_StartTextInput();
    return Result<std::unique_ptr<Window>>(std::move(w));
}

Result<std::unique_ptr<Window>> Window::OpenSurface(int width, int height) {
    std::unique_ptr<Window> w(new Window());
    w->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!w->surface_)
        return Result<std::unique_ptr<Window>>::Fail(std::string("SDL surface: ") + SDL_GetError());
    w->renderer_ = SDL_CreateSoftwareRenderer(w->surface_);
    if (!w->renderer_)
        return Result<std::unique_ptr<Window>>::Fail(std::string("SDL software renderer: ") +
                                                     SDL_GetError());
    return Result<std::unique_ptr<Window>>(std::move(w));
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

Letterbox Window::CurrentLetterbox() const {
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    return Letterbox::Fit(dw, dh);
}

void Window::Size(int& w, int& h) const {
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetWindowSize(window_, &w, &h);
    }
}

std::optional<Vec2> Window::WindowToCanvas(float wx, float wy) const {
    int ww = 0, wh = 0;
    Size(ww, wh);
    Letterbox box = CurrentLetterbox();
    if (ww <= 0 || wh <= 0) return std::nullopt;
    float kx = static_cast<float>(box.drawableWidth) / ww,
          ky = static_cast<float>(box.drawableHeight) / wh;
    return box.ToCanvas(wx * kx, wy * ky);
}

void Window::Press(Engine& engine, float wx, float wy) {
    std::optional<Vec2> at = WindowToCanvas(wx, wy);
    if (!at) return;
    PointerEvent e{at->x, at->y};
    if (!FocusedField(engine)) {
        engine.PostPointerDown(e);
        return;
    }
    // A press anywhere but on the field being edited ends that edit. The field is unfocused while
    // the press is delivered, so a press on the field itself simply focuses it again.
    Engine* eng = &engine;
    engine.Post([eng, e] {
        std::vector<Ref<InputField>> editing;
        for (InputField* f : eng->FindObjectsOfType<InputField>())
            if (f->focused) {
                editing.emplace_back(f);
                f->focused = false;
            }
        eng->DeliverPointerDown(e);
        for (auto& f : editing)
            if (f && !f->focused) f->EndEdit();
    });
}

void Window::Scroll(Engine& engine, float wx, float wy, float wheelY) {
    std::optional<Vec2> at = WindowToCanvas(wx, wy);
    if (!at) return;
    ListLayout* target = nullptr;
    for (ListLayout* l : engine.FindObjectsOfType<ListLayout>())
        if (Contains(l->gameObject(), *at)) target = l;  // the last made is the inner one
    if (target) target->ScrollBy(-wheelY * kWheelStep);
}

void Window::Drag(Engine& engine, float fromX, float fromY, float toX, float toY) {
    std::optional<Vec2> from = WindowToCanvas(fromX, fromY), to = WindowToCanvas(toX, toY);
    if (!from || !to) return;
    ListLayout* target = nullptr;
    for (ListLayout* l : engine.FindObjectsOfType<ListLayout>())
        if (Contains(l->gameObject(), *from)) target = l;
    if (!target) return;
    target->ScrollBy(target->vertical ? to->y - from->y : from->x - to->x);
}

void Window::ReportFirstFocus() {
    if (firstFocusSent_) return;
    firstFocusSent_ = true;
    AppEvents::NotifyFocus(true);
}

bool Window::EchoOfFinger(uint32_t timestamp, float wx, float wy) const {
    if (!finger_) return false;
    // Some window systems turn a touch into a pointer press of their own as well.
    return timestamp - finger_->timestamp <= kFingerEchoMs &&
           std::fabs(wx - finger_->x) <= kFingerEchoPoints &&
           std::fabs(wy - finger_->y) <= kFingerEchoPoints;
}

void Window::OnKeyDown(Engine& engine, int32_t sdlKeycode, bool shift, bool repeat) {
    if (InputField* f = FocusedField(engine)) {
        // While a field is edited the keys are its own, never a move on the table.
        if (sdlKeycode == SDLK_BACKSPACE)
            f->Backspace();
        else if (sdlKeycode == SDLK_RETURN || sdlKeycode == SDLK_KP_ENTER)
            f->EndEdit();
        return;
    }
    std::optional<Key> key = KeyForSdl(sdlKeycode);
    if (!key) return;
    if (*key == Key::Tab && shift) key = Key::ShiftTab;
    // Holding an arrow walks the focus on; holding Enter or Space must not play or turn again.
    bool arrow = *key == Key::Left || *key == Key::Right || *key == Key::Up || *key == Key::Down;
    if (repeat && !arrow) return;
    engine.PostKeyDown(*key);
}

bool Window::PumpEvents(Engine& engine) {
    if (surface_) return !closed_;
    ReportFirstFocus();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type != SDL_MOUSEMOTION) ++events_;
        switch (ev.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        closed_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        AppEvents::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        AppEvents::NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        AppEvents::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        damaged_ = true;
                        AppEvents::NotifyPause(false);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        damaged_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                // Dragging with the button held scrolls the list under the pointer, as the
                // wheel does; the drag runs against the motion so the content follows the hand.
                if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID)
                    Drag(engine, mouseX_, mouseY_, static_cast<float>(ev.motion.x),
                         static_cast<float>(ev.motion.y));
                mouseX_ = static_cast<float>(ev.motion.x);
                mouseY_ = static_cast<float>(ev.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseX_ = static_cast<float>(ev.button.x);
                mouseY_ = static_cast<float>(ev.button.y);
                if (EchoOfFinger(ev.button.timestamp, mouseX_, mouseY_)) break;
                Press(engine, mouseX_, mouseY_);
                break;
            case SDL_FINGERDOWN: {
                // A touchpad's fingers steer the pointer; its clicks arrive as mouse presses.
                SDL_TouchDeviceType type = SDL_GetTouchDeviceType(ev.tfinger.touchId);
                if (type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
                    type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                    break;
                int ww = 0, wh = 0;
                Size(ww, wh);
                finger_ = FingerPress{ev.tfinger.timestamp, ev.tfinger.x * ww, ev.tfinger.y * wh};
                Press(engine, finger_->x, finger_->y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                float y = ev.wheel.preciseY;
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
                Scroll(engine, mouseX_, mouseY_, y);
                break;
            }
            case SDL_TEXTINPUT:
                if (InputField* f = FocusedField(engine)) f->Type(ev.text.text);
                break;
            case SDL_KEYDOWN:
                OnKeyDown(engine, ev.key.keysym.sym, (ev.key.keysym.mod & KMOD_SHIFT) != 0,
                          ev.key.repeat != 0);
                break;
            default:
                break;
        }
    }
    return !closed_;
}

}  // namespace nebrix::platform::sdl
