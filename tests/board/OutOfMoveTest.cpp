#include "board/TableWorld.h"

#include "board/GameUIController.h"

namespace nebrix::testing {
namespace {

class OutOfMovePanel : public TableWorld {
protected:
    GameUIController& ui() { return *GameUIController::Instance(); }
    static bool Shown(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    // A press through the real hit test, at the centre of `o` or at a canvas point.
    void Press(const platform::GameObject* o) {
        platform::Vec3 at = o->position();
        Press(at.x, at.y);
    }
    void Press(float x, float y) {
        engine().PostPointerDown({x, y});
        Frame();
    }
    platform::GameObject* Control(const char* name) { return ui().outOfMove->Find(name); }
};

// The last stack card lands at the start; a board card that still fits lies under the panel.
TEST_F(OutOfMovePanel, ClosesBackToTheTableSoACardUnderItCanBePlayedAndReopensFromTheStack) {
    StartLevel({{.number = 4, .x = 600, .y = -150}, {.number = 9}}, {{.number = 3}});
    ASSERT_TRUE(Shown(ui().outOfMove));
    // The hint button, which the panel's edge would half cover, is away while it shows.
    platform::GameObject* hint = ui().outOfMove->parent()->Find("ButtonHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeInHierarchy());
    Press(600, -200);  // the panel lies on the card
    EXPECT_FALSE(card("b0").isSolved);

    Press(Control("ButtonClose"));
    EXPECT_FALSE(Shown(ui().outOfMove));
    EXPECT_TRUE(Shown(ui().outOfMoveTab));
    EXPECT_TRUE(hint->activeInHierarchy());
    Press(600, -200);
    EXPECT_TRUE(card("b0").isSolved);

    Press(ui().outOfMoveTab.get());
    EXPECT_TRUE(Shown(ui().outOfMove));
    EXPECT_FALSE(Shown(ui().outOfMoveTab));
    // Cards bought with the panel closed put both away.
    ui().ClickCloseOutOfMove();
    cc().AddMoreCardToStack(1);
    EXPECT_FALSE(Shown(ui().outOfMove) || Shown(ui().outOfMoveTab));
}

TEST_F(OutOfMovePanel, ReplayStartsTheLevelAfreshAndHomeGivesUp) {
    StartLevel({{.number = 9}, {.number = 9}}, {{.number = 3}});
    gc().timePlay = 99;
    Press(Control("ButtonReplay"));
    Frame();
    ASSERT_TRUE(GameController::HasInstance());
    EXPECT_EQ(gc().timePlay, 0);
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Game");

    Advance(1.5);
    Press(Control("ButtonGiveUp"));
    Frame();
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Home");
}

}  // namespace
}  // namespace nebrix::testing
