/*
 * Turns a CardFace into sprites on a set of images. Draw first decides whether there is a card to
 * show at all, then sets the parts one after another. Each image reference may be empty, and that
 * part is then skipped. A visible card sets the state of every part it has, so one picture can be
 * drawn again with another face without leftovers.
 */
#include "screens/CardPicture.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <string>

namespace nebrix {

namespace {

// Calls SetActive only on a real change, so redrawing the same face does not toggle objects.
void Show(const platform::Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

const char* SuitSprite(Types::CardSuit suit) {
    switch (suit) {
        case Types::CardSuit::Club:
            return "suit_club_big";
        case Types::CardSuit::Diamond:
            return "suit_diamond_big";
        case Types::CardSuit::Heart:
            return "suit_heart_big";
        default:
            return "suit_spade_big";
    }
}

}  // namespace

void CardPicture::Draw(const CardFace& face) {
    bool shown = face.number > 0 || !face.overlay.empty();
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    if (!shown) return;
    if (front) front->sprite = std::string(face.front);
    // Only 1 to 13 have rank pictures; other numbers hide both ranks and the suit.
    bool ranked = face.number >= 1 && face.number <= 13;
    bool red = face.suit == Types::CardSuit::Diamond || face.suit == Types::CardSuit::Heart;
    // A red 7 gives "rank_red_7". An unranked face falls back to 1, which keeps the name within
    // the set of ranks although the image is hidden.
    std::string rank =
        std::string(red ? "rank_red_" : "rank_black_") + std::to_string(ranked ? face.number : 1);
    for (const auto* img : {&number1, &number2}) {
        Show(*img, ranked);
        if (*img) (*img)->sprite = rank;
    }
    Show(suit, ranked);
    if (suit) suit->sprite = SuitSprite(face.suit);
    Show(cover, !face.overlay.empty());
    if (cover) cover->sprite = std::string(face.overlay);
    Show(bomb, face.bomb);
}

void CardPicture::Describe(platform::Describer& d) {
    d.Value("cover", cover && cover->gameObject()->activeSelf() ? cover->sprite : "");
}

}  // namespace nebrix
