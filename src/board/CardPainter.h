#pragma once

// Draws a card: its visual parts, face and back, ranks and suit, the overlay of its kind or
// function, and the seen face. Presentation only; the rules never read what is drawn here. The
// overlay tables are data: one sprite of the controller per kind and per function.

#include <string>

namespace nebrix {

class Card;
class CardController;

class CardPainter {
public:
    // Makes the card's visual parts if it has none, draws them, and starts the deal-time flip.
    static void MakeLayout(Card& card);
    static void DrawSolving(Card& card);
    static void DrawStack(Card& card);
    // The face picture: the seen face while a seen card is still face down.
    static void DrawFace(Card& card);
    // The back the player chose: entry activeBackCard - 1 of the controller's backs.
    static const std::string& BackSprite(const CardController& cc);
};

}  // namespace nebrix
