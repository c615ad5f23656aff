// The decorations: the gradient's colours, the turns, the rising stone and the scrolling texture
// on the test world's clock, and that each keeps the window drawing only while it is shown.

#include "screens/MainTextStyle.h"
#include "screens/NGradient.h"
#include "screens/Rotate.h"
#include "screens/RotateCirlce.h"
#include "screens/ScrollBackground.h"
#include "screens/Stone.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

#include <cmath>
#include <functional>

namespace nebrix::testing {
namespace {

using platform::Color;
using platform::UIVertex;

// Allows one step of an 8-bit channel, 1/255, so rounding and truncating both pass.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1.f / 255) << what;
    EXPECT_NEAR(got.g, want.g, 1.f / 255) << what;
    EXPECT_NEAR(got.b, want.b, 1.f / 255) << what;
    EXPECT_NEAR(got.a, want.a, 1.f / 255) << what;
}

TEST(NGradientMesh, ColoursEachVertexByItsHeightBetweenTheLowestAndTheHighest) {
    NGradient g;
    g.topColor = {1, 0, 0, 1};
    g.bottomColor = {0, 0, 1, 0};
    // A tinted quad of one text line: tops take the top colour, bottoms the bottom one, whatever
    // colour the vertices had (replaced, not multiplied).
    std::vector<UIVertex> v{{{-50, 20}, {0.5f, 0.5f, 0.5f, 1}},
                            {{50, 20}, {0.5f, 0.5f, 0.5f, 1}},
                            {{50, -20}, {0.5f, 0.5f, 0.5f, 1}},
                            {{-50, -20}, {0.5f, 0.5f, 0.5f, 1}},
                            {{0, 0}, {0.5f, 0.5f, 0.5f, 1}}};
    // The heights run from -20 to 20, so the last vertex, at 0, lies (0 + 20) / 40 = 0.5 of the
    // way up. Red and alpha climb from 0 to 127, blue falls from 255 to 128.
    g.ModifyMesh(v);
    ExpectColor(v[0].color, g.topColor, "top left");
    ExpectColor(v[1].color, g.topColor, "top right");
    ExpectColor(v[2].color, g.bottomColor, "bottom right");
    ExpectColor(v[3].color, g.bottomColor, "bottom left");
    // Half way: each 8-bit channel half way (127 of 255, truncated).
    ExpectColor(v[4].color, {127 / 255.f, 0, 128 / 255.f, 127 / 255.f}, "middle");

    // The defaults fade white to black.
    NGradient defaults;
    std::vector<UIVertex> d{{{0, 1}, {}}, {{0, 0}, {}}};
    defaults.ModifyMesh(d);
    ExpectColor(d[0].color, Color::White(), "default top");
    ExpectColor(d[1].color, {0, 0, 0, 1}, "default bottom");

    // All at one height: no span, the bottom colour.
    std::vector<UIVertex> flat{{{-5, 3}, {}}, {{5, 3}, {}}};
    // Highest less lowest is 0 here, so working out a height fraction would mean dividing by zero.
    g.ModifyMesh(flat);
    ExpectColor(flat[0].color, g.bottomColor, "flat");
    ExpectColor(flat[1].color, g.bottomColor, "flat");

    std::vector<UIVertex> none;
    g.ModifyMesh(none);
    EXPECT_TRUE(none.empty());
}

class EffectsWorld : public TestWorld {
protected:
    // The angles are set before any component is added, because Rotate takes the angles it finds
    // when it starts.
    platform::GameObject* Make(const char* name, platform::Vec3 angles = {}) {
        platform::GameObject* o = platform::CreateObject(name);
        o->localEulerAngles = angles;
        return o;
    }
};

TEST_F(EffectsWorld, RotateTurnsAboutTheVerticalAxisAtAHundredDegreesASecondFromWhereItStood) {
    platform::GameObject* o = Make("coin", {10, 20, 30});
    auto* rotate = o->AddComponent<Rotate>();
    Frame();  // starts: the authored angles are taken
    // The starting frame already turns one step, so the second that follows ends one step beyond
    // 120 degrees, not at 120.
    EXPECT_NEAR(rotate->angle.y, 20 + 100 * platform::Time::kFrameStep, 1e-3);
    Advance(1);
    EXPECT_NEAR(o->localEulerAngles.y, std::fmod(20 + 100 * (1 + platform::Time::kFrameStep), 360),
                0.05);
    EXPECT_FLOAT_EQ(o->localEulerAngles.x, 10);
    EXPECT_FLOAT_EQ(o->localEulerAngles.z, 30);
    // Scaled time: half speed at half scale, nothing at 0.
    float before = o->localEulerAngles.y;
    platform::Time::timeScale = 0.5f;
    Advance(1);
    EXPECT_NEAR(o->localEulerAngles.y, std::fmod(before + 50, 360.f), 0.05);
    platform::Time::timeScale = 0;
    before = o->localEulerAngles.y;
    Advance(1);
    EXPECT_FLOAT_EQ(o->localEulerAngles.y, before);
    // The scale is shared by all tests and must go back to 1. The checks in between are EXPECT,
    // which carry on after a failure, so this line is still reached.
    platform::Time::timeScale = 1;
}

TEST_F(EffectsWorld, RotateCirlceTurnsInTheScreenPlaneAtItsSpeed) {
    // fmod keeps the sign of its argument, so 720 is added first. At speed -90 a ring starting
    // near 5 is near -175 two seconds later; -175 + 720 = 545, which wraps to 185.
    auto wrapped = [](float deg) { return std::fmod(deg + 720.f, 360.f); };
    for (float speed : {5.f, -90.f, 0.f}) {
        SCOPED_TRACE(speed);
        platform::GameObject* o = Make("ring", {7, 8, 5});
        o->AddComponent<RotateCirlce>()->speed = speed;
        Frame();
        float start = o->localEulerAngles.z;
        EXPECT_NEAR(start, wrapped(5 + speed * float(platform::Time::kFrameStep)), 1e-3);
        Advance(2);
        EXPECT_NEAR(wrapped(o->localEulerAngles.z), wrapped(start + speed * 2), 0.05);
        EXPECT_FLOAT_EQ(o->localEulerAngles.x, 7);
        EXPECT_FLOAT_EQ(o->localEulerAngles.y, 8);
        platform::Destroy(o);
        Frame();
    }
}

TEST_F(EffectsWorld, StoneRisesItsSpeedEveryFrameInWorldUnitsWhateverTheClock) {
    platform::GameObject* parent = Make("sky");
    // Scaling the parent by 2 tells world units from local ones: ten frames at five local units
    // would lift the stone 100 in the world, not 50. The same scale puts local x 10 at world x 20.
    parent->localScale = {2, 2, 1};
    platform::GameObject* o = platform::CreateObject("stone", parent);
    o->localPosition = {10, -100, 0};
    o->AddComponent<Stone>();
    Frame();
    float y0 = o->position().y;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(o->position().y, y0 + 50, 1e-3) << "five world units a frame";
    EXPECT_NEAR(o->position().x, 20, 1e-3);
    // Per frame, not per second: a frozen clock does not stop it.
    platform::Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) Frame();
    platform::Time::timeScale = 1;
    EXPECT_NEAR(o->position().y, y0 + 100, 1e-3);
}

TEST_F(EffectsWorld, ScrollBackgroundWrapsEveryHundredOverItsSpeedSecondsAndSharesItsMaterial) {
    struct Case {
        double time;
        float speed, want;
    };
    // The offset is the fraction of time * speed / 100. For example, 12.5 s at 10 gives 1.25, kept
    // as 0.25; 1 s at -25 gives -0.25, which wraps up to 0.75, so a negative speed still yields an
    // offset from 0 up to 1.
    const Case cases[] = {{0, 10, 0},        {5, 10, 0.5f},   {10, 10, 0},
                          {12.5, 10, 0.25f}, {1, -25, 0.75f}, {3, 0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(ScrollBackground::OffsetAt(c.time, c.speed), c.want, 1e-5)
            << c.time << " s at " << c.speed;

    auto material = std::make_shared<platform::Material>();
    platform::GameObject* a = Make("band");
    // The material goes on before the scroller is added, so the scroller moves this shared one
    // instead of making its own.
    a->AddComponent<platform::Image>()->material = material;
    a->AddComponent<ScrollBackground>()->scrollSpeed = 10;
    platform::GameObject* b = Make("band copy");
    b->AddComponent<platform::Image>()->material = material;
    Advance(5);
    // The expected value is worked out from the engine's own clock, since the offset follows that
    // time and not the age of the object.
    EXPECT_NEAR(material->mainTextureOffset.x, ScrollBackground::OffsetAt(platform::Time::time, 10),
                1e-5);
    EXPECT_GT(material->mainTextureOffset.x, 0.4f);
    EXPECT_EQ(b->GetComponent<platform::Image>()->material->mainTextureOffset.x,
              material->mainTextureOffset.x)
        << "the image that shares the material scrolls with it";
    EXPECT_FLOAT_EQ(material->mainTextureOffset.y, 0);
    // Without a material of its own it makes one.
    platform::GameObject* c = Make("lone");
    c->AddComponent<platform::Image>();
    c->AddComponent<ScrollBackground>()->scrollSpeed = 10;
    Frame();
    EXPECT_TRUE(c->GetComponent<platform::Image>()->material);
}

// The window sleeps until TimeToNextFrame(): a decoration must keep it at 0 while it is shown, and
// let it sleep again once it is hidden (or does not move).
TEST_F(EffectsWorld, ADecorationKeepsTheWindowDrawingOnlyWhileItIsShown) {
    struct Case {
        const char* what;
        std::function<void(platform::GameObject*)> add;
        bool moves;
    };
    const Case cases[] = {
        {"Rotate", [](platform::GameObject* o) { o->AddComponent<Rotate>(); }, true},
        {"RotateCirlce",
         [](platform::GameObject* o) {
             o->AddComponent<RotateCirlce>();
             o->size = {200, 200};
         },
         true},
        {"Stone", [](platform::GameObject* o) { o->AddComponent<Stone>(); }, true},
        {"ScrollBackground",
         [](platform::GameObject* o) {
             o->AddComponent<platform::Image>();
             o->AddComponent<ScrollBackground>()->scrollSpeed = 4;
         },
         true},
        {"RotateCirlce at speed 0",
         [](platform::GameObject* o) { o->AddComponent<RotateCirlce>()->speed = 0; }, false},
        {"ScrollBackground at speed 0",
         [](platform::GameObject* o) {
             o->AddComponent<platform::Image>();
             // The speed is left at its default, so this also shows that a new ScrollBackground
             // does not move.
             o->AddComponent<ScrollBackground>();
         },
         false},
        {"a styled text",
         [](platform::GameObject* o) {
             auto* style = o->AddComponent<MainTextStyle>();
             style->gradient = o->AddComponent<NGradient>();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::GameObject* o = Make("decoration");
        c.add(o);
        // The first frame starts the components; the second shows what they ask for once running.
        Frame();
        Frame();
        // A moving decoration may ask for its next frame up to 0.1 s away, so it can draw on a
        // slower beat than every frame; a still one must let the window sleep for more than a
        // second.
        if (c.moves)
            EXPECT_LE(engine().TimeToNextFrame(), 0.1);
        else
            EXPECT_GT(engine().TimeToNextFrame(), 1);
        o->SetActive(false);
        Frame();
        EXPECT_GT(engine().TimeToNextFrame(), 1) << "hidden, nothing is due";
        // The simulator never steps for a decoration.
        o->SetActive(true);
        Frame();
        // Checked while the decoration is shown: it may ask for frames, but it must not bring the
        // next event to within a second.
        EXPECT_GT(engine().TimeToNextEvent(), 1);
        // Removed and given a frame to go, so that this decoration does not pull down the times
        // measured for the next case.
        platform::Destroy(o);
        Frame();
    }
}

}  // namespace
}  // namespace nebrix::testing
