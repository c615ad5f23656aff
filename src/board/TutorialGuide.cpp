/*
 * Coaches the player through the first moves with an arrow and a line of text. Start picks Guiding
 * or Off, and Update then runs each frame: it follows the current hint until enough plays are
 * counted on the waste pile, shows a farewell for a set time, and switches itself off. Off is left
 * only through another Start, and the end of the game leads there from either other state.
 */
#include "board/TutorialGuide.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/GameController.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nebrix {

namespace {

// The arrow points down at its card from above the hint's tag; over the stack it stays clear of
// the line, which lies between the board and the stack.
constexpr float kAboveBoardCard = 190;
// Lower than over a board card.
constexpr float kAboveStackCard = 128;

// Called every frame, so it touches the object only when its state really changes.
void SetShown(const platform::Ref<platform::GameObject>& obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

}  // namespace

std::string TutorialGuide::RankName(int rank) {
    switch (rank) {
        case 1:
            return "Ace";
        case 11:
            return "Jack";
        case 12:
            return "Queen";
        case 13:
            return "King";
        default:
            return std::to_string(rank);
    }
}

// With 7 on the waste and an 8 hinted, the line reads "The 8 is one away from the 7: tap it". A
// stack card as target means the hint found no board card, so its rank is not mentioned.
std::string TutorialGuide::LineFor(const Card& target, int waste) {
    if (target.cardType == Types::CardType::STACK)
        return "Nothing fits the " + RankName(waste) + " now: tap the stack for a new open card";
    return "The " + RankName(target.number) + " is one away from the " + RankName(waste) +
           ": tap it";
}

void TutorialGuide::Start() {
    bool tutorial = GameController::HasInstance() && GameController::Instance()->isTutorial;
    state_ = tutorial ? State::Guiding : State::Off;
    Show(false, false);
}

void TutorialGuide::Show(bool pointerShown, bool lineShown) {
    SetShown(pointer, pointerShown);
    SetShown(bubble, lineShown);
}

// The order of the checks matters: a missing controller or an ended game stops even the farewell,
// and the farewell returns before the counting, so it cannot be started twice.
void TutorialGuide::Update() {
    if (state_ == State::Off) return;
    GameController* gc = GameController::HasInstance() ? GameController::Instance() : nullptr;
    CardController* cc = CardController::HasInstance() ? CardController::Instance() : nullptr;
    if (!gc || !cc || gc->gameState == Types::GameState::Endgame) {
        state_ = State::Off;
        Show(false, false);
        return;
    }
    if (state_ == State::Farewell) {
        farewellLeft_ -= platform::Time::deltaTime;
        if (farewellLeft_ <= 0) {
            state_ = State::Off;
            Show(false, false);
        }
        return;
    }
    // The first stack card turns by itself; only the player's turns count.
    int boardPlays = 0, stackTurns = -1;
    // With the count starting at -1, a pile of three stack cards and two board cards gives 2 stack
    // turns and 2 board plays. Empty references are skipped.
    for (const auto& ref : cc->listCardsCompleted)
        if (const Card* c = ref.get())
            ++(c->cardType == Types::CardType::STACK ? stackTurns : boardPlays);
    // Both goals must be met; many plays of one sort don't make up for the other.
    if (boardPlays >= boardPlaysToLetGo && stackTurns >= stackTurnsToLetGo) {
        state_ = State::Farewell;
        farewellLeft_ = farewellSeconds;
        if (coachTxt) coachTxt->text = "That's it! Now clear the whole board to win";
        Show(false, true);
        return;
    }
    const Card* target = gc->showingHint ? gc->currentCardShowHint.get() : nullptr;
    const Card* waste = cc->WasteTop();
    // While taps are closed or no hint is up, arrow and line both hide, and they return by
    // themselves once the hint can be followed.
    if (!target || !waste || !cc->canClickCard) {
        Show(false, false);
        return;
    }
    if (coachTxt) coachTxt->text = LineFor(*target, waste->number);
    if (pointer) {
        // Read afresh each frame, so the arrow follows a card that is still moving.
        platform::Vec3 at = target->gameObject()->position();
        bool stack = target->cardType == Types::CardType::STACK;
        pointer->SetPosition({at.x, at.y + (stack ? kAboveStackCard : kAboveBoardCard), at.z});
    }
    Show(true, true);
}

void TutorialGuide::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, pointer, coachTxt);
}

}  // namespace nebrix
