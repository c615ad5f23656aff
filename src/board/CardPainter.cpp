/*
 * Turns a card's data into pictures on its CardLayout. MakeLayout builds the parts once and passes
 * the card to DrawSolving or DrawStack by its type; both can be called again to redraw, and do
 * nothing while the card has no layout. Sprite names come from the CardController. Rank, suit and
 * face pictures go through the layout's setters, which work before a face exists. DrawFace then
 * settles whether a board card looks seen, and has a missing face made just for that.
 */
#include "board/CardPainter.h"

#include "board/BomTimer.h"
#include "board/Card.h"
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

// A part not made yet is passed over, and SetActive is not called on one already in the wanted
// state.
void Show(const platform::Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

}  // namespace

// activeBackCard counts from 1, so 3 gives entry 2. Zero or less falls to the first back and a
// number past the end to the last: with 5 backs, 7 gives i = 6, cut to 4. Without PlayerData the
// first back is used. The early return for an empty list also keeps size() - 1 below from wrapping
// round.
const std::string& CardPainter::BackSprite(const CardController& cc) {
    static const std::string kNone;
    if (cc.listBackCard.empty()) return kNone;
    int back = PlayerData::HasInstance() ? PlayerData::Instance()->player.activeBackCard : 1;
    size_t i = back >= 1 ? static_cast<size_t>(back - 1) : 0;
    return cc.listBackCard[std::min(i, cc.listBackCard.size() - 1)];
}

void CardPainter::MakeLayout(Card& card) {
    auto& cardLayout = card.cardLayout;
    // One layout per card: a second call changes nothing and starts no second flip.
    if (cardLayout) return;
    auto* cc = CardController::Instance();
    if (!cc->cardLayoutPrefab) return;
    platform::GameObject* go = platform::Instantiate(*cc->cardLayoutPrefab, card.gameObject());
    go->localPosition = Vec3{0, 0, 0};
    cardLayout = go->GetComponent<CardLayout>();
    if (!cardLayout) return;
    // A layout from MakeCardLayoutPrefab has no face yet, so this does nothing for it.
    Show(cardLayout->front, false);
    Show(cardLayout->back, true);
    if (cardLayout->back) cardLayout->back->sprite = BackSprite(*cc);
    if (card.cardType == Types::CardType::STACK)
        DrawStack(card);
    else
        DrawSolving(card);
    // The card is drawn first and turned 0.2 s later; the Ref is tested then because the card may
    // be gone.
    if (!card.isBooster && card.isFlip) {
        Ref<Card> self(&card);
        Extension::StartDelayAction(
            &card,
            [self] {
                if (self) self->Flip();
            },
            0.2f);
    }
}

namespace {

// Ranks count from 1 and come from the list of the suit's colour, so 12 takes entry 11. A number
// outside the list leaves the rank picture as it was.
void DrawRankAndSuit(const CardController& cc, CardLayout& l, int number, Types::CardSuit suit) {
    bool black = IsBlack(suit);
    const auto& ranks = black ? cc.blackCardNumber : cc.redCardNumber;
    if (number >= 1 && static_cast<size_t>(number) <= ranks.size())
        l.SetRankSprite(ranks[static_cast<size_t>(number - 1)]);
    switch (suit) {
        case Types::CardSuit::Spade:
            l.SetSuitSprite(cc.suitSpade);
            break;
        case Types::CardSuit::Club:
            l.SetSuitSprite(cc.suitClub);
            break;
        case Types::CardSuit::Diamond:
            l.SetSuitSprite(cc.suitDiamond);
            break;
        case Types::CardSuit::Heart:
            l.SetSuitSprite(cc.suitHeart);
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

// A null `sprite` means no overlay. The picture is set before the cover is shown, so a reused
// cover does not come up with its old one.
void SetCover(CardLayout& l, const std::string* sprite) {
    if (sprite) {
        if (platform::Image* cover = l.MakeCover()) cover->sprite = *sprite;
    }
    l.ShowCover(sprite != nullptr);
}

// The overlay of each board kind, in SolvingType order; none for plain and gold cards.
const std::string* SolvingOverlay(const CardController& cc, Types::SolvingType kind) {
    using Sprite = std::string CardController::*;
    // Pointers to members, so the sprite name is read from the given controller at the time of
    // drawing. The rows must follow the enum, because the kind's value picks the row.
    static constexpr Sprite kByKind[] = {
        nullptr,
        &CardController::solvingLock,
        &CardController::solvingBom,
        &CardController::solvingUp,
        &CardController::solvingDown,
        &CardController::solvingTwinOne,
        &CardController::solvingTwinTwo,
        &CardController::solvingUpDeath,
        &CardController::solvingDownDeath,
        nullptr,  // gold: its face and back change instead
        &CardController::solvingLink,
    };
    // Kinds count from 1: value 2 becomes row 1, the lock. A value outside the table, or a null
    // row, gives no overlay.
    int i = static_cast<int>(kind) - 1;
    if (i < 0 || i >= int(std::size(kByKind)) || !kByKind[i]) return nullptr;
    return &(cc.*kByKind[i]);
}

// The overlay of each stack function, in FuncType order; none for a plain card.
const std::string* FuncOverlay(const CardController& cc, Types::FuncType func) {
    using Sprite = std::string CardController::*;
    static constexpr Sprite kByFunc[] = {
        nullptr,
        &CardController::funcNebrix,
        &CardController::funcRocket,
        &CardController::funcUnlock,
        &CardController::funcAddThree,
        &CardController::funcClearRed,
        &CardController::funcClearBlack,
        &CardController::funcStop,
        &CardController::funcRemoveBomb,
        &CardController::funcWild,
        &CardController::funcSee,
        &CardController::funcDeath,
    };
    // Value 12 becomes row 11, the death card; 13 is past the 12 rows and gives no overlay.
    int i = static_cast<int>(func) - 1;
    if (i < 0 || i >= int(std::size(kByFunc)) || !kByFunc[i]) return nullptr;
    return &(cc.*kByFunc[i]);
}

}  // namespace

// Draws from the card's present fields and must undo what an earlier kind left: the plain face and
// chosen back are set first, gold then replaces them, and the cover is hidden if the new kind has
// none.
void CardPainter::DrawSolving(Card& card) {
    if (!card.cardLayout) return;
    auto* cc = CardController::Instance();
    CardLayout& l = *card.cardLayout;
    l.SetHintSprite(cc->hintGreen);
    DrawRankAndSuit(*cc, l, card.number, card.suit);
    l.SetFrontSprite(cc->cardFront);
    if (l.back) l.back->sprite = BackSprite(*cc);
    // Hidden first, so a redrawn bomb starts a fresh count and another kind stops it.
    if (l.bom) l.bom->SetActive(false);
    if (card.solvingType == Types::SolvingType::Bom)
        if (platform::GameObject* marker = l.MakeBomb()) marker->SetActive(true);
    if (card.solvingType == Types::SolvingType::Gold) {
        l.SetFrontSprite(cc->solvingGold);
        if (l.back) l.back->sprite = cc->goldBackCard;
    }
    SetCover(l, SolvingOverlay(*cc, card.solvingType));
    DrawFace(card);
}

void CardPainter::DrawFace(Card& card) {
    if (!card.cardLayout) return;
    // A gold face would lose its own picture to the plain or seen one below.
    if (card.cardType != Types::CardType::SOLVING || card.solvingType == Types::SolvingType::Gold)
        return;
    bool seen = card.isSee && !card.isFlip;
    CardLayout& l = *card.cardLayout;
    // Tested before MakeFront, so that an unseen card does not get a face object early.
    if (!seen && !l.front) {
        // No face yet, so no glass on it either.
        l.SetFrontSprite(CardController::Instance()->cardFront);
        return;
    }
    platform::Image* front = l.MakeFront();
    if (!front) return;
    front->sprite = seen ? SeenFront() : CardController::Instance()->cardFront;
    // The seen tint alone paints the whole face one loud green; a pane of untinted glass laid
    // over it (beneath the rank and suit) keeps the green as a soft glow.
    platform::GameObject* glass = front->gameObject()->Find("SeenGlass");
    if (!seen) {
        if (glass && glass->activeSelf()) glass->SetActive(false);
        return;
    }
    if (!glass) {
        // Made on first need and later found again by name, so this name and the one given to Find
        // must match.
        glass = platform::CreateObject("SeenGlass", front->gameObject());
        glass->size = front->gameObject()->size;
        auto* img = glass->AddComponent<platform::Image>();
        img->sprite = SeenFront();
        img->raycastTarget = false;
        img->color = Color{1, 1, 1, 0.72f};
        glass->SetSiblingIndex(0);
    }
    if (!glass->activeSelf()) glass->SetActive(true);
}

void CardPainter::DrawStack(Card& card) {
    if (!card.cardLayout) return;
    auto* cc = CardController::Instance();
    CardLayout& l = *card.cardLayout;
    l.SetHintSprite(cc->hintYellow);
    DrawRankAndSuit(*cc, l, card.number, card.suit);
    l.SetFrontSprite(cc->cardFront);
    // Read directly and not through MakeBomb, so that hiding a marker makes none.
    if (l.bom) l.bom->SetActive(false);
    SetCover(l, FuncOverlay(*cc, card.funcType));
}

}  // namespace nebrix
