// Renders small scenes through the SDL window backend with SDL's offscreen driver and checks the
// pixels: letterbox bars, sprite colours and blending, rotation, fills, text, and press mapping.

#include "e2e/RenderFixture.h"
#include "support/TestWorld.h"

#include "screens/NGradient.h"

#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/FocusManager.h"
#include "platform/Image.h"
#include "platform/AppEvents.h"
#include "platform/InputField.h"
#include "platform/ListLayout.h"
#include "platform/Material.h"
#include "platform/Shadow.h"
#include "platform/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

namespace nebrix {
namespace {

using namespace rendertest;
using namespace platform;
using Shot = platform::sdl::Frame;
using platform::sdl::SdlRenderer;
using platform::sdl::Window;

TEST_P(RenderTest, DrawsTheSceneInsideTheLetterbox) {
    // Bigger than the canvas: the bars must stay black anyway.
    MakeImage("bg", {0, 0}, {4000, 4000}, "", {0, 0, 0.5f, 1});
    MakeImage("red", {-600, 250}, {200, 200}, "test_red", Color::White());
    MakeImage("halfAlpha", {-300, 250}, {200, 200}, "test_half_white", Color::White());
    MakeImage("faded", {0, 250}, {200, 200}, "test_white", {1, 1, 1, 0.5f});
    GameObject* rotated = MakeImage("rotated", {450, 250}, {400, 40}, "test_white", {0, 1, 0, 1});
    rotated->localEulerAngles.z = 30;
    auto fill = [&](const char* name, Vec3 pos, Vec2 size, FillMethod m, float amount) {
        auto* img = MakeImage(name, pos, size, m == FillMethod::Horizontal ? "" : "test_white",
                              {0, 1, 0, 1})
                        ->GetComponent<Image>();
        img->fillMethod = m;
        img->fillAmount = amount;
    };
    fill("bar", {0, -250}, {400, 40}, FillMethod::Horizontal, 0.5f);
    fill("column", {-600, -250}, {100, 200}, FillMethod::Vertical, 0.5f);
    fill("radial", {600, -250}, {200, 200}, FillMethod::Radial360, 0.25f);
    MakeImage("unknown", {-300, -250}, {100, 100}, "no_such_sprite", Color::White());
    GameObject* label = CreateObject("label");
    label->localPosition = {0, 420};
    label->size = {600, 120};
    auto* text = label->AddComponent<Text>();
    text->text = "NEBRIX";
    text->fontSize = 80;
    text->bold = true;
    text->outline = {1, 0, 0, 1};

    Shot f = RenderFrame();
    ASSERT_EQ(f.width, 800);
    ASSERT_EQ(f.height, 800);
    ASSERT_NEAR(renderer_->letterbox().top, 175, 0.5f);
    // Kept for a look when a check fails.
    (void)SdlRenderer::SavePng(
        f, (std::filesystem::temp_directory_path() / ("nebrix_scene_" + GetParam() + ".png"))
               .string());

    for (int x : {0, 399, 799}) {
        ExpectNear(ColorOf(f.At(x, 5)), kBlack, "top bar");
        ExpectNear(ColorOf(f.At(x, 794)), kBlack, "bottom bar");
    }
    ExpectNear(At(f, 300, 0), kBackground, "background");
    ExpectNear(At(f, -600, 250), kRed, "sprite centre");
    // Premultiplied half white over (0, 0, 128): 128 + half the background.
    ExpectNear(At(f, -300, 250), {128, 128, 192}, "premultiplied sprite");
    ExpectNear(At(f, 0, 250), {128, 128, 192}, "faded sprite");

    // 30 degrees anticlockwise: a point 150 units along the turned axis is covered, the same
    // distance along the unturned axis is not.
    ExpectNear(At(f, 450 + 150 * 0.866f, 250 + 150 * 0.5f), kGreen, "rotated quad");
    ExpectNear(At(f, 450 + 150, 250), kBackground, "outside the rotated quad");

    ExpectNear(At(f, -190, -250), kGreen, "bar start");
    ExpectNear(At(f, -10, -250), kGreen, "bar before half");
    ExpectNear(At(f, 10, -250), kBackground, "bar after half");
    ExpectNear(At(f, 190, -250), kBackground, "bar end");
    ExpectNear(At(f, -600, -330), kGreen, "column bottom");
    ExpectNear(At(f, -600, -170), kBackground, "column top");
    ExpectNear(At(f, 650, -200), kGreen, "radial first quarter");
    ExpectNear(At(f, 550, -200), kBackground, "radial last quarter");
    ExpectNear(At(f, 650, -300), kBackground, "radial second quarter");

    ExpectNear(At(f, -300, -250), kBackground, "unknown sprite is skipped");

    // The text: white glyphs and red outline pixels inside its rectangle, nothing beyond it.
    Vec2 lo = renderer_->letterbox().ToPixels({-300, 480}),
         hi = renderer_->letterbox().ToPixels({300, 360});
    int white = 0, red = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
            Rgb c = ColorOf(f.At(x, y));
            if (c.r > 200 && c.g > 200)
                ++white;
            else if (c.r > 200 && c.g < 60)
                ++red;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(red, 100);
    ExpectNear(At(f, -450, 420), kBackground, "left of the text");

    // A second frame must not warn again about the unknown sprite.
    RenderFrame();
    std::lock_guard lock(logMutex_);
    EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                            [](auto& w) { return w.find("no_such_sprite") != std::string::npos; }),
              1);
}

// The software renderer repaints only what changed; whatever changes, the frame it shows must be
// the one a whole repaint would draw.
TEST_P(RenderTest, ARepaintOfWhatChangedShowsTheSameFrameAsAWholeRepaint) {
    MakeImage("bg", {0, 0}, {1920, 1080}, "", {0, 0, 0.5f, 1});
    GameObject* mover = MakeImage("mover", {-500, 200}, {160, 160}, "test_red", Color::White());
    GameObject* turner = MakeImage("turner", {300, -200}, {300, 40}, "test_white", {0, 1, 0, 1});
    GameObject* hidden =
        MakeImage("hidden", {500, 300}, {120, 120}, "test_half_white", Color::White());
    GameObject* over = MakeImage("over", {-450, 220}, {100, 100}, "test_white", {1, 1, 1, 0.5f});
    GameObject* label = CreateObject("label");
    label->localPosition = {0, 420};
    label->size = {700, 120};
    auto* text = label->AddComponent<Text>();
    text->text = "00:09";
    text->fontSize = 80;
    text->outline = {1, 0, 0, 1};
    auto* shadow = label->AddComponent<Shadow>();
    shadow->effectDistance = {6, -6};
    GameObject* glow = MakeImage("glow", {-300, -300}, {200, 200}, "test_white", Color::White());
    auto* gradient = glow->AddComponent<NGradient>();
    auto* scroller = MakeImage("scroll", {600, -350}, {300, 100}, "test_split", Color::White())
                         ->GetComponent<Image>();
    scroller->material = std::make_shared<Material>();
    RenderFrame();

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    Change changes[] = {
        {"a move under a faded image", [&] { mover->localPosition.x += 37; }},
        {"a turn", [&] { turner->localEulerAngles.z = 25; }},
        {"a hide", [&] { hidden->SetActive(false); }},
        {"a wider text", [&] { text->text = "00:10 and more"; }},
        {"a fade", [&] { over->GetComponent<Image>()->color.a = 0.9f; }},
        {"a show again and a narrower text",
         [&] {
             hidden->SetActive(true);
             text->text = "1";
         }},
        {"a gradient's new top colour",
         [&] {
             gradient->topColor = {1, 0.5f, 0, 1};
         }},
        {"a scrolled texture", [&] { scroller->material->mainTextureOffset.x = 0.3f; }},
        {"a longer shadow",
         [&] {
             shadow->effectDistance = {14, -14};
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        Shot partial = RenderFrame();
        if (GetParam() == "software") {
            ASSERT_FALSE(renderer_->lastRepaint().empty()) << c.what;
            const auto& r = renderer_->lastRepaint().front();
            EXPECT_LT(r.w * r.h, partial.width * partial.height / 2) << c.what << ": not partial";
        }
        renderer_->Invalidate();
        Shot whole = RenderFrame();
        ASSERT_EQ(partial.argb.size(), whole.argb.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.argb.size(); ++i)
            differing += partial.argb[i] != whole.argb[i];
        EXPECT_EQ(differing, 0u) << c.what;
    }
    // Nothing changed: nothing is repainted.
    RenderFrame();
    if (GetParam() == "software") {
        EXPECT_TRUE(renderer_->lastRepaint().empty());
    }
}

TEST_P(RenderTest, SavesALookableScreenshot) {
    MakeImage("bg", {0, 0}, {1920, 1080}, "", {0.05f, 0.05f, 0.2f, 1});
    MakeImage("red", {-400, 0}, {300, 300}, "test_red", Color::White());
    GameObject* label = CreateObject("label");
    label->size = {500, 300};
    label->localPosition = {300, 0};
    auto* text = label->AddComponent<Text>();
    text->text = "Solitaire Nebrix: a line of text long enough to wrap";
    text->fontSize = 48;
    text->align = TextAlign::Left;
    Shot f = RenderFrame();
    auto path = std::filesystem::temp_directory_path() / ("nebrix_render_" + GetParam() + ".png");
    auto saved = SdlRenderer::SavePng(f, path.string());
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// The bright pixels' extent inside a canvas rectangle, in window pixels.
struct Extent {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

TEST_P(RenderTest, TextShrinksIntoItsBoxAndStaysReadableInASmallWindow) {
    MakeImage("bg", {0, 0}, {1920, 1080}, "", {0, 0, 0, 1});
    // A banner's name too long for one line at its size, in an 800-pixel window.
    GameObject* banner = CreateObject("banner");
    banner->localPosition = {0, 200};
    banner->size = {600, 100};
    auto* name = banner->AddComponent<Text>();
    name->text = "CLEAR BLACK CARD";
    name->fontSize = 56;
    name->bold = true;
    // A caption that would be drawn 6 pixels high.
    GameObject* caption = CreateObject("caption");
    caption->localPosition = {0, -200};
    caption->size = {300, 60};
    caption->AddComponent<Text>()->text = "TIME";
    caption->GetComponent<Text>()->fontSize = 14;
    // An amount whose box is narrower than the amount at the least readable size.
    GameObject* amount = CreateObject("amount");
    amount->localPosition = {-600, -200};
    amount->size = {40, 40};
    amount->AddComponent<Text>()->text = "x2000";
    amount->GetComponent<Text>()->bold = true;
    amount->GetComponent<Text>()->fontSize = 24;
    Shot f = RenderFrame();
    auto extent = [&](Vec2 lo, Vec2 hi) {
        Extent e;
        Vec2 a = renderer_->letterbox().ToPixels(lo), b = renderer_->letterbox().ToPixels(hi);
        for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y)
            for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x)
                if (ColorOf(f.At(x, y)).r > 128) {
                    e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
                }
        return e;
    };
    // Nothing of the name spills above or below its box, and it is all there on one line.
    Extent inside = extent({-300, 150}, {300, 250});
    EXPECT_EQ(extent({-960, 250}, {960, 400}).height(), 0);
    EXPECT_EQ(extent({-960, 0}, {960, 150}).height(), 0);
    EXPECT_GT(inside.right - inside.left, 200);
    EXPECT_LT(inside.height(), 30);
    EXPECT_GE(extent({-150, -230}, {150, -170}).height(), 8);
    // It overflows its box sideways on one line rather than breaking inside the number.
    Extent number = extent({-800, -300}, {-400, -100});
    EXPECT_GT(number.right - number.left, 30);
    EXPECT_LT(number.height(), 16);
}

TEST_P(RenderTest, MapsPressesFromWindowPixelsToTheCanvas) {
    GameObject* o = MakeImage("button", {500, -400}, {200, 100}, "", {1, 0, 0, 1});
    int clicks = 0;
    o->AddComponent<Button>()->AddListener([&] { ++clicks; });

    window_->Press(engine(), 400, 20);  // in the top bar, above the button's column
    Vec2 edge = WindowPoint(500, -540);
    window_->Press(engine(), edge.x, edge.y + 3);  // just below the canvas: the bottom bar
    Frame();
    EXPECT_EQ(clicks, 0);

    Vec2 centre = WindowPoint(500, -400);
    window_->Press(engine(), centre.x, centre.y);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_P(RenderTest, APressElsewhereEndsTheEditOfTheFocusedField) {
    GameObject* fieldObj = MakeImage("field", {0, 0}, {400, 80}, "", {1, 1, 1, 1});
    auto* field = fieldObj->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& t) { ended.push_back(t); });
    MakeImage("elsewhere", {0, -300}, {400, 80}, "", {1, 1, 1, 1});

    Vec2 onField = WindowPoint(0, 0), offField = WindowPoint(0, -300);
    window_->Press(engine(), onField.x, onField.y);
    Frame();
    ASSERT_TRUE(field->focused);
    field->Type("Ann");
    window_->Press(engine(), onField.x, onField.y);  // pressing the field again keeps editing
    Frame();
    EXPECT_TRUE(field->focused);
    EXPECT_TRUE(ended.empty());

    window_->Press(engine(), offField.x, offField.y);
    Frame();
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(ended, std::vector<std::string>{"Ann"});
}

TEST_P(RenderTest, TheWheelScrollsTheListUnderThePointer) {
    GameObject* listObj = CreateObject("list");
    listObj->localPosition = {-400, 0};
    listObj->size = {300, 400};
    auto* list = listObj->AddComponent<ListLayout>();
    for (int i = 0; i < 10; ++i) CreateObject("row", listObj)->size = {300, 100};
    Frame();

    Vec2 outside = WindowPoint(400, 0), inside = WindowPoint(-400, 0);
    window_->Scroll(engine(), outside.x, outside.y, -1);
    EXPECT_EQ(list->scroll, 0);
    window_->Scroll(engine(), inside.x, inside.y, -1);  // wheel towards the user: later rows
    EXPECT_GT(list->scroll, 0);
    window_->Scroll(engine(), inside.x, inside.y, 100);
    EXPECT_EQ(list->scroll, 0);
}

// A scrolled list shows its cells only inside its view along its axis, whether the frame is drawn
// whole or only where it changed; across the axis a cell may overhang.
TEST_P(RenderTest, AScrolledListPaintsItsCellsOnlyInsideItsView) {
    MakeImage("bg", {0, 0}, {1920, 1080}, "", {0, 0, 0.5f, 1});
    GameObject* listObj = CreateObject("list");
    listObj->size = {600, 400};
    auto* list = listObj->AddComponent<ListLayout>();
    list->spacing = 0;
    for (const char* name : {"a", "b", "c"}) {
        GameObject* row = CreateObject(name, listObj);
        row->size = {800, 300};
        row->AddComponent<Image>()->sprite = "test_red";
        GameObject* label = CreateObject("label", row);
        label->size = {800, 300};
        auto* text = label->AddComponent<Text>();
        text->text = "MM";
        text->fontSize = 200;
        text->color = {1, 1, 1, 1};
    }
    list->scroll = 100;
    Shot first = RenderFrame();
    struct Probe {
        const char* where;
        float x, y;
        Rgb want;
    };
    const Probe probes[] = {
        {"above the view", 0, 260, kBackground},   {"below the view", 0, -260, kBackground},
        {"a cell's edge inside", -280, 190, kRed}, {"overhang across the axis", 380, 120, kRed},
        {"at the bottom edge", -280, -190, kRed},
    };
    for (const Probe& p : probes) ExpectNear(At(first, p.x, p.y), p.want, p.where);

    // Scrolled on: the partial repaint agrees with a whole one.
    list->scroll = 250;
    Shot partial = RenderFrame();
    renderer_->Invalidate();
    Shot whole = RenderFrame();
    ASSERT_EQ(partial.argb.size(), whole.argb.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.argb.size(); ++i) differing += partial.argb[i] != whole.argb[i];
    EXPECT_EQ(differing, 0u);
    for (const Probe& p : probes) ExpectNear(At(whole, p.x, p.y), p.want, p.where);
}

void PushKey(SDL_Keycode key, bool repeat = false, uint16_t mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    ev.key.keysym.mod = mod;
    ev.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&ev);
}

// Keeps the keys of the bare screen, as the card table does, so they all reach Update code.
class KeyOwner : public Component {
    NEBRIX_CLASS(KeyOwner)
};

TEST_P(RenderTest, KeysReachTheGameAsPressesUnlessAFieldIsBeingEdited) {
    engine().focus().SetScreenOwner(CreateObject("table")->AddComponent<KeyOwner>());
    struct Case {
        SDL_Keycode sdl;
        bool repeat;
        std::optional<Key> posted;
        uint16_t mod = KMOD_NONE;
    };
    const Case cases[] = {
        {SDLK_LEFT, false, Key::Left},
        {SDLK_RIGHT, false, Key::Right},
        {SDLK_UP, false, Key::Up},
        {SDLK_DOWN, true, Key::Down},  // held arrows walk on
        {SDLK_RETURN, false, Key::Enter},
        {SDLK_KP_ENTER, false, Key::Enter},
        {SDLK_SPACE, false, Key::Space},
        {SDLK_u, false, Key::U},
        {SDLK_ESCAPE, false, Key::Escape},
        {SDLK_TAB, false, Key::Tab},
        {SDLK_TAB, false, Key::ShiftTab, KMOD_LSHIFT},
        {SDLK_RETURN, true, std::nullopt},  // a held Enter must not play again
        {SDLK_SPACE, true, std::nullopt},
        {SDLK_x, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        PushKey(c.sdl, c.repeat, c.mod);
        window_->PumpEvents(engine());
        Frame();
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space, Key::U,
                      Key::Escape, Key::Tab, Key::ShiftTab})
            EXPECT_EQ(engine().KeyDownThisFrame(k), c.posted == k);
    }

    auto* field =
        MakeImage("field", {0, 0}, {400, 80}, "", {1, 1, 1, 1})->AddComponent<InputField>();
    field->focused = true;
    PushKey(SDLK_u);
    PushKey(SDLK_RETURN);
    window_->PumpEvents(engine());
    Frame();
    EXPECT_FALSE(engine().KeyDownThisFrame(Key::U));
    EXPECT_FALSE(engine().KeyDownThisFrame(Key::Enter));
    EXPECT_FALSE(field->focused);  // Enter ended the edit instead
}

TEST_P(RenderTest, OneTouchIsOnePressWhateverPointerEventsComeWithIt) {
    GameObject* o = MakeImage("button", {0, 0}, {400, 300}, "", {1, 0, 0, 1});
    int clicks = 0;
    o->AddComponent<Button>()->AddListener([&] { ++clicks; });
    Vec2 centre = WindowPoint(0, 0);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = centre.x / 800;
    finger.tfinger.y = centre.y / 800;
    SDL_PushEvent(&finger);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = static_cast<int>(centre.x);
    mouse.button.y = static_cast<int>(centre.y);
    mouse.button.which = SDL_TOUCH_MOUSEID;  // SDL's own copy of the touch
    SDL_PushEvent(&mouse);
    mouse.button.which = 0;  // the window system's copy, at the same spot at once
    SDL_PushEvent(&mouse);
    window_->PumpEvents(engine());
    Frame();
    EXPECT_EQ(clicks, 1);

    // A real click elsewhere on the button still counts.
    mouse.button.x = static_cast<int>(centre.x + 50);
    SDL_PushEvent(&mouse);
    window_->PumpEvents(engine());
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_P(RenderTest, TheFirstPumpReportsTheLaunchFocusOnce) {
    AppEvents::Reset();
    std::vector<bool> seen;
    int id = AppEvents::OnFocus([&](bool focus) { seen.push_back(focus); });
    window_->PumpEvents(engine());
    window_->PumpEvents(engine());
    AppEvents::Remove(id);
    AppEvents::Reset();
    EXPECT_EQ(seen, std::vector<bool>{true});
}

std::string DriverName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// The accelerated renderer takes premultiplied blending directly; the software one gets straight
// alpha instead, and both must look the same.
INSTANTIATE_TEST_SUITE_P(Drivers, RenderTest, ::testing::Values("opengl", "software"), DriverName);

}  // namespace
}  // namespace nebrix
