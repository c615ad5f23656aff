#pragma once

// What the game tells a player about each special board card and each function card: a name, one
// or two sentences, and how its card is drawn. The rules popup shows every entry; a new-card
// introduction shows the entries a level brings that the player has not met.

#include "foundation/Types.h"

#include <span>
#include <string_view>
#include <vector>

namespace nebrix {

// A card as the table draws it: face, rank and suit, and the overlay of its kind or function.
struct CardFace {
    std::string_view front = "card_front";
    int number = 0;  // 0 draws no rank or suit
    Types::CardSuit suit = Types::CardSuit::Spade;
    std::string_view overlay;  // empty: none
    bool bomb = false;         // the countdown marker
};

struct CardGuideEntry {
    // The preference key that marks the card as met ("met_card_" + id).
    std::string_view id;
    std::string_view title;
    std::string_view text;
    CardFace face;
    CardFace second;  // a second card shown beside the first (the twin's partner); number 0 and
                      // no overlay: none
};

class CardGuide {
public:
    static std::span<const CardGuideEntry> BoardCards();
    static std::span<const CardGuideEntry> FunctionCards();
    // The entry that explains a kind or function; none for plain cards.
    static const CardGuideEntry* ForKind(Types::SolvingType kind);
    static const CardGuideEntry* ForFunction(Types::FuncType func);

    // Which cards the player has met, kept in the preferences (not in the player record): one
    // key per entry, kMetPrefix + id, set to 1.
    static constexpr std::string_view kMetPrefix = "met_card_";
    static bool IsMet(const CardGuideEntry& entry);
    static void MarkMet(const CardGuideEntry& entry);
    static void ForgetAllMet();
    static std::vector<std::string_view> MetIds();
};

}  // namespace nebrix
