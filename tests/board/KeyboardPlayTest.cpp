#include "board/KeyboardPlay.h"
#include "board/TableWorld.h"

#include "board/GameUIController.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"

#include "platform/Clickable.h"
#include "platform/FocusManager.h"
#include "platform/Input.h"
#include "screens/PopupItem.h"

namespace nebrix::testing {
namespace {

using platform::Key;

// b2 covers b0, b3 is face down, so only b2 (upper row) and b1 (lower row) take the focus.
const std::vector<BoardCard> kBoard = {
    {.number = 9, .x = -300, .y = 100},
    {.number = 6, .x = 10, .y = 100},
    {.number = 4, .bot = {0}, .x = -300, .y = 250},
    {.number = 6, .isFlip = false, .x = 300, .y = 100},
};

class KeyboardPlayWorld : public TableWorld {
protected:
    void Press(Key k) {
        engine().PostKeyDown(k);
        Frame();
    }
    KeyboardPlay& keys() { return *platform::FindObjectOfType<KeyboardPlay>(); }
    std::string FocusId() {
        Card* c = keys().Focused();
        return c ? c->automationId : "";
    }
    platform::GameObject& ring() { return *keys().focusRing; }
    platform::Clickable* UiFocus() { return engine().focus().Focused(); }
    std::string UiFocusName() {
        platform::Clickable* c = UiFocus();
        return c ? c->gameObject()->name : "";
    }
    bool UiRingShown() {
        for (platform::GameObject* r : engine().Roots())
            if (r->name == "UiFocusRing") return r->activeSelf();
        return false;
    }
    // Tab until the keys are back on the cards; the buttons passed on the way.
    std::vector<std::string> TabRound(Key key = Key::Tab) {
        std::vector<std::string> seen;
        for (int i = 0; i < 30 && keys().ButtonsHaveKeys(); ++i) {
            seen.push_back(UiFocusName());
            Press(key);
        }
        return seen;
    }
    static platform::GameObject* Panel(PopupName name) {
        return Popup::Instance()->dicPopups.at(name)->gameObject();
    }
};

TEST_F(KeyboardPlayWorld, ArrowsMoveOnlyOverPlayableCards) {
    StartLevel(kBoard, {{.number = 5}});
    EXPECT_EQ(FocusId(), "");
    EXPECT_FALSE(ring().activeSelf());
    struct Step {
        Key key;
        const char* focus;
    };
    const Step steps[] = {
        {Key::Right, "b2"},  // the first press shows the focus on the first card in reading order
        {Key::Right, "b1"},  // b0 is covered
        {Key::Right, "b1"},  // b3 is face down: nothing further right
        {Key::Up, "b2"},    {Key::Down, "b1"}, {Key::Left, "b2"},
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(FocusId(), s.focus) << "after key " << int(s.key);
    }
    EXPECT_TRUE(ring().activeSelf());
    EXPECT_EQ(ring().position().x, card("b2").gameObject()->position().x);
    EXPECT_EQ(ring().position().y, card("b2").gameObject()->position().y);
}

TEST_F(KeyboardPlayWorld, EnterPlaysTheFocusedCardAndTheFocusMovesToTheNearestPlayable) {
    StartLevel(kBoard, {{.number = 5}});
    Press(Key::Right);
    Press(Key::Right);
    ASSERT_EQ(FocusId(), "b1");
    Press(Key::Enter);
    EXPECT_EQ(WasteTopId(), "b1");
    EXPECT_EQ(FocusId(), "b2");
    EXPECT_TRUE(ring().activeSelf());
    // A wrong card shakes as a press would, and the ring turns with it (a frame behind, as it
    // follows in the frame step and the shake moves afterwards).
    Press(Key::Up);
    ASSERT_EQ(FocusId(), "b2");
    Sounds();
    Press(Key::Enter);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"WrongCard"});
    Advance(0.05);
    float angle = card("b2").gameObject()->localEulerAngles.z;
    Frame();
    EXPECT_EQ(ring().localEulerAngles.z, angle);
    EXPECT_NE(angle, 0);

    // A press with the pointer puts the keys aside: the ring goes until the next key.
    engine().DeliverPointerDown({900, -500});
    Frame();
    EXPECT_FALSE(ring().activeSelf());
    Press(Key::Left);
    EXPECT_EQ(FocusId(), "b2");
    EXPECT_TRUE(ring().activeSelf());
}

TEST_F(KeyboardPlayWorld, SpaceTurnsTheStackAndUUndoesOnlyWhileOffered) {
    StartLevel(kBoard, {{.number = 7}, {.number = 5}});
    Press(Key::U);  // one waste card: no undo offered
    EXPECT_EQ(gc().timesReturnCard, 0);
    Press(Key::Space);
    Advance(0.75);
    EXPECT_EQ(WasteTopId(), "s0");
    ASSERT_TRUE(GameUIController::Instance()->buttonReturnCard->activeSelf());
    Press(Key::U);
    EXPECT_EQ(gc().timesReturnCard, 1);
    Advance(0.6);
    EXPECT_EQ(Stack(), std::vector<std::string>{"s0"});
}

TEST_F(KeyboardPlayWorld, PopupsTakeTheKeysAndEscapeClosesTheTopOne) {
    StartLevel(kBoard, {{.number = 7}, {.number = 5}});
    const std::string waste = WasteTopId();
    Popup::Instance()->OpenPopup(PopupName::SETTING);
    Popup::Instance()->OpenPopup(PopupName::NOTENOUGHGOLD);
    Press(Key::Right);  // shows the focus on the notice, not on a card
    EXPECT_EQ(FocusId(), "");
    ASSERT_NE(UiFocus(), nullptr);
    EXPECT_TRUE(UiFocus()->gameObject()->IsChildOf(Panel(PopupName::NOTENOUGHGOLD)));
    Press(Key::Escape);
    EXPECT_EQ(Popup::Instance()->ShownPopups(), std::vector<PopupName>{PopupName::SETTING});
    Press(Key::Escape);
    EXPECT_TRUE(Popup::Instance()->ShownPopups().empty());
    // On the bare table Escape pauses, so Home and the switches are in reach of the keys.
    Press(Key::Escape);
    EXPECT_EQ(Popup::Instance()->ShownPopups(), std::vector<PopupName>{PopupName::SETTING});
    Press(Key::Escape);

    bool ran = false;
    PopupConfirm::Instance()->ShowPopupConfirm([&ran] { ran = true; }, ConfirmType::WATCHADS,
                                               "Watch?");
    Press(Key::Escape);
    EXPECT_FALSE(PopupConfirm::Instance()->popupConfirm->activeSelf());
    EXPECT_FALSE(ran);
    EXPECT_EQ(WasteTopId(), waste);
    Press(Key::Right);
    EXPECT_EQ(FocusId(), "b2");
}

TEST_F(KeyboardPlayWorld, SpaceOnTheEmptyStackHandsTheKeysToTheOutOfMovesOffer) {
    StartLevel(kBoard, {{.number = 5}});
    GameUIController* ui = GameUIController::Instance();
    ASSERT_TRUE(ui->outOfMove->activeInHierarchy());
    Press(Key::Right);  // a card may still fit: the table keeps the keys
    EXPECT_EQ(FocusId(), "b2");
    Press(Key::Space);
    Frame();
    EXPECT_FALSE(ring().activeSelf());
    ASSERT_NE(UiFocus(), nullptr);
    EXPECT_EQ(UiFocus()->gameObject(), ui->buttonAddMoreCard.get());
    // Escape closes the offer and the cards have the keys again.
    Press(Key::Escape);
    EXPECT_FALSE(ui->outOfMove->activeInHierarchy());
    Press(Key::Left);
    EXPECT_EQ(FocusId(), "b2");
    EXPECT_TRUE(ring().activeSelf());
    // Space opens it again in the stack's place, and Enter buys the three cards.
    Press(Key::Space);
    EXPECT_TRUE(ui->outOfMove->activeInHierarchy());
    Frame();
    Press(Key::Enter);
    Advance(1.5);
    EXPECT_EQ(gc().timesAddMoreCard, 1);
    EXPECT_EQ(Stack().size(), 3u);
}

TEST_F(KeyboardPlayWorld, TabTakesTheKeysToTheTableButtonsAndRoundBackToTheCards) {
    StartLevel(kBoard, {{.number = 7}, {.number = 5}});
    Press(Key::Right);
    ASSERT_EQ(FocusId(), "b2");
    EXPECT_NE(keys().keysHint->text.find("TAB"), std::string::npos);

    // Tab: the item row has the focus, shown by the widget ring; the card ring goes.
    Press(Key::Tab);
    ASSERT_TRUE(keys().ButtonsHaveKeys());
    EXPECT_EQ(UiFocusName(), "BoosterSee");
    EXPECT_TRUE(UiRingShown());
    EXPECT_FALSE(ring().activeSelf());
    EXPECT_NE(keys().keysHint->text.find("ESC"), std::string::npos);

    // Every button of the table is one stop of the cycle, and Tab round ends on the cards again.
    std::vector<std::string> seen = TabRound();
    for (const char* name : {"BoosterSee", "BoosterCardNebrix", "BoosterCardRocket",
                             "BoosterCardWild", "ButtonHint", "ButtonSetting", "ButtonHome"})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 1) << name;
    EXPECT_EQ(seen.front(), "BoosterSee");
    EXPECT_EQ(FocusId(), "b2");
    EXPECT_TRUE(ring().activeSelf());
    EXPECT_FALSE(UiRingShown());
    // Shift+Tab walks the same cycle backwards.
    Press(Key::ShiftTab);
    std::vector<std::string> back = TabRound(Key::ShiftTab);
    EXPECT_EQ(std::vector<std::string>(back.rbegin(), back.rend()), seen);
    EXPECT_EQ(FocusId(), "b2");
}

TEST_F(KeyboardPlayWorld, TheItemsAndInventoryCardsArePressedByKeysInPlay) {
    StartLevel(kBoard, {{.number = 7}, {.number = 5}});
    player().itemSee = 2;
    player().itemRocket = 2;
    Press(Key::Tab);
    ASSERT_EQ(UiFocusName(), "BoosterSee");
    Press(Key::Enter);
    EXPECT_EQ(player().itemSee, 1);
    EXPECT_TRUE(card("b3").isSee);
    while (keys().ButtonsHaveKeys() && UiFocusName() != "BoosterCardRocket") Press(Key::Tab);
    ASSERT_EQ(UiFocusName(), "BoosterCardRocket");
    Press(Key::Enter);
    ASSERT_NE(CardController::FindCardById("i0"), nullptr);
    EXPECT_EQ(CardController::FindCardById("i0")->funcType, Types::FuncType::Rocket);
    EXPECT_EQ(player().itemRocket, 1);
    Advance(2);
    // A popup opened from a button gives the focus back to it; Escape then returns to the cards
    // without opening the pause.
    while (keys().ButtonsHaveKeys() && UiFocusName() != "ButtonSetting") Press(Key::Tab);
    Press(Key::Enter);
    ASSERT_EQ(Popup::Instance()->ShownPopups(), std::vector<PopupName>{PopupName::SETTING});
    Press(Key::Escape);
    EXPECT_TRUE(Popup::Instance()->ShownPopups().empty());
    Frame();
    EXPECT_EQ(UiFocusName(), "ButtonSetting");
    Press(Key::Escape);
    EXPECT_FALSE(keys().ButtonsHaveKeys());
    EXPECT_TRUE(Popup::Instance()->ShownPopups().empty());
    EXPECT_NE(FocusId(), "");
    EXPECT_TRUE(ring().activeSelf());
}

}  // namespace
}  // namespace nebrix::testing
