/*
 * Turns a card's data into pictures: cardType chooses between the board and the stack drawing, and
 * solvingType or funcType then chooses the overlay. CreateCardLayout has to come first, because
 * the drawing methods return at once while there is no layout. The drawings read sprite names from
 * the shared CardController and write them into the layout's images. The board drawing is repeated
 * when a card's number or kind changes, so it resets what an earlier pass may have left and ends
 * with the face, which depends on whether the card has been seen.
 */
#include "board/Card.h"

// Drawing a card: its visual parts, faces, ranks, suits and the overlay of its kind or function.

#include "board/BomTimer.h"
#include "board/CardController.h"
#include "board/CardLayout.h"
#include "foundation/Extension.h"
#include "player/PlayerData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"

#include <algorithm>

namespace nebrix {

using platform::Color;
using platform::Ref;
using platform::Vec3;

namespace {

void Show(const platform::Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

}  // namespace

// A second call returns early, so a card keeps one layout for life. Without a prefab nothing is
// created, and later drawing calls do nothing.
void Card::CreateCardLayout() {
    if (cardLayout) return;
    auto* cc = CardController::Instance();
    if (!cc->cardLayoutPrefab) return;
    platform::GameObject* go = platform::Instantiate(*cc->cardLayoutPrefab, gameObject());
    go->localPosition = Vec3{0, 0, 0};
    cardLayout = go->GetComponent<CardLayout>();
    if (!cardLayout) return;
    // The card starts face down whatever isFlip says; a card meant to be face up is turned by the
    // delayed Flip at the end.
    Show(cardLayout->front, false);
    Show(cardLayout->back, true);
    if (cardLayout->back) cardLayout->back->sprite = BackSprite(*cc);
    if (cardType == Types::CardType::STACK)
        CreateCardStack();
    else
        CreateCardSolving();
    if (!isBooster && isFlip) {
        // The card may be destroyed during the 0.2 second delay, so the action holds a Ref and
        // tests it rather than using a bare this.
        Ref<Card> self(this);
        Extension::StartDelayAction(
            this,
            [self] {
                if (self) self->Flip();
            },
            0.2f);
    }
}

namespace {

void DrawRankAndSuit(const CardController& cc, CardLayout& l, int number, Types::CardSuit suit) {
    bool black = IsBlack(suit);
    const auto& ranks = black ? cc.blackCardNumber : cc.redCardNumber;
    // Ranks count from 1 and the sprite list from 0, so rank 1 takes entry 0 and rank 13 entry 12.
    // The lower bound is tested first because a negative number cast to size_t would become huge.
    // A rank outside the list leaves both corner images as they were.
    if (number >= 1 && static_cast<size_t>(number) <= ranks.size()) {
        if (l.number1) l.number1->sprite = ranks[static_cast<size_t>(number - 1)];
        if (l.number2) l.number2->sprite = ranks[static_cast<size_t>(number - 1)];
    }
    if (!l.suit) return;
    switch (suit) {
        case Types::CardSuit::Spade:
            l.suit->sprite = cc.suitSpade;
            break;
        case Types::CardSuit::Club:
            l.suit->sprite = cc.suitClub;
            break;
        case Types::CardSuit::Diamond:
            l.suit->sprite = cc.suitDiamond;
            break;
        case Types::CardSuit::Heart:
            l.suit->sprite = cc.suitHeart;
            break;
        default:
            break;  // unset: the template's image stays
    }
}

// The seen face is a pale glass card that the seen tint turns a soft green (the art tests hold
// that it is drawn).
const std::string& SeenFront() {
    static const std::string name = "card_front_seen";
    return name;
}

// A null sprite hides the cover and keeps its old picture. Otherwise the picture is changed before
// the cover is shown, so the previous kind's art does not appear.
void SetCover(CardLayout& l, const std::string* sprite) {
    if (!l.cover) return;
    if (sprite) l.cover->sprite = *sprite;
    Show(l.cover, sprite != nullptr);
}

}  // namespace

// Safe to repeat at will is not assumed for the bomb: a redraw switches its marker off and on
// again, which restarts the count. Callers such as ReturnStackCard and ConverToNormalCard change
// the number or kind first and then call this.
void Card::CreateCardSolving() {
    if (!cardLayout) return;
    auto* cc = CardController::Instance();
    CardLayout& l = *cardLayout;
    if (l.hint) l.hint->sprite = cc->hintGreen;
    DrawRankAndSuit(*cc, l, number, suit);
    // The plain front and back go on before the switch, so a card that stops being Gold loses its
    // gold art, while the Gold case can still overwrite both.
    if (l.front) l.front->sprite = cc->cardFront;
    if (l.back) l.back->sprite = BackSprite(*cc);
    // Hidden first, so a redrawn bomb starts a fresh count and another kind stops it.
    if (l.bom) l.bom->SetActive(false);
    using S = Types::SolvingType;
    // Stays null for Normal and Gold, and SetCover then hides the overlay left by an earlier kind.
    const std::string* cover = nullptr;
    switch (solvingType) {
        case S::Normal:
            break;
        case S::Lock:
            cover = &cc->solvingLock;
            break;
        case S::Bom:
            cover = &cc->solvingBom;
            if (l.bom) l.bom->SetActive(true);
            break;
        case S::Up:
            cover = &cc->solvingUp;
            break;
        case S::Down:
            cover = &cc->solvingDown;
            break;
        case S::TwinOne:
            cover = &cc->solvingTwinOne;
            break;
        case S::TwinTwo:
            cover = &cc->solvingTwinTwo;
            break;
        case S::UpDeath:
            cover = &cc->solvingUpDeath;
            break;
        case S::DownDeath:
            cover = &cc->solvingDownDeath;
            break;
        // Gold is shown by the card's own front and back rather than by an overlay, so it can be
        // told apart even face down.
        case S::Gold:
            if (l.front) l.front->sprite = cc->solvingGold;
            if (l.back) l.back->sprite = cc->goldBackCard;
            break;
        case S::Link:
            cover = &cc->solvingLink;
            break;
    }
    SetCover(l, cover);
    // Runs last because it replaces the front sprite set above when the card is seen. For Gold it
    // returns early, which keeps the gold front.
    DrawFace();
}

void Card::DrawFace() {
    if (!cardLayout || !cardLayout->front) return;
    if (cardType != Types::CardType::SOLVING || solvingType == Types::SolvingType::Gold) return;
    // The seen look belongs to a card that is still face down in play. Once isFlip is set the
    // plain front returns, and an undo that clears isFlip brings the seen look back.
    bool seen = isSee && !isFlip;
    platform::Image* front = cardLayout->front.get();
    front->sprite = seen ? SeenFront() : CardController::Instance()->cardFront;
    // The seen tint alone paints the whole face one loud green; a pane of untinted glass laid
    // over it (beneath the rank and suit) keeps the green as a soft glow.
    platform::GameObject* glass = front->gameObject()->Find("SeenGlass");
    if (!seen) {
        // The pane is hidden, not destroyed, so the next seen drawing can find it by name and use
        // it again.
        if (glass && glass->activeSelf()) glass->SetActive(false);
        return;
    }
    if (!glass) {
        glass = platform::CreateObject("SeenGlass", front->gameObject());
        glass->size = front->gameObject()->size;
        auto* img = glass->AddComponent<platform::Image>();
        img->sprite = SeenFront();
        // Keeps the pane from catching taps meant for the card beneath it.
        img->raycastTarget = false;
        // At 0.72 alpha, 28 percent of the tinted face still comes through.
        img->color = Color{1, 1, 1, 0.72f};
        glass->SetSiblingIndex(0);
    }
    if (!glass->activeSelf()) glass->SetActive(true);
}

// Follows the board drawing without the gold art or DrawFace, which handles SOLVING cards alone.
// The back is not touched here; CreateCardLayout has already set it.
void Card::CreateCardStack() {
    if (!cardLayout) return;
    auto* cc = CardController::Instance();
    CardLayout& l = *cardLayout;
    if (l.hint) l.hint->sprite = cc->hintYellow;
    DrawRankAndSuit(*cc, l, number, suit);
    if (l.front) l.front->sprite = cc->cardFront;
    // The timed marker belongs to board bombs, so a stack card keeps it off even when its function
    // is RemoveBom.
    if (l.bom) l.bom->SetActive(false);
    using F = Types::FuncType;
    // A plain stack card leaves this null and so shows no overlay.
    const std::string* cover = nullptr;
    switch (funcType) {
        case F::Normal:
            break;
        case F::Nebrix:
            cover = &cc->funcNebrix;
            break;
        case F::Rocket:
            cover = &cc->funcRocket;
            break;
        case F::Unlock:
            cover = &cc->funcUnlock;
            break;
        case F::AddThree:
            cover = &cc->funcAddThree;
            break;
        case F::Red:
            cover = &cc->funcClearRed;
            break;
        case F::Black:
            cover = &cc->funcClearBlack;
            break;
        case F::Stop:
            cover = &cc->funcStop;
            break;
        case F::RemoveBom:
            cover = &cc->funcRemoveBomb;
            break;
        case F::Wild:
            cover = &cc->funcWild;
            break;
        case F::See:
            cover = &cc->funcSee;
            break;
        case F::Death:
            cover = &cc->funcDeath;
            break;
    }
    SetCover(l, cover);
}

}  // namespace nebrix
