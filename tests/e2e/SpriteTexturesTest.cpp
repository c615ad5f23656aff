// The software renderer lets go of sprite textures it has not shown for a while and fetches them
// again when they come back: what the window shows never changes, and nothing is fetched over
// and over.

#include "e2e/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace nebrix {
namespace {

using namespace rendertest;

class SpriteTexturesTest : public RenderTest {
protected:
    static constexpr int kSide = 64;

    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SpriteSource s;
        // A pattern, so a smaller copy differs from a flat colour.
        s.draw = [this](std::string_view name) {
            ++fetched_[std::string(name)];
            uint32_t tint = name == "sprite_a" ? 0x00FF4000u : 0x000040FFu;
            std::vector<uint32_t> px(kSide * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    px[y * kSide + x] = ((x / 4 + y / 4) % 2) ? 0xFF000000u | tint : 0xFFFFFFFFu;
            return SpriteBitmap{kSide, kSide, px};
        };
        s.names = [] { return std::vector<std::string>{"sprite_a", "sprite_b"}; };
        s.reloadable = true;
        renderer_ = std::make_unique<SdlRenderer>(*window_, s);
        renderer_->SetClock([this] { return nowMs_; });
    }
    void Wait() { nowMs_ += SdlRenderer::kIdleMs + 1; }
    static size_t Bytes(int w, int h) { return static_cast<size_t>(w) * h * 4; }
    static size_t Differing(const Shot& a, const Shot& b) {
        if (a.argb.size() != b.argb.size()) return SIZE_MAX;
        size_t n = 0;
        for (size_t i = 0; i < a.argb.size(); ++i) n += a.argb[i] != b.argb[i];
        return n;
    }

    uint64_t nowMs_ = 1000;
    std::map<std::string, int> fetched_;
};

TEST_P(SpriteTexturesTest, UnshownTexturesAreLetGoOfAndComeBackAsTheyWere) {
    MakeImage("bg", {0, 0}, {1920, 1080}, "", {0, 0, 0.5f, 1});
    // At 800 px wide the canvas is drawn at 5/12: 160 units keep the sprite's full size, 64 units
    // are a smaller copy.
    GameObject* big = MakeImage("big", {-400, 0}, {160, 160}, "sprite_a", Color::White());
    GameObject* small = MakeImage("small", {300, 0}, {64, 64}, "sprite_b", Color::White());
    const Shot first = RenderFrame();
    const int shown = static_cast<int>(std::lround(64 * renderer_->letterbox().scale));
    const size_t copy = Bytes(shown, shown);
    // Never drawn at its full size, the small one keeps only its copy.
    EXPECT_EQ(renderer_->SpriteTextureBytes(), Bytes(kSide, kSide) + copy);

    // Frames go on: what each sprite needs stays, and nothing is fetched again.
    Wait();
    big->localPosition.x += 1;  // a frame happens only when something changes
    RenderFrame();
    big->localPosition.x -= 1;
    EXPECT_EQ(Differing(RenderFrame(), first), 0u);
    EXPECT_EQ(renderer_->SpriteTextureBytes(), Bytes(kSide, kSide) + copy);
    EXPECT_EQ(fetched_["sprite_a"], 1);
    EXPECT_EQ(fetched_["sprite_b"], 1);

    // Off screen for a while: both go; back on screen they look as before.
    big->SetActive(false);
    small->SetActive(false);
    RenderFrame();
    Wait();
    RenderFrame();
    EXPECT_EQ(renderer_->SpriteTextureBytes(), 0u);
    big->SetActive(true);
    small->SetActive(true);
    EXPECT_EQ(Differing(RenderFrame(), first), 0u);
    EXPECT_EQ(fetched_["sprite_a"], 2);
    EXPECT_EQ(fetched_["sprite_b"], 2);

    // Shown at both sizes: the full size fetched again stays, however long it is unused.
    Wait();
    RenderFrame();
    small->size = {160, 160};
    RenderFrame();
    small->size = {64, 64};
    for (int i = 0; i < 3; ++i) {
        Wait();
        small->localPosition.y += 1;
        RenderFrame();
    }
    EXPECT_EQ(fetched_["sprite_b"], 3);
    EXPECT_EQ(renderer_->SpriteTextureBytes(), 2 * Bytes(kSide, kSide) + copy);
}

std::string DriverName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// Only the software renderer lets go of textures.
INSTANTIATE_TEST_SUITE_P(Drivers, SpriteTexturesTest, ::testing::Values("software"), DriverName);

}  // namespace
}  // namespace nebrix
