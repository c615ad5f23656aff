// The window fixture of the render tests: an 800 x 800 window on SDL's offscreen driver (so the
// 16:9 canvas gets bars above and below), a renderer with solid test sprites, and pixel reads in
// canvas coordinates. Parameterised by the SDL render driver.
#pragma once

#include "support/TestWorld.h"

#include "platform/Debug.h"
#include "platform/Image.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nebrix::rendertest {

using namespace platform;
using Shot = platform::sdl::Frame;
using platform::sdl::SdlRenderer;
using platform::sdl::SpriteBitmap;
using platform::sdl::SpriteSource;
using platform::sdl::Window;

struct Rgb {
    int r, g, b;
};

inline Rgb ColorOf(uint32_t p) {
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
}

// Solid test sprites, premultiplied like the content library's.
inline SpriteSource TestSprites() {
    SpriteSource s;
    s.draw = [](std::string_view name) {
        if (name == "test_split") {
            // Left half red, right half white: shows where a texture offset moved the picture.
            std::vector<uint32_t> px(32 * 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) px[y * 32 + x] = x < 16 ? 0xFFFF0000u : 0xFFFFFFFFu;
            return SpriteBitmap{32, 32, px};
        }
        uint32_t px = name == "test_red"          ? 0xFFFF0000u
                      : name == "test_white"      ? 0xFFFFFFFFu
                      : name == "test_half_white" ? 0x80808080u
                                                  : 0u;
        if (px == 0) return SpriteBitmap{};
        return SpriteBitmap{32, 32, std::vector<uint32_t>(32 * 32, px)};
    };
    s.names = [] {
        return std::vector<std::string>{"test_red", "test_white", "test_half_white", "test_split"};
    };
    return s;
}

// A square window, so the 16:9 canvas gets bars above and below.
class RenderTest : public testing::TestWorld, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", GetParam().c_str(), 1);
        auto kind =
            GetParam() == "software" ? sdl::RendererKind::Software : sdl::RendererKind::Accelerated;
        auto w = Window::Open({800, 800, sdl::Display::Windowed, sdl::VSync::Off, "test", kind});
        ASSERT_TRUE(w.ok()) << w.error();
        window_ = std::move(w.value());
        if (window_->RendererName() != GetParam())
            GTEST_SKIP() << GetParam() << " is not available here";
        renderer_ = std::make_unique<SdlRenderer>(*window_, TestSprites());
        sinkId_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(logMutex_);
            if (level == LogLevel::Warning) warnings_.emplace_back(text);
        });
    }
    void TearDown() override {
        Debug::RemoveSink(sinkId_);
        renderer_.reset();
        window_.reset();
        unsetenv("SDL_RENDER_DRIVER");
    }

    GameObject* MakeImage(const char* name, Vec3 pos, Vec2 size, std::string sprite, Color color) {
        GameObject* o = CreateObject(name);
        o->localPosition = pos;
        o->size = size;
        auto* img = o->AddComponent<Image>();
        img->sprite = std::move(sprite);
        img->color = color;
        return o;
    }

    Shot RenderFrame() {
        engine().SetRenderer(renderer_.get());
        renderer_->CaptureNextFrame();
        Frame();
        engine().SetRenderer(nullptr);
        auto f = renderer_->TakeCapture();
        EXPECT_TRUE(f.has_value());
        return f ? *f : Shot{};
    }
    Rgb At(const Shot& f, float cx, float cy) const {
        Vec2 p = renderer_->letterbox().ToPixels({cx, cy});
        return ColorOf(f.At(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    // Window coordinates of a canvas point (the offscreen drawable has the window's size).
    Vec2 WindowPoint(float cx, float cy) const {
        return window_->CurrentLetterbox().ToPixels({cx, cy});
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    int sinkId_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> warnings_;
};

inline void ExpectNear(Rgb got, Rgb want, const char* what) {
    constexpr int kTol = 8;
    EXPECT_NEAR(got.r, want.r, kTol) << what;
    EXPECT_NEAR(got.g, want.g, kTol) << what;
    EXPECT_NEAR(got.b, want.b, kTol) << what;
}

constexpr Rgb kBackground{0, 0, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace nebrix::rendertest
