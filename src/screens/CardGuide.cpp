/*
 * Holds the guide's entries for special board cards and function cards in two constant tables and
 * finds them by enum value. The lookups are index arithmetic, so the order of each table is tied
 * to the order of its enum. Whether a card has been met is stored in the preferences under a key
 * made from the entry's id, not its position. Entries may thus be reworded freely, but a changed
 * id loses the mark saved under the old one.
 */
#include "screens/CardGuide.h"

#include "platform/Prefs.h"

#include <array>
#include <string>

namespace nebrix {

namespace {

using Suit = Types::CardSuit;

// For cards whose kind shows as an overlay on the plain front. The gold entry builds its CardFace
// directly because its front picture differs and it has no overlay.
constexpr CardFace Board(std::string_view overlay, int number, Suit suit, bool bomb = false) {
    return CardFace{"card_front", number, suit, overlay, bomb};
}

// Number 0 leaves out rank and suit, so the Spade here never shows; it only fills the field.
constexpr CardFace Function(std::string_view overlay) {
    return CardFace{"card_front", 0, Suit::Spade, overlay, false};
}

// With number 0 and no overlay, CardPicture::Draw hides the picture, which is how an entry without
// a second card shows just one.
constexpr CardFace kNoCard{"", 0, Suit::Spade, {}, false};

// The entry stores views, not copies. That holds because the texts passed in are string literals,
// which live as long as the program.
constexpr CardGuideEntry Entry(std::string_view id, std::string_view title, std::string_view text,
                               CardFace face, CardFace second = kNoCard) {
    return CardGuideEntry{id, title, text, face, second};
}

// In SolvingType order from Lock; the twins share one entry.
constexpr std::array<CardGuideEntry, 9> kBoard = {
    Entry(
        "lock", "LOCKED CARD",
        "Play it like any card: the open card on the waste pile is used up as its key and the lock "
        "opens. Then play it again as a normal card.",
        Board("solving_lock", 9, Suit::Club)),
    Entry("bomb", "BOMB CARD",
          "Once face up it counts down from 30, and at 0 the level is lost. Play it one rank above "
          "or "
          "below the open card to clear it in time.",
          Board("solving_bom", 4, Suit::Heart, true)),
    Entry(
        "rising", "RISING CARD",
        "Its rank goes up by one each time you turn a stack card (a King becomes an Ace). Play it "
        "when its rank fits.",
        Board("solving_up", 5, Suit::Diamond)),
    Entry("falling", "FALLING CARD",
          "Its rank goes down by one each time you turn a stack card (an Ace becomes a King). Play "
          "it "
          "when its rank fits.",
          Board("solving_down", 8, Suit::Spade)),
    Entry(
        "twins", "TWIN CARDS",
        "Twins go in pairs, whatever their rank: tap one while its partner of the other colour is "
        "face up, and both fly off for double gold.",
        Board("solving_twin_one", 3, Suit::Heart), Board("solving_twin_two", 10, Suit::Club)),
    Entry("rising_death", "RISING DEATH CARD",
          "It rises one rank at every stack turn and glows red at Jack. If it reaches King, the "
          "level "
          "is lost: play it before then.",
          Board("solving_up_death", 10, Suit::Spade)),
    Entry(
        "falling_death", "FALLING DEATH CARD",
        "It falls one rank at every stack turn and glows red at 3. If it reaches Ace, the level is "
        "lost: play it before then.",
        Board("solving_down_death", 4, Suit::Club)),
    Entry("gold", "GOLD CARD",
          "Play it like a normal card: it pays 500 to 999 gold on top of your streak.",
          CardFace{"solving_gold", 7, Suit::Diamond, {}, false}),
    Entry(
        "link", "LINK CARD",
        "A link card cannot be played and rockets pass it by. Only a black hole card takes it off "
        "the board.",
        Board("solving_link", 6, Suit::Heart)),
};

// In FuncType order from Nebrix.
constexpr std::array<CardGuideEntry, 11> kFunction = {
    Entry("black_hole", "BLACK HOLE CARD",
          "From the stack it swallows up to five face-up board cards, locks and bombs too (never "
          "twins). "
          "They pay nothing, but they are gone.",
          Function("func_nebrix")),
    Entry("rocket", "ROCKET CARD",
          "Rockets fly at up to five face-up board cards and clear them whatever their rank, with "
          "their "
          "gold.",
          Function("func_rocket")),
    Entry(
        "unlock", "UNLOCK CARD",
        "Opens every face-up locked card at once. With no lock to open, it becomes another helper.",
        Function("func_unlock")),
    Entry("plus_three", "+3 CARD", "Adds three more cards to the bottom of the stack.",
          Function("func_add_three")),
    Entry("clear_red", "CLEAR RED CARD",
          "Clears every face-up red card (hearts and diamonds), each with its gold.",
          Function("func_clear_red")),
    Entry("clear_black", "CLEAR BLACK CARD",
          "Clears every face-up black card (spades and clubs), each with its gold.",
          Function("func_clear_black")),
    Entry("stop", "STOP CARD",
          "Turns every face-up rising and falling card, death cards too, into a normal card. With "
          "none "
          "on the board, it becomes another helper.",
          Function("func_stop")),
    Entry("defuse", "CLEAR BOMB CARD",
          "Defuses every face-up bomb: it becomes a normal card. With no bomb on the board, it "
          "becomes "
          "another helper.",
          Function("func_remove_bomb")),
    Entry(
        "wild", "WILD CARD",
        "It lands on the waste pile, and any face-up card may be played on it, whatever its rank.",
        Function("func_wild")),
    Entry("see", "SEE CARD",
          "Shows the faces of the face-down cards, so you can plan ahead. They still turn face up "
          "only when "
          "uncovered.",
          Function("func_see")),
    Entry("death", "DEATH CARD",
          "It turns the next stack card at once, so your streak ends and the stack shrinks by two.",
          Function("func_death")),
};

}  // namespace

// The span looks straight into the constant table, so it stays valid for the whole run and callers
// need not copy it.
std::span<const CardGuideEntry> CardGuide::BoardCards() {
    return kBoard;
}

std::span<const CardGuideEntry> CardGuide::FunctionCards() {
    return kFunction;
}

// Returns null for Normal and for any value that matches no entry, so callers must check. Two twin
// kinds share one entry, which puts each later entry one place lower than its kind's distance from
// Lock; those kinds are therefore listed by hand.
const CardGuideEntry* CardGuide::ForKind(Types::SolvingType kind) {
    using K = Types::SolvingType;
    switch (kind) {
        case K::Normal:
            return nullptr;
        case K::TwinOne:
        case K::TwinTwo:
            // These fixed indices count from the top of kBoard: 4 is "twins", 5 "rising_death", 6
            // "falling_death", 7 "gold" and 8 "link". Inserting or moving an entry means
            // renumbering them.
            return &kBoard[4];
        case K::UpDeath:
            return &kBoard[5];
        case K::DownDeath:
            return &kBoard[6];
        case K::Gold:
            return &kBoard[7];
        case K::Link:
            return &kBoard[8];
        default:
            break;
    }
    // Only the four kinds before the twins can use the plain distance: Lock gives 0 for "lock" and
    // Down gives 3 for "falling".
    int i = int(kind) - int(K::Lock);  // Lock, Bom, Up, Down
    // A value below Lock gives a negative index, and an unlisted later kind gives 4 or more; both
    // end as null instead of reading the wrong entry.
    return i >= 0 && i < 4 ? &kBoard[std::size_t(i)] : nullptr;
}

// Nebrix maps to index 0, "black_hole", and the tenth value after it to index 10, "death";
// anything outside gives null. A new function needs its entry at the matching place in kFunction.
const CardGuideEntry* CardGuide::ForFunction(Types::FuncType func) {
    int i = int(func) - int(Types::FuncType::Nebrix);
    return i >= 0 && i < int(kFunction.size()) ? &kFunction[std::size_t(i)] : nullptr;
}

namespace {

// For example, "lock" becomes "met_card_lock". Both tables share this one prefix, so an id must be
// unique across the two.
std::string MetKey(std::string_view id) {
    return std::string(CardGuide::kMetPrefix) + std::string(id);
}

// Visits board entries first, then function entries, each in table order; MetIds returns its ids
// in that order.
template <typename Fn>
void ForEachEntry(Fn fn) {
    for (const CardGuideEntry& e : kBoard) fn(e);
    for (const CardGuideEntry& e : kFunction) fn(e);
}

}  // namespace

// Only the exact value 1, the one MarkMet writes, counts as met.
bool CardGuide::IsMet(const CardGuideEntry& entry) {
    return platform::Prefs::GetInt(MetKey(entry.id)) == 1;
}

// Marking a card again just writes the same value, so callers need not test IsMet first.
void CardGuide::MarkMet(const CardGuideEntry& entry) {
    platform::Prefs::SetInt(MetKey(entry.id), 1);
}

// Goes through the ids now in the tables, so a key saved under an id that has since been removed
// or renamed stays in the preferences.
void CardGuide::ForgetAllMet() {
    ForEachEntry([](const CardGuideEntry& e) {
        if (platform::Prefs::HasKey(MetKey(e.id))) platform::Prefs::DeleteKey(MetKey(e.id));
    });
}

// The order is that of the guide, not the order in which cards were met. The views point at the
// tables' literals and outlive the call.
std::vector<std::string_view> CardGuide::MetIds() {
    std::vector<std::string_view> ids;
    ForEachEntry([&](const CardGuideEntry& e) {
        if (IsMet(e)) ids.push_back(e.id);
    });
    return ids;
}

}  // namespace nebrix
