/*
 * Checks the inventory buttons that turn an owned Rocket, Nebrix or Wild into a card on the table,
 * from the press to the landing, the effect and the new count. Start deals a known board and
 * stack, and a made card is found by its id, which counts up from i0 within a level. A
 * BoosterCard's card turns before it lands, so the tests call Advance before they touch the board
 * again, while BoosterWild puts its card on the waste at once. Counts are changed through
 * PlayerData, whose change event refreshes the buttons that are shown.
 */
#include "board/TableWorld.h"
#include "boosters/BoosterWorld.h"

#include "app/AutomationCommands.h"
#include "boosters/BoosterCard.h"
#include "boosters/BoosterWild.h"
#include "scenes/SceneKit.h"
#include "shop/TabController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using F = Types::FuncType;
using S = Types::SolvingType;

class InventoryCards : public TableWorld {
protected:
    // Three stack cards: 12 lands by itself, 5 and 3 stay in the stack.
    void Start(const std::vector<BoardCard>& board, int level = 12) {
        StartLevel(board, {{.number = 3}, {.number = 5}, {.number = 12}}, level);
        EnsurePanel(PopupName::SHOP);
    }
    // Searches inactive buttons too, because the tutorial level hides them and the test must still
    // find one to see that it is hidden.
    BoosterCard& Button(F kind) {
        for (auto* b : engine().FindObjectsOfType<BoosterCard>(true))
            if (b->funcType == kind) return *b;
        throw std::runtime_error("no inventory button " + std::to_string(int(kind)));
    }
    // The ids of the stack cards would not reveal a stack that was laid out again in the same
    // order, so the places are compared as well.
    std::vector<platform::Vec3> StackPositions() {
        std::vector<platform::Vec3> out;
        for (const auto& c : cc().stackCards) out.push_back(c->gameObject()->localPosition);
        return out;
    }
    // A second button of `kind` beside the first, shown and started.
    BoosterCard* AddTwin(F kind) {
        platform::GameObject* obj =
            scenekit::Node("Twin", Button(kind).gameObject()->parent(), 700, -200, 150, 140);
        auto* twin = obj->AddComponent<BoosterCard>();
        // Kind and label are set before the frame below, in which the button starts and writes its
        // first count.
        twin->funcType = kind;
        twin->quantityTxt = scenekit::AddLabel("Quantity", obj, "", 28, 0, 0, 50, 50);
        Frame();
        return twin;
    }
};

// Face-up 9 and 2 fit nothing on the waste's 12; the rising card steps at every real turn.
const std::vector<BoardCard> kBoard = {
    {.number = 9}, {.number = 2}, {.number = 6, .solvingType = S::Up}};

TEST_F(InventoryCards, APressMakesOneInventoryCardAndTakesOneSaved) {
    Start(kBoard);
    PlayerData::Instance()->ChangePlayerRocket(1, true);  // 2 owned
    ASSERT_EQ(Button(F::Rocket).quantityTxt->text, "2");
    auto stack = Stack();
    Button(F::Rocket).ClickButtonBooter();
    Card& made = card("i0");
    EXPECT_TRUE(made.isBooster);
    // The made card is marked as solved and hangs under completeNode from the moment of the press,
    // which keeps it out of the stack although its type is STACK.
    EXPECT_TRUE(made.isSolved);
    EXPECT_EQ(made.cardType, Types::CardType::STACK);
    EXPECT_EQ(made.funcType, F::Rocket);
    EXPECT_EQ(made.gameObject()->parent(), cc().completeNode.get());
    EXPECT_EQ(Button(F::Rocket).quantityTxt->text, "1");
    EXPECT_EQ(player().itemRocket, 1);
    EXPECT_EQ(SavedRecord().itemRocket, 1);
    EXPECT_EQ(Stack(), stack);
    EXPECT_FALSE(cc().canClickCard);  // it turns like a drawn card
}

TEST_F(InventoryCards, RocketAndNebrixCardsLeaveTheStackWhereItIs) {
    for (F kind : {F::Rocket, F::Nebrix}) {
        SCOPED_TRACE(int(kind));
        // A new level for each kind, so the card made is i0 both times and the stack is whole
        // again.
        Start(kBoard);
        auto stack = Stack();
        auto positions = StackPositions();
        Button(kind).ClickButtonBooter();
        Advance(0.75 + 2.0);  // landing, then every target and the end of the effect
        EXPECT_EQ(Stack(), stack);
        auto after = StackPositions();
        ASSERT_EQ(after.size(), positions.size());
        // Compares x place by place: a stack that closed up or made room for the made card would
        // show here even with its order unchanged.
        for (size_t i = 0; i < after.size(); ++i) EXPECT_FLOAT_EQ(after[i].x, positions[i].x) << i;
        EXPECT_TRUE(cc().canClickCard);
        EXPECT_EQ(CardController::FindCardById("i0"), nullptr);  // spent by its effect
    }
}

TEST_F(InventoryCards, AWildOnTheWasteTakesAnyFaceUpCardAndStepsNoRisingCard) {
    Start(kBoard);
    auto stack = Stack();
    int rising = card("b2").number;
    Button(F::Wild).ClickButtonBooter();
    Advance(0.75);
    EXPECT_EQ(WasteTopId(), "i0");
    EXPECT_TRUE(cc().canClickCard);
    // A drawn card would have been a turn and moved this number off its start of 6; a card made
    // from the inventory does not count as one.
    EXPECT_EQ(card("b2").number, rising);
    EXPECT_EQ(Stack(), stack);
    EXPECT_EQ(player().itemWild, 0);
    card("b1").Click();  // a 2 on a 12, accepted on the Wild
    EXPECT_EQ(WasteTopId(), "b1");

    // The next one made in the level is i1.
    PlayerData::Instance()->ChangePlayerWild(1, true);
    Button(F::Wild).ClickButtonBooter();
    EXPECT_NE(CardController::FindCardById("i1"), nullptr);
}

TEST_F(InventoryCards, WithNoneLeftTheShopOpensAndNoCardIsMade) {
    Start(kBoard);
    // One of each kind is owned when the level starts, so taking one leaves 0.
    PlayerData::Instance()->ChangePlayerNebrix(-1, true);
    ASSERT_EQ(Button(F::Nebrix).quantityTxt->text, "0");
    Button(F::Nebrix).ClickButtonBooter();
    EXPECT_TRUE(PopupShown(PopupName::SHOP));
    // Asserted before Instance() is used below, so a shop without tabs ends the test here.
    ASSERT_TRUE(TabController::HasInstance());
    // The shop has to open at the tab of the kind that ran out, not merely open.
    EXPECT_EQ(TabController::Instance()->SelectedTab(),
              TabController::TabPosition(ShopTab::NEBRIX));
    EXPECT_EQ(CardController::FindCardById("i0"), nullptr);
    EXPECT_TRUE(cc().canClickCard);
    EXPECT_EQ(player().itemNebrix, 0);
}

TEST_F(InventoryCards, NothingHappensWhileACardTurnsOrAfterTheLevelEnded) {
    Start(kBoard);
    // Drawing a stack card starts a turn, and until it has landed the button must neither make a
    // card nor take an item.
    cc().ClickTopCardStack();
    Button(F::Rocket).ClickButtonBooter();
    EXPECT_EQ(CardController::FindCardById("i0"), nullptr);
    EXPECT_EQ(player().itemRocket, 1);
    Advance(0.75);

    Start({{.number = 11}});
    // The 11 goes on the waste's 12 and empties the one-card board, which ends the level.
    card("b0").Click();
    ASSERT_EQ(gc().gameState, Types::GameState::Endgame);
    Button(F::Wild).ClickButtonBooter();
    EXPECT_EQ(CardController::FindCardById("i0"), nullptr);
    EXPECT_EQ(player().itemWild, 1);
    EXPECT_FALSE(PopupShown(PopupName::SHOP));
}

TEST_F(InventoryCards, ShownButtonsOfAKindRefreshTogetherThroughTheChangeEvent) {
    Start(kBoard);
    // The twin is never pressed, so its count can change only through the event that the first
    // button's press sets off.
    BoosterCard* twin = AddTwin(F::Wild);
    EXPECT_EQ(twin->quantityTxt->text, "1");
    Button(F::Wild).ClickButtonBooter();
    EXPECT_EQ(Button(F::Wild).quantityTxt->text, "0");
    EXPECT_EQ(twin->quantityTxt->text, "0");
    // A hidden button does not listen.
    twin->gameObject()->SetActive(false);
    // The record goes from 0 to 3 while the twin is hidden; the twin keeps its last text, 0,
    // because it missed the event.
    PlayerData::Instance()->ChangePlayerWild(3, true);
    EXPECT_EQ(Button(F::Wild).quantityTxt->text, "3");
    EXPECT_EQ(twin->quantityTxt->text, "0");
}

TEST_F(InventoryCards, TheInventoryCardsWaitUntilTheTutorialLevelIsBehind) {
    Start(kBoard, 1);
    // Level 1 hides the inventory cards and level 2 is enough to show them.
    EXPECT_FALSE(Button(F::Wild).gameObject()->activeInHierarchy());
    Start(kBoard, 2);
    EXPECT_TRUE(Button(F::Wild).gameObject()->activeInHierarchy());
}

TEST_F(InventoryCards, TheWildButtonPutsItsCardOnTopAtOnceAndDoesNothingWithNone) {
    Start(kBoard);
    PlayerData::Instance()->ChangePlayerWild(2, true);  // 3 owned
    platform::GameObject* obj =
        scenekit::Node("BoosterWild", Button(F::Wild).gameObject()->parent(), 700, -200, 150, 140);
    auto* wild = obj->AddComponent<BoosterWild>();
    wild->quantityTxt = scenekit::AddLabel("Quantity", obj, "", 28, 0, 0, 50, 50);
    // The button's own object serves as the place where the made card starts.
    wild->initCardPos = obj;
    Frame();
    EXPECT_EQ(wild->quantityTxt->text, "3x");
    wild->ClickButtonBooter();
    EXPECT_EQ(WasteTopId(), "i0");  // before it has turned
    EXPECT_EQ(wild->quantityTxt->text, "2x");
    EXPECT_EQ(SavedRecord().itemWild, 2);
    Advance(0.75);
    EXPECT_EQ(WasteTopId(), "i0");
    // Put on top at once, then landed: still one card on the waste pile, not two.
    std::vector<std::string> waste = Waste();
    EXPECT_EQ(std::count(waste.begin(), waste.end(), "i0"), 1);
    // The 9 does not fit the 12 underneath, so its landing shows that the card on top really acts
    // as a Wild.
    card("b0").Click();
    EXPECT_EQ(WasteTopId(), "b0");

    PlayerData::Instance()->ChangePlayerWild(-2, true);
    // The count went from 2 to 0. Unlike BoosterCard, this button makes no offer when it is empty,
    // so the shop stays closed.
    wild->ClickButtonBooter();
    EXPECT_EQ(CardController::FindCardById("i1"), nullptr);
    EXPECT_FALSE(PopupShown(PopupName::SHOP));
}

TEST_F(InventoryCards, AutomationReachesTheButtonsByKindAndSeesTheirCounts) {
    Start({{.number = 11}, {.number = 12, .solvingType = S::Bom}});
    PlayerData::Instance()->ChangePlayerRocket(1, true);
    auto call = [&](const char* target, const char* op, nlohmann::json where) {
        automation::Call(engine(),
                         nlohmann::json{{"target", target}, {"op", op}, {"where", where}});
    };
    // Only shown buttons are pressed, so the bomb's button is shown as a random deal would.
    call("ExtendBoosterController", "ShowClearBomb", nlohmann::json::object());
    // Item type 3 is the bomb's button, as the next check shows by b1 losing its bomb.
    call("BoosterItem", "ClickButtonBooster", {{"itemType", 3}});
    EXPECT_EQ(card("b1").solvingType, Types::SolvingType::Normal);
    // Needs no Advance after the call before: clearing the bomb leaves the board free, so this
    // press is accepted at once.
    call("BoosterCard", "ClickButtonBooter", {{"funcType", 3}});
    EXPECT_NE(CardController::FindCardById("i0"), nullptr);
    auto ui = automation::State(engine())["ui"];
    // Shown in creation order: Nebrix, Rocket, Wild.
    EXPECT_EQ(ui["BoosterCard#2.quantityTxt"], "1");
    // Fields that refer to objects are reported as true or false, unlike labels, which come as
    // text.
    EXPECT_EQ(ui["ExtendBoosterController.boosterSee"], true);
    EXPECT_EQ(ui["ExtendBoosterController.boosterUnlock"], false);
    EXPECT_EQ(ui["BoosterItem#2.quantityTxt"], "0");
}

}  // namespace
}  // namespace nebrix::testing
