#pragma once

// One card of the table: a board card of the layout, a draw-stack card, or a card brought in from
// the inventory. The rules that need the whole table live in CardController; a card knows how to
// turn, shake, be played and be drawn.

#include "board/ClickGate.h"
#include "board/TableRules.h"
#include "foundation/Types.h"
#include "platform/Clickable.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

#include <string>
#include <vector>

namespace nebrix {

class CardLayout;
class CardController;

class Card final : public platform::Clickable {
    NEBRIX_CLASS(Card)
public:
    // The table's keyboard play walks the cards; the widget focus leaves them alone.
    Card() { focusable = false; }
    platform::Ref<CardLayout> cardLayout;
    Types::CardType cardType = Types::CardType::SOLVING;
    Types::FuncType funcType = Types::FuncType::Normal;
    Types::SolvingType solvingType = Types::SolvingType::Normal;
    int32_t number = 1;
    Types::CardSuit suit = Types::CardSuit::Spade;
    std::vector<platform::Ref<Card>> bot;
    int32_t top = 0;
    bool isFlip = false;
    platform::Vec3 initPosition{};
    platform::Vec3 initRotation{};
    platform::Ref<platform::GameObject> initParent;
    bool isBooster = false;
    bool isSolved = false;
    bool canClick = true;
    bool canClickImmediately = false;
    bool isSee = false;

    // "b<i>" board card i of the layout, "s<k>" k-th stack card, "i<k>" k-th inventory card.
    std::string automationId;

    void Awake() override;
    void Start() override;
    void OnPointerClick() override;
    void OnDisable() override;

    void Click();
    void Click(bool clickByFuncCard);
    void ClickCardSolving(bool clickByFuncCard);
    bool CheckConditionSolving();
    bool CheckHint() const;
    void SolvedCard();
    void DecreaseTop();
    void Flip();
    void CreateCardLayout();
    void CreateCardSolving();
    void CreateCardStack();
    void ClickFail();
    void Miss();
    void ShowHint();
    void HiddenHint();
    void UpdateResetButton();
    void CheckWin() {}

    // Special kinds.
    void ConverToNormalCard();
    void CheckUpAndDown();
    void IncreaseNumber();
    void DecreaseNumber();
    void SolvingTwin();
    void ReturnFlip();
    void See();

    // Stack cards.
    void ClickCardStack();
    void ClickCardFunc();
    void ChangeFuncType();
    void ChangeStackToFuncStopUpDown();
    void ChangeStackToFuncClearBomb();
    void ChangeStackToFuncUnlock();
    void ChangeStackCardToFunAddThree();

    // Credits one cleared card's gold, shown at the card, and adds it to the level's totals.
    void PayOut(const TableRules::Pay& pay);
    // What the table's rules read of this card (inline: a bot's every look reads every card).
    TableCard AsTableCard() const {
        return TableCard{number,   suit, solvingType, funcType, isFlip, canClickImmediately,
                         isSolved, top};
    }
    // Uncovers every card this one lies on (one cover each, in list order).
    void UncoverBot();
    // The hint marker is shown (automation reads it).
    bool HintShown() const;
    std::string HintText() const;
    // Seconds left on the bomb marker while it is shown, else -1.
    int BombSecondsLeft() const;
    // The face image's tint, for tests and the snapshot.
    platform::Color FrontColor() const;
    void SetFrontColor(platform::Color c);

private:
    void Shake(SoundType::SoundName sound);
    void ShowFace(bool faceUp);
    // The seen face while a seen card is still face down (CardPainter).
    void DrawFace();
    void PlayTwin();

    bool hasInitState_ = false;
    // This card's index in the snapshot numbered snapshotLook_ (CardController::Snapshot): a
    // look finds each card met before in one read, with no table to build.
    uint64_t snapshotLook_ = 0;
    int snapshotIndex_ = 0;
    // The gate hold of this card's turning; handed on to the effect the card starts.
    ClickGate::Hold turnHold_ = 0;
    friend class CardController;
    friend class StackTurn;
};

}  // namespace nebrix
