// The drawing effects through the SDL window backend: per-vertex gradients on images and texts,
// text shadows, and a wrapped texture offset, read back as pixels.

#include "e2e/RenderFixture.h"

#include "screens/NGradient.h"

#include "platform/CanvasGroup.h"
#include "platform/Material.h"
#include "platform/Shadow.h"
#include "platform/Text.h"

namespace nebrix {
namespace {

using namespace rendertest;

class RenderEffectsTest : public RenderTest {};

// Samples a little inside the rectangle's edges: the corners of a 400 x 400 image at the origin.
constexpr float kEdge = 190;

TEST_P(RenderEffectsTest, AGradientRunsFromTheBottomColourToTheTopColour) {
    struct Case {
        const char* what;
        std::string sprite;  // "" draws a plain quad
        Color top, bottom;
        float groupAlpha;
        Rgb wantTop, wantMid, wantBottom;
    };
    const Case cases[] = {
        {"defaults on a white sprite",
         "test_white",
         Color::White(),
         {0, 0, 0, 1},
         1,
         {250, 250, 250},
         {128, 128, 128},
         {5, 5, 5}},
        {"red over blue on a plain quad",
         "",
         {1, 0, 0, 1},
         {0, 0, 1, 1},
         1,
         {250, 0, 5},
         {128, 0, 128},
         {5, 0, 250}},
        // The fade of a CanvasGroup still applies over the black background.
        {"half faded",
         "test_white",
         {0, 1, 0, 1},
         {0, 1, 0, 1},
         0.5f,
         {0, 128, 0},
         {0, 128, 0},
         {0, 128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = MakeImage("g", {0, 0}, {400, 400}, c.sprite, Color::White());
        auto* gradient = o->AddComponent<NGradient>();
        gradient->topColor = c.top;
        gradient->bottomColor = c.bottom;
        o->AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
        Shot f = RenderFrame();
        // Vertex colours: the same along a row, blended down the rectangle.
        ExpectNear(At(f, -kEdge, kEdge), c.wantTop, "top left");
        ExpectNear(At(f, kEdge, kEdge), c.wantTop, "top right");
        ExpectNear(At(f, 0, 0), c.wantMid, "middle");
        ExpectNear(At(f, -kEdge, -kEdge), c.wantBottom, "bottom left");
        ExpectNear(At(f, kEdge, -kEdge), c.wantBottom, "bottom right");
        ExpectNear(At(f, 0, 300), kBlack, "outside");
        Destroy(o);
        Frame();
    }
}

TEST_P(RenderEffectsTest, AGradientOverATextColoursItsGlyphTopsAndBottoms) {
    GameObject* o = CreateObject("label");
    o->size = {1200, 300};
    auto* text = o->AddComponent<Text>();
    text->text = "IIIIII";
    text->fontSize = 200;
    text->bold = true;
    auto* gradient = o->AddComponent<NGradient>();
    gradient->topColor = {1, 0, 0, 1};
    gradient->bottomColor = {0, 0, 1, 1};
    Shot f = RenderFrame();
    // The topmost and lowest lit rows of the glyphs, scanned in window pixels.
    int top = -1, bottom = -1;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            Rgb p = ColorOf(f.At(x, y));
            if (p.r + p.b > 200) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
    ASSERT_GE(top, 0) << "no text drawn";
    ASSERT_GT(bottom - top, 20);
    auto rowColour = [&](int y) {
        Rgb sum{0, 0, 0};
        for (int x = 0; x < f.width; ++x) {
            Rgb p = ColorOf(f.At(x, y));
            if (p.r + p.b > 100) sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
        }
        return sum;
    };
    Rgb high = rowColour(top + 2), low = rowColour(bottom - 2);
    EXPECT_GT(high.r, 3 * high.b) << "glyph tops are the top colour";
    EXPECT_GT(low.b, 3 * low.r) << "glyph bottoms are the bottom colour";
}

TEST_P(RenderEffectsTest, AShadowLiesBelowAndBesideTheText) {
    MakeImage("bg", {0, 0}, {1920, 1080}, "", {0, 0, 0.5f, 1});
    GameObject* o = CreateObject("label");
    o->size = {600, 300};
    auto* text = o->AddComponent<Text>();
    text->text = "I";
    text->fontSize = 240;
    text->bold = true;
    auto* shadow = o->AddComponent<Shadow>();
    shadow->effectColor = {1, 0, 0, 1};
    shadow->effectDistance = {60, -60};
    Shot f = RenderFrame();
    // The glyph's stem at the centre is white; the shadow shows right of and below it.
    ExpectNear(At(f, 0, 0), kWhite, "the text");
    ExpectNear(At(f, 60, -60), kRed, "its shadow");
    ExpectNear(At(f, -60, 60), kBackground, "nothing on the other side");
}

TEST_P(RenderEffectsTest, ATextureOffsetWrapsThePictureAround) {
    struct Case {
        float offset;
        Rgb left, right;
    };
    // test_split is red on its left half, white on its right.
    const Case cases[] = {{0, kRed, kWhite}, {0.5f, kWhite, kRed}, {1.5f, kWhite, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        GameObject* o = MakeImage("s", {0, 0}, {400, 200}, "test_split", Color::White());
        o->GetComponent<Image>()->material = std::make_shared<Material>();
        o->GetComponent<Image>()->material->mainTextureOffset = {c.offset, 0};
        Shot f = RenderFrame();
        ExpectNear(At(f, -150, 0), c.left, "left quarter");
        ExpectNear(At(f, 150, 0), c.right, "right quarter");
        ExpectNear(At(f, 0, 150), kBlack, "above");
        Destroy(o);
        Frame();
    }
}

std::string DriverName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(Drivers, RenderEffectsTest, ::testing::Values("opengl", "software"),
                         DriverName);

}  // namespace
}  // namespace nebrix
