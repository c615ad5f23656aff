#include "board/TableWorld.h"

#include "board/GameController.h"
#include "foundation/PopupHooks.h"

#include "platform/Input.h"

namespace nebrix::testing {
namespace {

using platform::Key;

class HintOnRequest : public TableWorld {
protected:
    void PressH() {
        engine().PostKeyDown(Key::H);
        Frame();
    }
    // What a hint must never move.
    struct Figures {
        int gold, winTreak, timesReturnCard, timesAddMoreCard, stack;
        bool operator==(const Figures&) const = default;
    };
    Figures Now() {
        return {PlayerData::Instance()->player.gold, gc().winTreak, gc().timesReturnCard,
                gc().timesAddMoreCard, int(CardController::Instance()->stackCards.size())};
    }
    GameController& gc() { return *GameController::Instance(); }
};

TEST_F(HintOnRequest, HShowsTheTimedHintsChoiceAtOnceAndMovesNoFigure) {
    // Waste 5: b1 (6) fits, b0 (9) does not.
    StartLevel(
        LayoutJson({{.number = 9}, {.number = 6}, {.number = 12}}, {{.number = 1}, {.number = 5}}));
    ASSERT_FALSE(gc().showingHint);  // level 12 waits 3 s; 1.5 s have gone
    Figures before = Now();
    PressH();
    EXPECT_TRUE(card("b1").HintShown());
    EXPECT_FALSE(card("b0").HintShown());
    EXPECT_EQ(Now(), before);

    // After a play the old hint goes and the next request points at what fits now (waste 6:
    // nothing on the board, so the stack).
    card("b1").Click();
    Advance(1);
    PressH();
    EXPECT_FALSE(card("b1").HintShown());
    EXPECT_TRUE(CardController::Instance()->stackCards.back()->HintShown());
}

TEST_F(HintOnRequest, F1OpensTheRulesOverTheTable) {
    StartLevel(LayoutJson({{.number = 9}}, {{.number = 1}, {.number = 5}}));
    engine().PostKeyDown(Key::F1);
    Frame();
    Frame();
    EXPECT_TRUE(PopupHooks::ShownPopups() == std::vector<PopupName>{PopupName::HELP});
}

TEST_F(HintOnRequest, TheButtonDoesNothingOnceTheLevelHasEnded) {
    StartLevel(LayoutJson({{.number = 9}}, {{.number = 1}, {.number = 5}}));
    gc().gameState = Types::GameState::Endgame;
    gc().ClickButtonHint();
    EXPECT_FALSE(gc().showingHint);
}

}  // namespace
}  // namespace nebrix::testing
