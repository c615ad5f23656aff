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
    static platform::GameObject* Panel(PopupName name) {
        return Popup::Instance()->dicPopups.at(name)->gameObject();
    }
};

TEST_F(KeyboardPlayWorld, ArrowsAndTabMoveOnlyOverPlayableCards) {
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
        {Key::Tab, "b1"},   {Key::Tab, "b2"},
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

}  // namespace
}  // namespace nebrix::testing
