#pragma once

// The table of one level: the board, the draw stack, the waste pile, the undo history and the
// deck, with the effects that act on the whole table. Lists are taken from their ends: the last
// element of stackCards is the top of the stack, the last of listCardsCompleted the waste's top.

#include "board/Card.h"
#include "board/ClickGate.h"
#include "board/TableState.h"
#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

class CardController : public Singleton<CardController> {
    NEBRIX_CLASS(CardController)
public:
    using CardList = std::vector<platform::Ref<Card>>;

    CardList solvingCards;
    CardList stackCards;
    CardList listCardsCompleted;
    CardList listLastCards;
    platform::Ref<platform::GameObject> completeNode;
    // Mirrors the gate below: true while no sequence holds it. Read it; never write it.
    bool canClickCard = true;
    platform::TemplatePtr cardPrefab;
    platform::TemplatePtr cardLayoutPrefab;
    platform::TemplatePtr rocketPrefab;
    platform::Ref<platform::GameObject> fxNode;

    // The deck of values 1..52, taken from the end.
    std::vector<int32_t> listCardsVariable;

    // Sprite names, from the scene.
    std::vector<std::string> listBackCard;
    std::string goldBackCard;
    std::vector<std::string> redCardNumber;
    std::vector<std::string> blackCardNumber;
    std::string suitSpade, suitClub, suitDiamond, suitHeart;
    std::string hintGreen, hintYellow;
    std::string cardFront;
    std::string solvingLock, solvingBom, solvingUp, solvingDown, solvingTwinOne, solvingTwinTwo,
        solvingUpDeath, solvingDownDeath, solvingGold, solvingLink;
    std::string funcNebrix, funcRocket, funcUnlock, funcAddThree, funcClearRed, funcClearBlack,
        funcStop, funcRemoveBomb, funcWild, funcSee, funcDeath;

    void Awake() override;
    void Describe(platform::Describer& d) override;

    // Board and waste pile.
    void RemoveCardSolving(Card* card);
    void ShowButtonReturn();
    void ResetReturn();
    Card* WasteTop() const;
    platform::Vec3 WastePosition() const;

    // Deck.
    void CreateListCard();
    // Takes the deck's last value; the caller tops the deck up first.
    int32_t TakeDeckValue();
    // Rank and suit of a deck value; a value that carries no suit leaves `suit` as it is.
    static void ApplyDeckValue(int32_t value, int32_t& number, Types::CardSuit& suit);

    // Draw stack.
    void ClickTopCardStack();
    void TweenCardStackForward(bool isBooter);
    void AddMoreCardToStack(int number);

    // Target selections, in solvingCards order, face-up cards only.
    CardList getListCardNebrix() const;
    CardList getListCardRocket() const;
    CardList getListCardSolvingRed() const;
    CardList getListCardSolvingBlack() const;
    CardList getListCardLock() const;
    CardList getListCardBom() const;
    CardList getListCardNeedStop() const;
    bool CheckCardLock() const;
    bool CheckCardUpDown() const;
    bool CheckCardBom() const;

    // Function effects.
    void ClickCardNebrix(Card* cardNebrix);
    void ClickCardRocket(Card* cardRocket);
    void ClickCardRed();
    void ClickCardBlack();
    void ClickCardUnlock();
    void ClickFuncBom();
    void ClickFuncStop();
    void SeeCardSolving();

    // Special kinds.
    void CheckCardUpAndDown();
    Card* FindCardTwin(Card* card) const;
    void StartTwin(Card* clicked, Card* partner);

    // Undo.
    void ClickButtonReturn();

    // The input gate: a sequence takes a hold where it closes the table to taps and lets go of
    // that same hold where it reopens it.
    ClickGate::Hold HoldClicks();
    void ReleaseClicks(ClickGate::Hold& hold);
    const ClickGate& gate() const { return gate_; }
    // An effect's hit on a board card: marked, clicked past the table gate (the effect itself is
    // what runs), and unmarked again when the click did not take, so no mark is left behind.
    void HitByEffect(Card* card, bool clickByFuncCard);

    // Loss.
    void UpCardLose();

    // The table as the rules see it; `order`, when given, receives the card of each index.
    TableState Snapshot(std::vector<Card*>* order = nullptr) const;
    // The same into `state` and `order`, reusing their storage (a bot looks every frame).
    void Snapshot(TableState& state, std::vector<Card*>& order) const;
    // Only what a move on the board reads: the uncleared board cards, the cards the face-up ones
    // lie on (no other cover lists), and the waste's top alone; no stack. A bot's every look.
    void LookForPlay(TableState& state, std::vector<Card*>& order) const;

    // Automation: every card made in the level, and the lookup of the click command.
    void RegisterCard(Card* card);
    const CardList& AllCards() const { return allCards_; }
    static Card* FindCardById(std::string_view id);
    // Ids for the next stack and inventory card made in the level.
    std::string NextStackId() { return "s" + std::to_string(stackMade_++); }
    std::string NextInventoryId() { return "i" + std::to_string(inventoryMade_++); }

private:
    friend class Card;
    class LookIndex;
    friend class StackTurn;
    // The adding sequence; `hold` is let go of when the last card is in (the +3 card's turn).
    void AddMoreCards(int number, ClickGate::Hold hold);
    platform::Routine IEAddMoreCard(int k, ClickGate::Hold hold);
    platform::Routine IENebrix(CardList targets, platform::Ref<Card> cardNebrix,
                               ClickGate::Hold hold);
    platform::Routine IERocket(CardList targets, platform::Ref<Card> cardRocket,
                               std::shared_ptr<ClickGate::Hold> hold);
    platform::Routine IEClearColor(CardList targets);
    platform::Routine IETwin(platform::Ref<Card> clicked, platform::Ref<Card> partner);
    void ShotRocket(Card* target, std::shared_ptr<ClickGate::Hold> hold);
    void ClearToNormal(const CardList& cards);
    void TapTopIfWasteEmpty();
    void ReturnBoardCard(Card* card, ClickGate::Hold hold);
    void ReturnStackCard(Card* card, ClickGate::Hold hold);

    ClickGate gate_;
    CardList allCards_;
    int stackMade_ = 0;
    int inventoryMade_ = 0;
};

}  // namespace nebrix
