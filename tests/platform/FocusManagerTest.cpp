#include "platform/FocusManager.h"
#include "support/TestWorld.h"

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/ListLayout.h"
#include "platform/Toggle.h"

#include <cmath>
#include <string>
#include <vector>

namespace nebrix::platform {
namespace {

// A screen with a row of two buttons over a third and a toggle, one button that takes no presses,
// and a hidden popup: a full-screen dim holding its own two buttons.
class FocusWorld : public testing::TestWorld {
protected:
    FocusWorld() {
        Engine::BuildScope scope;
        GameObject* screen = Widget("Screen", nullptr, 0, 0, 1920, 1080);
        screen->GetComponent<Image>()->raycastTarget = false;
        AddButton("A", screen, -300, 200);
        AddButton("B", screen, 300, 210);  // same row as A despite the few units
        AddButton("C", screen, 0, -100)->focusDefault = true;
        AddButton("Off", screen, 0, -300)->interactable = false;
        GameObject* t = Widget("T", screen, 600, -100, 120, 60);
        toggle = t->AddComponent<Toggle>();
        popup = Widget("Dim", screen, 0, 0, 1920, 1080);
        AddButton("No", popup, -150, -50);
        AddButton("Yes", popup, 150, -50)->focusDefault = true;
        popup->SetActive(false);
    }
    GameObject* Widget(std::string name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = CreateObject(std::move(name), parent);
        o->localPosition = {x, y, 0};
        o->size = {w, h};
        o->AddComponent<Image>();
        return o;
    }
    Button* AddButton(const std::string& name, GameObject* parent, float x, float y) {
        Button* b = Widget(name, parent, x, y, 200, 80)->AddComponent<Button>();
        b->AddListener([this, name] { pressed.push_back(name); });
        return b;
    }
    void Press(Key k) {
        engine().PostKeyDown(k);
        Frame();
    }
    std::string Focus() {
        Clickable* c = engine().focus().Focused();
        return c ? c->gameObject()->name : "";
    }
    GameObject* Ring() {
        for (GameObject* r : engine().Roots())
            if (r->name == "UiFocusRing") return r;
        return nullptr;
    }

    Toggle* toggle = nullptr;
    GameObject* popup = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(FocusWorld, KeysWalkTheReachableWidgetsInReadingOrderAndPressThem) {
    Frame();
    EXPECT_EQ(Focus(), "");
    EXPECT_EQ(Ring(), nullptr);
    struct Step {
        Key key;
        const char* focus;
    };
    const Step steps[] = {
        {Key::Tab, "C"},  // the first key shows the focus on the default widget only
        {Key::Tab, "T"},  {Key::Tab, "A"},   {Key::ShiftTab, "T"},  // Off is skipped
        {Key::Up, "B"},   {Key::Left, "A"},  {Key::Left, "A"},      // nothing further left
        {Key::Down, "C"}, {Key::Right, "T"},
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focus(), s.focus) << "after key " << int(s.key);
    }
    EXPECT_TRUE(pressed.empty());
    Press(Key::Space);
    EXPECT_TRUE(toggle->isOn());
    Press(Key::Left);
    Press(Key::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"C"});
    // Keys used by the focus are the focus's: Update code never sees them.
    engine().PostKeyDown(Key::Enter);
    engine().PostKeyDown(Key::U);
    Frame();
    EXPECT_FALSE(engine().KeyDownThisFrame(Key::Enter));
    EXPECT_TRUE(engine().KeyDownThisFrame(Key::U));

    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->activeSelf());
    EXPECT_EQ(engine().Roots().back(), Ring());  // drawn over everything
    EXPECT_EQ(Ring()->position().x, 0);
    EXPECT_EQ(Ring()->position().y, -100);
    engine().DeliverPointerDown({900, 500});
    Frame();
    EXPECT_FALSE(Ring()->activeSelf());
    EXPECT_EQ(Focus(), "");
}

TEST_F(FocusWorld, APopupHoldsTheFocusAndClosingItGivesItBack) {
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(Focus(), "T");
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(Focus(), "Yes");  // the popup's default, at once while the keys are in use
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Press(Key::Tab);
        seen.push_back(Focus());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"No", "Yes", "No", "Yes"}));
    Press(Key::Up);  // what lies under the dim is out of reach
    EXPECT_EQ(Focus(), "Yes");
    popup->SetActive(false);
    Frame();
    EXPECT_EQ(Focus(), "T");

    // A group that takes no presses takes no focus either.
    auto* group = popup->AddComponent<CanvasGroup>();
    group->interactable = false;
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(Focus(), "");
    EXPECT_FALSE(Ring()->activeSelf());
}

TEST_F(FocusWorld, AScrolledListTakesPressesInItsViewOnlyAndScrollsTheFocusedCellIntoIt) {
    ListLayout* list = nullptr;
    {
        Engine::BuildScope scope;
        // Six rows of 80 with 20 between in a view of 300: R0 to R2 show, R3 to R5 lie below.
        GameObject* view = Widget("List", nullptr, -700, 0, 240, 300);
        view->GetComponent<Image>()->raycastTarget = false;
        list = view->AddComponent<ListLayout>();
        list->spacing = 20;
        for (int i = 0; i < 6; ++i) AddButton("R" + std::to_string(i), view, 0, 0);
    }
    Frame();
    auto row = [&](int i) { return list->gameObject()->children()[size_t(i)]; };
    auto pressAt = [&](GameObject* o) {
        pressed.clear();
        Vec2 at = o->WorldMatrix().Apply(0, 0);
        engine().DeliverPointerDown({at.x, at.y});
        return pressed;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(pressAt(row(1)), Names{"R1"});
    EXPECT_EQ(pressAt(row(3)), Names{});  // scrolled out of the view: a hidden part

    struct Step {
        Key key;
        const char* focus;
    };
    const Step steps[] = {{Key::Tab, "C"},
                          {Key::Left, "R2"},
                          {Key::Down, "R3"},
                          {Key::Down, "R4"},
                          {Key::Down, "R5"}};
    for (const Step& st : steps) {
        Press(st.key);
        ASSERT_EQ(Focus(), st.focus);
        // The focused cell shows whole in the view, and the ring is on it.
        GameObject* cell = engine().focus().Focused()->gameObject();
        if (cell->parent() == list->gameObject()) {
            EXPECT_LE(std::fabs(cell->localPosition.y) + cell->size.y / 2, 150.f) << st.focus;
            EXPECT_EQ(Ring()->position().y, cell->position().y) << st.focus;
        }
    }
    EXPECT_EQ(list->scroll, 280.f);  // at the end of its content
    EXPECT_EQ(pressAt(row(5)), Names{"R5"});
    EXPECT_EQ(pressAt(row(0)), Names{});
    Press(Key::Up);  // shows the focus again, on R5
    for (int i = 0; i < 3; ++i) Press(Key::Up);
    EXPECT_EQ(Focus(), "R2");
    EXPECT_EQ(pressAt(row(2)), Names{"R2"});
}

// Keeps the keys of the bare screen, as the card table does.
class Owner : public Component {
    NEBRIX_CLASS(Owner)
};

TEST_F(FocusWorld, AScreenOwnerKeepsItsKeysUntilAPanelCoversItAndEscapeGoesToTheGame) {
    GameObject* table = CreateObject("Table");
    engine().focus().SetScreenOwner(table->AddComponent<Owner>());
    std::vector<GameObject*> cancelled;
    FocusManager::SetCancelHandler([&](GameObject* blocker) {
        cancelled.push_back(blocker);
        if (blocker) blocker->SetActive(false);
        return blocker != nullptr;
    });
    Press(Key::Right);
    EXPECT_TRUE(engine().KeyDownThisFrame(Key::Right));
    EXPECT_EQ(Focus(), "");
    Press(Key::Escape);  // nothing to close: the key stays the screen's
    EXPECT_TRUE(engine().KeyDownThisFrame(Key::Escape));

    popup->SetActive(true);
    Frame();
    EXPECT_EQ(Focus(), "Yes");
    Press(Key::Right);
    EXPECT_FALSE(engine().KeyDownThisFrame(Key::Right));
    Press(Key::Escape);
    EXPECT_FALSE(engine().KeyDownThisFrame(Key::Escape));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(cancelled, (std::vector<GameObject*>{nullptr, popup}));
    Press(Key::Left);
    EXPECT_TRUE(engine().KeyDownThisFrame(Key::Left));
    FocusManager::SetCancelHandler(nullptr);
}

}  // namespace
}  // namespace nebrix::platform
