/*
 * Follows a level from its first hint to its end: hints, cards bought with gold or a video, the
 * play clock, loss, win and the floating gold amounts. Most cases deal a table where one click
 * clears the board, then step simulated time to either side of a deadline. A win pays the card,
 * then 10 gold for each card left in the stack, and then shows the panel, so checks on gold, level
 * and panel depend on how far the clock has moved.
 */
#include "board/TableWorld.h"
#include "board/CardLayout.h"

#include "board/AddMoreCard.h"
#include "board/GameUIController.h"
#include "board/GoldAdd.h"
#include "platform/Renderer.h"
#include "board/ReturnCard.h"
#include "board/WinLose.h"
#include "boosters/ExtendBoosterController.h"
#include "screens/Confirm.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"

#include "player/GameManager.h"

#include "platform/CanvasGroup.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"

#include <functional>

namespace nebrix::testing {
namespace {

class GameFlow : public TableWorld {
protected:
    GameUIController& ui() { return *GameUIController::Instance(); }
    // Counts an object as shown only if its parents are active too; an unset reference counts as
    // hidden.
    bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeInHierarchy(); }
    std::vector<PopupName> Popups() { return Popup::Instance()->ShownPopups(); }
    // One board card 6 on a waste 5, with `left` stack cards below the first one turned.
    void StartOneCardLevel(int left, int level = 12, int gold = 10000) {
        // The 5 goes in last because the last entry is dealt to the waste. With left at 0 the
        // stack is empty, and playing the 6 is the one move that clears the board.
        std::vector<StackCard> stack(left, {.number = 9});
        stack.push_back({.number = 5});
        StartLevel({{.number = 6}}, stack, level, gold);
    }
    // Texts of the shown floating amounts, in hierarchy order.
    std::vector<std::string> GoldFx() {
        std::vector<std::string> out;
        // Amounts that have finished floating can remain as inactive children, so those are passed
        // over.
        for (auto* child : ui().fxParent->children())
            if (child->activeSelf())
                if (auto* add = child->GetComponent<GoldAdd>()) out.push_back(add->goldTxt->text);
        return out;
    }
};

TEST_F(GameFlow, HintWaitsThreeSecondsFromLevelThreeAndOneSecondBefore) {
    // Levels 2 and 3 are the two sides of the limit. Level 2 has the short wait although it is not
    // a tutorial. Each row checks 0.05 s before and after its wait.
    struct Case {
        int level;
        float wait;
    } cases[] = {{2, 1.f}, {3, 3.f}, {12, 3.f}};
    for (const auto& c : cases) {
        StartLevel({{.number = 9}, {.number = 6}, {.number = 4}}, {{.number = 5}}, c.level);
        EXPECT_FALSE(gc().isTutorial);
        EXPECT_FLOAT_EQ(gc().timeBetweenHint, c.wait);
        gc().ResetHint();
        Advance(c.wait - 0.05);
        EXPECT_FALSE(gc().showingHint) << c.level;
        Advance(0.1);
        ASSERT_TRUE(gc().showingHint) << c.level;
        // The first fitting card in board order carries it.
        EXPECT_EQ(gc().currentCardShowHint->automationId, "b1");
        EXPECT_TRUE(card("b1").HintShown());
        EXPECT_FALSE(card("b2").HintShown());
    }
}

TEST_F(GameFlow, AShownHintStaysOnItsCardUntilTheNextPlay) {
    // On the waste 5 only the 6 fits; the 7 becomes playable once the 6 has been played.
    StartLevel({{.number = 2}, {.number = 6}, {.number = 7}}, {{.number = 5}});
    gc().ResetHint();
    Advance(3.1);
    ASSERT_EQ(gc().currentCardShowHint->automationId, "b1");
    card("b2").Click();  // a wrong card: the play resets the hint all the same
    EXPECT_FALSE(gc().showingHint);
    EXPECT_FALSE(card("b1").HintShown());
    Advance(3.1);
    card("b1").Click();  // 6 on 5; now 7 fits, but the reset hint waits again
    EXPECT_FALSE(gc().showingHint);
    Advance(3.1);
    EXPECT_EQ(gc().currentCardShowHint->automationId, "b2");
}

TEST_F(GameFlow, WithNothingFittingTheHintGoesToTheStackTop) {
    // The 5 is dealt, so s1 is the top of the stack, and the 9 does not fit.
    StartLevel({{.number = 9}}, {{.number = 1}, {.number = 2}, {.number = 5}});
    gc().ResetHint();
    Advance(3.1);
    ASSERT_TRUE(gc().showingHint);
    EXPECT_EQ(gc().currentCardShowHint->automationId, "s1");
    EXPECT_EQ(card("s1").cardLayout ? card("s1").HintShown() : true, true);
}

// The tag behind the hint text shows only with text: an Ace or King on the waste and the stack's
// hint carry none.
TEST_F(GameFlow, TheHintTagShowsOnlyWithText) {
    struct Case {
        int board, waste;
        const char* carrier;
        const char* text;
    } cases[] = {{6, 5, "b0", "5+1"},
                 {4, 5, "b0", "5-1"},
                 {2, 1, "b0", ""},
                 {12, 13, "b0", ""},
                 {9, 5, "s0", ""}};
    // The text is the waste rank and the step to the board card: 6 on 5 gives 5+1, 4 on 5 gives
    // 5-1. In the last row the 9 does not fit 5, so the stack card s0 carries the hint.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waste);
        StartLevel({{.number = c.board}}, {{.number = 3}, {.number = c.waste}});
        gc().ResetHint();
        Advance(3.1);
        ASSERT_TRUE(card(c.carrier).HintShown());
        const auto& label = card(c.carrier).cardLayout->hintTxt;
        EXPECT_EQ(label->text, c.text);
        // The tag is the label's parent. The right side is true when the expected text is not
        // empty.
        EXPECT_EQ(label->gameObject()->parent()->activeSelf(), *c.text != 0);
    }
}

TEST_F(GameFlow, TutorialLevelHintsEverySecondAndTheFirstBoardClickHidesItsText) {
    StartLevel({{.number = 6}, {.number = 9}}, {{.number = 1}, {.number = 5}}, 1);
    EXPECT_TRUE(gc().isTutorial);
    EXPECT_FLOAT_EQ(gc().timeBetweenHint, 1.f);
    EXPECT_TRUE(Shown(ui().tutorialTxt));
    // Turning the stack leaves the text up and puts s0, an Ace, on the waste. The 9 clicked next
    // does not fit it, so even a wrong board card hides the text.
    TurnStack();
    EXPECT_TRUE(Shown(ui().tutorialTxt));
    card("b1").Click();
    EXPECT_FALSE(Shown(ui().tutorialTxt));
}

TEST_F(GameFlow, ThreeCardsForGoldCostFiveHundredThenMoreAndStopAfterThree) {
    // The price rises by 500 with each purchase. From 1200 the first leaves 700; the second costs
    // 1000, so it is refused with a popup and neither gold nor the count changes.
    StartOneCardLevel(1, 12, 1200);
    gc().ClickButtonAddMoreCard();
    EXPECT_EQ(player().gold, 700);
    EXPECT_EQ(gc().timesAddMoreCard, 1);
    EXPECT_EQ(GoldFx(), std::vector<std::string>{"-500"});
    gc().ClickButtonAddMoreCard();  // 1000 > 700
    EXPECT_EQ(player().gold, 700);
    EXPECT_EQ(gc().timesAddMoreCard, 1);
    EXPECT_EQ(Popups(), std::vector<PopupName>{PopupName::NOTENOUGHGOLD});
    Advance(0.7);
    // One card was left in the stack and a single purchase went through: 1 + 3.
    EXPECT_EQ(cc().stackCards.size(), 4u);

    StartOneCardLevel(1, 12, 10000);
    // The fourth click is past the limit. It takes no gold and, unlike a lack of gold, opens no
    // popup.
    for (int i = 0; i < 4; ++i) gc().ClickButtonAddMoreCard();
    EXPECT_EQ(player().gold, 10000 - 500 - 1000 - 1500);
    EXPECT_EQ(gc().timesAddMoreCard, 3);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(GameFlow, OutOfMovesPanelShowsPriceAndPurchasesLeftAndDropsTheControlAfterThree) {
    // With the stack empty the panel is up even though the 6 still fits the 5.
    StartOneCardLevel(0);
    ASSERT_TRUE(Shown(ui().outOfMove));
    auto* display = ui().buttonAddMoreCard->GetComponent<AddMoreCard>();
    EXPECT_EQ(display->goldTxt->text, "500");
    EXPECT_EQ(display->timesTxt->text, "3");
    // The count is set by hand and the panel reopened, since opening is what refreshes the
    // figures: two purchases made give a price of 1500 and one left.
    gc().timesAddMoreCard = 2;
    ui().OpenOutOfMove();
    EXPECT_EQ(display->goldTxt->text, "1500");
    EXPECT_EQ(display->timesTxt->text, "1");
    gc().timesAddMoreCard = 3;
    ui().OpenOutOfMove();
    EXPECT_FALSE(Shown(ui().buttonAddMoreCard));
    gc().timesReturnCard = 2;
    ui().OpenButtonReturn();
    EXPECT_EQ(ui().buttonReturnCard->GetComponent<ReturnCard>()->goldTxt->text, "600");
}

TEST_F(GameFlow, TheVideoOfferAsksFirstAndWithoutAVideoPaysNothing) {
    StartOneCardLevel(0);
    gc().ClickButtonWatchAdsToGet10Card();
    PopupConfirm* confirm = PopupConfirm::Instance();
    ASSERT_TRUE(Shown(confirm->popupConfirm));
    for (const auto& block : confirm->listComfirm)
        EXPECT_EQ(block->gameObject()->activeSelf(), block->confirmType == ConfirmType::WATCHADS);
    int lines = 0;
    int sink = platform::Debug::AddSink([&](platform::LogLevel, std::string_view) { ++lines; });
    confirm->ClickYes();
    // The sink holds a reference to the local lines, so it must be removed before this test
    // returns.
    platform::Debug::RemoveSink(sink);
    EXPECT_EQ(lines, 1);
    Advance(3);
    EXPECT_TRUE(cc().stackCards.empty());
    // Calls the success callback directly, as after a finished video. The ten cards come one after
    // another, so the wait allows 0.21 s for each.
    gc().CallBackWatchAdsToGet10CardSuccess();
    Advance(10 * 0.21 + 0.1);
    EXPECT_EQ(cc().stackCards.size(), 10u);
    EXPECT_FALSE(Shown(ui().outOfMove));
}

TEST_F(GameFlow, DoubleItemDoublesTheBaseRewardForThisLevelOnly) {
    RegisterAllScenes();
    // The services are built before the level so that the flag is already set when it starts.
    // Starting uses the flag up and doubles the base from 10 to 20; the first card then pays 20 +
    // 1.
    BuildPersistentServices();
    PlayerData::Instance()->player.isUseDouble = true;
    StartLevel({{.number = 6}}, {{.number = 9}, {.number = 5}});
    EXPECT_EQ(gc().baseGoldReward, 20);
    EXPECT_FALSE(player().isUseDouble);
    EXPECT_TRUE(Shown(ExtendBoosterController::Instance()->iconBoosterDouble));
    int gold = player().gold;
    card("b0").Click();
    EXPECT_EQ(player().gold, gold + 21);
}

TEST_F(GameFlow, PlayClockCountsWholeSecondsAndStopsAtTheEnd) {
    StartOneCardLevel(0);
    // The controller started on the first frame; 1.5 s of deal have passed since.
    EXPECT_EQ(gc().timePlay, 1);
    // 1.5 s and 0.55 s make 2.05 s, just past the second whole second.
    Advance(0.55);
    EXPECT_EQ(gc().timePlay, 2);
    gc().EndGame();
    Advance(3);
    EXPECT_EQ(gc().timePlay, 2);
}

TEST_F(GameFlow, LossBlowsTheCardsOffAndShowsTheLosePanelAfterOneAndAHalfSeconds) {
    StartLevel({{.number = 6}, {.number = 9}}, {{.number = 1}, {.number = 5}});
    card("b0").Click();
    int level = player().level;
    gc().EndGame();
    gc().EndGame();  // a second loss signal changes nothing
    EXPECT_EQ(gc().gameState, Types::GameState::Endgame);
    EXPECT_EQ(CountSound("FaildGame"), 1);
    // Together with the next step this brackets the 1.5 s delay: hidden at 1.45 s, shown at 1.55
    // s.
    Advance(1.45);
    EXPECT_FALSE(Shown(ui().losePopup));
    Advance(0.1);
    ASSERT_TRUE(Shown(ui().losePopup));
    Advance(0.6);
    // b0 and s1 lie on the waste and b1 on the board, so both places are emptied.
    for (const char* id : {"b0", "b1", "s1"})
        EXPECT_FALSE(card(id).gameObject()->activeSelf()) << id;
    EXPECT_TRUE(card("s0").gameObject()->activeSelf());  // the stack stays
    auto* figures = ui().losePopup->GetComponentInChildren<WinLose>();
    EXPECT_EQ(figures->levelTxt->text, std::to_string(level));
    EXPECT_EQ(player().level, level);
}

TEST_F(GameFlow, WinPaysOneStackCardEveryThirdOfASecondThenShowsThePanel) {
    StartOneCardLevel(5);
    ASSERT_EQ(cc().stackCards.size(), 5u);
    int gold = player().gold;
    card("b0").Click();  // 11 for the card
    ASSERT_EQ(gc().gameState, Types::GameState::Endgame);
    EXPECT_EQ(CountSound("Win"), 1);
    std::vector<int> paid;
    // Stack cards pay at 0.3, 0.6, 0.9, 1.2 and 1.5 s. Sampling starts at 0.29 s and goes on in
    // steps of 0.3 s, so each sample falls just before a payment. The 0.02 s after the loop
    // crosses the last one.
    for (int i = 0; i < 5; ++i) {
        Advance(i == 0 ? 0.29 : 0.3);
        paid.push_back(player().gold - gold);
        EXPECT_FALSE(Shown(ui().winPopup));
    }
    Advance(0.02);
    paid.push_back(player().gold - gold);
    EXPECT_EQ(paid, (std::vector<int>{11, 21, 31, 41, 51, 61}));
    EXPECT_TRUE(Shown(ui().winPopup));
    // The bonus leaves out the base 10 of the card: 1 from the play and 5 x 10 from the stack.
    EXPECT_EQ(gc().goldBonusGetInGame, 1 + 50);
    // Paid cards stay in the list; they are hidden, not removed.
    EXPECT_EQ(cc().stackCards.size(), 5u);
    Advance(0.6);
    for (const auto& s : cc().stackCards) EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(GameFlow, LeavingWhileTheStackBonusCountsKeepsTheWholeWin) {
    struct Case {
        const char* how;
        // Each action looks up ui() when it is called, so it acts on the level just dealt.
        std::function<void()> leave;
    } cases[] = {
        {"the table's Home button", [this] { ui().LoadHome(); }},
        {"replay", [this] { ui().Replay(); }},
    };
    for (const auto& c : cases) {
        StartOneCardLevel(5, 12);
        const int gold = player().gold, stars = player().star;
        card("b0").Click();
        Advance(0.65);                                 // two of the five stack cards paid
        ASSERT_EQ(player().gold - gold, 31) << c.how;  // 11 for the card, 10 a stack card
        c.leave();
        // Leaving settles the rest at once: the three unpaid stack cards add 30 to the 31 already
        // paid, and the level, stars and saved data are updated before any more time passes.
        EXPECT_EQ(player().level, 13) << c.how;
        EXPECT_EQ(player().gold - gold, 61) << c.how;
        EXPECT_EQ(player().star, stars + 3) << c.how;
        EXPECT_NE(platform::Prefs::GetString("PlayerData").find("\"level\":13"), std::string::npos)
            << c.how;
        Advance(2);  // the sequence that was cut short pays nothing more
        EXPECT_EQ(player().gold - gold, 61) << c.how;
        EXPECT_EQ(player().level, 13) << c.how;
    }
}

TEST_F(GameFlow, LeavingBeforeTheBoardIsClearedWinsNothing) {
    StartOneCardLevel(5, 12);
    ui().LoadHome();
    Frame();
    EXPECT_EQ(player().level, 12);
}

TEST_F(GameFlow, WinWithAnEmptyStackShowsThePanelAtOnce) {
    StartOneCardLevel(0);
    card("b0").Click();
    // There is no stack card to count, so one frame is enough.
    Frame();
    EXPECT_TRUE(Shown(ui().winPopup));
}

TEST_F(GameFlow, StarsFallWithEachGoldPurchaseButNotBelowOne) {
    // Stars are 3 less the purchases, with a floor of 1, so the third purchase costs no star.
    struct Case {
        int purchases, stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}};
    for (const auto& c : cases) {
        StartOneCardLevel(0);
        gc().timesAddMoreCard = c.purchases;
        int stars = player().star;
        card("b0").Click();
        Frame();
        EXPECT_EQ(player().star, stars + c.stars) << c.purchases;
        for (size_t i = 0; i < ui().listStars.size(); ++i)
            EXPECT_EQ(Shown(ui().listStars[i]), int(i) < c.stars) << c.purchases << " star " << i;
    }
}

TEST_F(GameFlow, WinPanelShowsTheLevelJustWonThenTheLevelAdvancesAndIsSaved) {
    StartOneCardLevel(0, 9);
    Advance(46.0);  // 47 whole seconds played with the deal
    card("b0").Click();
    Frame();
    auto* figures = ui().winPopup->GetComponentInChildren<WinLose>();
    EXPECT_EQ(figures->levelTxt->text, "9");
    EXPECT_EQ(figures->timeTxt->text, "47s");
    EXPECT_EQ(figures->goldTxt->text, "10");
    EXPECT_EQ(figures->goldBonusTxt->text, "1");
    EXPECT_EQ(figures->totalGoldTxt->text, "11");
    // The panel still reads 9 while the player is already on 10: its figures belong to the level
    // just won.
    EXPECT_EQ(player().level, 10);
    EXPECT_NE(platform::Prefs::GetString("PlayerData").find("\"level\":10"), std::string::npos);
    EXPECT_FALSE(Shown(ui().rewardBonusController));
}

TEST_F(GameFlow, EveryFifthLevelOpensTheRewardPick) {
    // The level won decides, not the one it leads to: winning 4 moves the player to 5 and opens
    // nothing.
    for (int level : {4, 5, 10, 11}) {
        StartOneCardLevel(0, level);
        card("b0").Click();
        Frame();
        EXPECT_EQ(Shown(ui().rewardBonusController), level % 5 == 0) << level;
    }
}

TEST_F(GameFlow, FloatingGoldReadsPlusForZeroAndUpAndItsSignBelow) {
    StartOneCardLevel(0);
    for (int gold : {13, 0, -500}) ui().CreateGoldFx(gold, {10, 20, 0});
    EXPECT_EQ(GoldFx(), (std::vector<std::string>{"+13", "+0", "-500"}));
    EXPECT_FLOAT_EQ(ui().fxParent->children().back()->localPosition.y, 20.f);
}

// What the render walk draws of the floating amounts: the plates and the texts, in order.
class FxRecorder : public platform::Renderer {
public:
    void BeginFrame() override { drawn.clear(); }
    void Draw(const platform::DrawImageCommand& c) override {
        // Keeps the plate's sprite and, below, the text +13 alone, so a test using this recorder
        // has to float exactly 13.
        if (c.sprite == "hint_tag") drawn.push_back({false, c.color, {}});
    }
    void Draw(const platform::DrawTextCommand& c) override {
        if (c.text == "+13") drawn.push_back({true, c.color, c.outline});
    }
    void EndFrame() override {}
    struct Drawn {
        bool text;
        platform::Color color, outline;
    };
    std::vector<Drawn> drawn;
};

float Luma(platform::Color c) {
    // Weighted brightness from 0 for black to 1 for white, the three weights adding up to 1. Alpha
    // plays no part.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Readable on the dark table and on a white card: a bright fill with a dark edge over a dark
// plate, and plate and amount fade together.
TEST_F(GameFlow, FloatingGoldIsBrightOnADarkPlateThatFadesWithIt) {
    StartOneCardLevel(0);
    ui().CreateGoldFx(13, {10, 20, 0});
    FxRecorder r;
    // At 0.3 s the amount is still at full strength; at 0.85 s, the second render, it is fading.
    // The plate must come first in the drawing order so that it lies behind the text.
    Advance(0.3);
    engine().RenderTo(r);
    ASSERT_EQ(r.drawn.size(), 2u);
    const auto& plate = r.drawn[0];
    const auto& text = r.drawn[1];
    ASSERT_TRUE(text.text);
    EXPECT_LT(Luma(plate.color), 0.1f);
    EXPECT_GE(plate.color.a, 0.6f);
    EXPECT_GT(Luma(text.color), 0.75f);
    EXPECT_LT(Luma(text.outline), 0.1f);
    EXPECT_EQ(text.outline.a, 1.f);
    Advance(0.55);
    engine().RenderTo(r);
    ASSERT_EQ(r.drawn.size(), 2u);
    EXPECT_LT(r.drawn[0].color.a, 0.4f);
    EXPECT_LT(r.drawn[1].color.a, 0.6f);
}

// Shown again before its fade has run, an amount starts over: the old fade must not take it.
TEST_F(GameFlow, FloatingGoldShownAgainMidFloatStartsOver) {
    StartOneCardLevel(0);
    ui().CreateGoldFx(5, {10, 20, 0});
    GoldAdd* add = nullptr;
    for (auto* child : ui().fxParent->children())
        if (auto* a = child->GetComponent<GoldAdd>(); a && child->activeSelf()) add = a;
    ASSERT_NE(add, nullptr);
    auto* group = add->gameObject()->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Advance(0.7);  // its fade has begun
    EXPECT_LT(group->alpha, 1.f);
    add->SetGold(7);
    // 0.95 s have passed since the first showing but 0.25 s since the second, so full alpha shows
    // that the new float has its own clock.
    Advance(0.25);  // the first fade would be over now
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_EQ(add->goldTxt->text, "+7");
}

TEST_F(GameFlow, PanelButtonsLeaveTheSceneWithTheRightFlag) {
    StartOneCardLevel(0);
    ui().ClickButtonNext();
    // The scene change has taken effect after this frame, not within the click.
    Frame();
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Home");
    EXPECT_TRUE(GameManager::Instance()->continuePlay);
}

}  // namespace
}  // namespace nebrix::testing
