/*
 * Checks the items used inside a level: the pre-game flags that act when the level starts, the
 * buttons that spend one owned item for an effect, and the switch that fades the item panel.
 * StartWithFlags saves the flags, starts the level from a JSON layout and makes sure there is a
 * buy panel to open. The tests then press the buttons' handlers, move time on with Advance where
 * an effect is delayed, and compare cards, banner, icons and counts. Several checks set the live
 * record against the stored one, because a flag that has been used is cleared in memory while its
 * saved copy stays set.
 */
#include "board/TableWorld.h"
#include "boosters/BoosterWorld.h"

#include "board/FxSpecial.h"
#include "board/GameUIController.h"
#include "boosters/BoosterCard.h"
#include "boosters/BoosterItem.h"
#include "boosters/ExtendBoosterController.h"
#include "boosters/ToggleBooster.h"

#include "platform/CanvasGroup.h"
#include "platform/Toggle.h"

#include <stdexcept>
#include <string>

namespace nebrix::testing {
namespace {

using S = Types::SolvingType;

class InGameItems : public TableWorld {
protected:
    // The level starts with these pre-game flags set and saved, as Home leaves them.
    void StartWithFlags(const std::string& layout, bool see, bool dbl, bool lucky) {
        BuildPersistentServices();
        MPlayer& p = PlayerData::Instance()->player;
        p.isUseSee = see;
        p.isUseDouble = dbl;
        p.isUseLucky = lucky;
        // The flags are saved before StartLevel because the level clears them in memory as it uses
        // them; the stored copy then still shows what the level began with.
        PlayerData::Instance()->SetPlayerData();
        StartLevel(layout);
        EnsurePanel(PopupName::BUYITEM);
    }
    // The last stack entry is the one that lands on the waste, here the 2. A 3 on the board can
    // therefore be played at once, while an 11 stays where it is.
    void Start(const std::vector<BoardCard>& board) {
        StartWithFlags(LayoutJson(board, {{.number = 3}, {.number = 5}, {.number = 2}}), false,
                       false, false);
    }
    // Passing true takes in inactive objects as well. A clearing button is hidden when the deal
    // lacks its kind, yet some tests press its handler all the same.
    BoosterItem& Item(ItemType type) {
        for (auto* b : engine().FindObjectsOfType<BoosterItem>(true))
            if (b->itemType == type) return *b;
        throw std::runtime_error("no item button " + std::to_string(int(type)));
    }
    ExtendBoosterController& ext() { return *ExtendBoosterController::Instance(); }
    std::string Banner() { return FxSpecial::Instance()->fxNameTxt->text; }
    // An unset reference counts as not shown, so a missing icon gives false instead of a crash.
    static bool Shown(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
};

// Two face-down cards to see through, one face-up card that fits nothing on the waste's 2.
const std::vector<BoardCard> kHidden = {
    {.number = 11}, {.number = 5, .isFlip = false}, {.number = 8, .isFlip = false}};

TEST_F(InGameItems, PreGameSeeShowsTheHiddenFacesTwoSecondsInAndSpendsTheSeeButton) {
    StartWithFlags(LayoutJson(kHidden, {{.number = 3}, {.number = 2}}), true, false, false);
    // The pre-game See was paid for when it was chosen, so neither the automatic effect nor the
    // later press may lower this count.
    int owned = player().itemSee;
    Advance(0.4);  // 1.9 s into the level
    EXPECT_FALSE(card("b1").isSee);
    EXPECT_TRUE(Shown(ext().boosterSee));
    // Goes from 1.9 s to 2.05 s, a step just long enough to cross the two-second mark, so the
    // effect is pinned between the two checks.
    Advance(0.15);
    EXPECT_TRUE(card("b1").isSee);
    EXPECT_TRUE(card("b2").isSee);
    EXPECT_FALSE(card("b1").isFlip);  // seen, still face down in the rules
    EXPECT_EQ(Banner(), "SEE ALL CARDS");
    EXPECT_TRUE(Shown(ext().iconBoosterSee));
    EXPECT_FALSE(Shown(ext().boosterSee));
    EXPECT_TRUE(Item(ItemType::See).isUse);
    EXPECT_FALSE(player().isUseSee);
    EXPECT_TRUE(SavedRecord().isUseSee);  // cleared in memory only

    Advance(1.1);  // the banner has gone
    // The button is already marked as used, so this press must be refused. With the first banner
    // gone, an active banner object could only come from a second effect.
    Item(ItemType::See).ClickButtonBooster();
    EXPECT_EQ(player().itemSee, owned);
    EXPECT_FALSE(FxSpecial::Instance()->fx->activeSelf());
}

TEST_F(InGameItems, PreGameDoubleDoublesTheCardRewardAndClearsTheFlagWithoutSaving) {
    StartWithFlags(LayoutJson({{.number = 3}, {.number = 9}}, {{.number = 5}, {.number = 2}}),
                   false, true, false);
    EXPECT_EQ(gc().baseGoldReward, 20);
    EXPECT_TRUE(Shown(ext().iconBoosterDouble));
    EXPECT_FALSE(Shown(ext().iconBoosterSee));
    EXPECT_FALSE(player().isUseDouble);
    EXPECT_TRUE(SavedRecord().isUseDouble);
    int gold = player().gold;
    card("b0").Click();
    // The 3 goes on the waste's 2 and pays 21: the doubled base of 20 and 1 on top.
    EXPECT_EQ(player().gold, gold + 21);
}

TEST_F(InGameItems, PreGameLuckyPutsAFunctionCardInTheGeneratedStack) {
    // The stack is left empty in the layout so that the level generates it, which is where the
    // Lucky item acts.
    StartWithFlags(LayoutJson({{.number = 3}}, {}), false, false, true);
    int functions = 0;
    // Stack slots can be null, so the pointer is tested before the card's kind is read.
    for (const auto& c : cc().stackCards)
        if (c && c->funcType != Types::FuncType::Normal) ++functions;
    EXPECT_GE(functions, 1);
    EXPECT_TRUE(Shown(ext().iconBoosterLucky));
    EXPECT_FALSE(player().isUseLucky);
    EXPECT_TRUE(SavedRecord().isUseLucky);
}

TEST_F(InGameItems, WithoutPreGameItemsNoIconShowsAndTheDealShowsOnlyTheKindsItHolds) {
    // An authored deal shows the clearing buttons of the kinds it holds, as a random one does.
    Start({{.number = 3},
           {.number = 9, .solvingType = S::Bom},
           {.number = 9, .solvingType = S::Lock}});
    EXPECT_TRUE(Shown(ext().boosterSee));
    EXPECT_TRUE(Shown(ext().boosterClearBomb));
    EXPECT_TRUE(Shown(ext().boosterUnlock));
    EXPECT_FALSE(Shown(ext().boosterClearUpDown));
    EXPECT_FALSE(Shown(ext().iconBoosterLucky) || Shown(ext().iconBoosterSee) ||
                 Shown(ext().iconBoosterDouble));
    Start({{.number = 3}, {.number = 9, .isFlip = false, .solvingType = S::UpDeath}});
    // The bomb and lock buttons were shown for the previous deal, so the new start has to hide
    // them again.
    EXPECT_FALSE(Shown(ext().boosterClearBomb) || Shown(ext().boosterUnlock));
    EXPECT_TRUE(Shown(ext().boosterClearUpDown));  // face down still counts: the level holds it

    // A random deal with a bomb and a falling card shows those two.
    StartWithFlags(LayoutJson({{.number = 3}, {.solvingType = S::Bom}, {.solvingType = S::Down}},
                              {{.number = 3}, {.number = 2}}, true),
                   false, false, false);
    EXPECT_TRUE(Shown(ext().boosterClearBomb));
    // One button serves the whole rising and falling family: Down here, UpDeath in the deal
    // before, and Up in the next test.
    EXPECT_TRUE(Shown(ext().boosterClearUpDown));
    EXPECT_FALSE(Shown(ext().boosterUnlock));
}

// Every case starts a new level with an 11 that plays no part and the target as b1. For See the
// target is a face-down normal card, so its solvingType proves nothing and isSee is the check that
// counts.
TEST_F(InGameItems, EachItemRunsItsEffectWithItsBannerAndTakesOneSaved) {
    struct Case {
        ItemType type;
        S kind;
        bool faceUp;
        const char* banner;
        int32_t MPlayer::*counter;
    } cases[] = {
        {ItemType::ClearBom, S::Bom, true, "REMOVE BOMB", &MPlayer::itemClearBomb},
        {ItemType::ClearLock, S::Lock, true, "CLEAR LOCK CARD", &MPlayer::itemClearLock},
        {ItemType::ClearUpDown, S::Up, true, "CLEAR UP/DOWN CARD", &MPlayer::itemClearUpDown},
        {ItemType::See, S::Normal, false, "SEE ALL CARDS", &MPlayer::itemSee},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner);
        Start({{.number = 11}, {.number = 12, .isFlip = c.faceUp, .solvingType = c.kind}});
        // Two are owned, so one press leaves 1, a count that differs both from the start and from
        // the empty case that leads to the buy offer.
        player().*c.counter = 2;
        Item(c.type).ClickButtonBooster();
        EXPECT_EQ(card("b1").solvingType, S::Normal);
        if (!c.faceUp) {
            EXPECT_TRUE(card("b1").isSee);
        }
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_GE(CountSound("Booster"), 1);
        EXPECT_EQ(player().*c.counter, 1);
        EXPECT_EQ(SavedRecord().*c.counter, 1);
        EXPECT_EQ(Item(c.type).quantityTxt->text, "1");
        // The effect does not lock the board: cards can be clicked straight after the press,
        // without waiting for the banner.
        EXPECT_TRUE(cc().canClickCard);
        EXPECT_FALSE(PopupShown(PopupName::BUYITEM));
    }
}

TEST_F(InGameItems, WithNoneLeftThePressOffersToBuyAndChangesNothing) {
    Start({{.number = 11}, {.number = 12, .solvingType = S::Lock}});
    // The board holds a locked card, so the press has a target and is refused for the count alone.
    player().itemClearLock = 0;
    Item(ItemType::ClearLock).ClickButtonBooster();
    EXPECT_TRUE(PopupShown(PopupName::BUYITEM));
    EXPECT_EQ(card("b1").solvingType, S::Lock);
    EXPECT_EQ(player().itemClearLock, 0);
    EXPECT_EQ(Item(ItemType::ClearLock).quantityTxt->text, "0");
    EXPECT_EQ(Banner(), "");
}

TEST_F(InGameItems, NothingIsTakenWhileACardTurnsOrAfterTheLevelEnded) {
    Start({{.number = 3}, {.number = 12, .solvingType = S::Bom}});
    int bombs = player().itemClearBomb;
    cc().ClickTopCardStack();  // the next stack card is turning
    Item(ItemType::ClearBom).ClickButtonBooster();
    EXPECT_EQ(card("b1").solvingType, S::Bom);
    EXPECT_EQ(player().itemClearBomb, bombs);
    // Lets the turn finish before the next level is started.
    Advance(0.75);

    Start({{.number = 3}});
    card("b0").Click();  // the board is empty: the level is won
    ASSERT_EQ(gc().gameState, Types::GameState::Endgame);
    // A copy of the record taken after the win, so whatever winning itself changed stays out of
    // the comparison.
    MPlayer before = player();
    // This deal holds no special card, but the handlers are called directly and must refuse
    // because the level has ended, even where the button is hidden.
    for (ItemType t :
         {ItemType::See, ItemType::ClearBom, ItemType::ClearLock, ItemType::ClearUpDown})
        Item(t).ClickButtonBooster();
    EXPECT_EQ(player().itemSee, before.itemSee);
    EXPECT_EQ(player().itemClearBomb, before.itemClearBomb);
    EXPECT_EQ(player().itemClearLock, before.itemClearLock);
    EXPECT_EQ(player().itemClearUpDown, before.itemClearUpDown);
    EXPECT_FALSE(PopupShown(PopupName::BUYITEM));
}

TEST_F(InGameItems, TheHudRefreshesEveryButtonsCountOnRequest) {
    Start({{.number = 11}});
    player().itemClearLock = 7;  // written without an event, as a restore would
    player().itemNebrix = 4;
    // The two update calls cover different buttons: this one rereads the counts of the item
    // buttons, and UpdateBoosterCard below does so for the inventory cards.
    GameUIController::Instance()->UpdateBoosterItem();
    EXPECT_EQ(Item(ItemType::ClearLock).quantityTxt->text, "7");
    GameUIController::Instance()->UpdateBoosterCard();
    for (auto* b : engine().FindObjectsOfType<BoosterCard>())
        if (b->funcType == Types::FuncType::Nebrix) {
            EXPECT_EQ(b->quantityTxt->text, "4");
        }
}

// Needs no board or player, so it rests on the plain TestWorld; the test builds the few objects it
// uses by hand.
class ToggleBoosterPanel : public TestWorld {};

TEST_F(ToggleBoosterPanel, OffFadesThePanelAndStopsItsPressesOnBringsBothBack) {
    auto* root = platform::CreateObject("Switch");
    auto* toggle = root->AddComponent<platform::Toggle>();
    platform::GameObject* panel = platform::CreateObject("Panel");
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    auto* tb = root->AddComponent<ToggleBooster>();
    tb->toggleBooster = toggle;
    // ToggleBooster is given the panel and not its CanvasGroup, so it has to find the group on
    // that object itself.
    tb->booster = panel;
    toggle->SetIsOn(true);
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->interactable);
    toggle->SetIsOn(false);
    EXPECT_EQ(group->alpha, 0.f);
    // Checked besides alpha because a panel that is merely transparent could still take presses.
    EXPECT_FALSE(group->interactable);
}

}  // namespace
}  // namespace nebrix::testing
