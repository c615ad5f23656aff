#pragma once

// Playing the table from the keyboard. The arrows move a focus over the playable board cards
// (face up, uncovered, not cleared) to the nearest one in the arrow's direction, Enter plays the
// focused card as a press would, Space turns the stack (on the empty stack it moves the keys to
// the out-of-moves offer), U buys an undo while the undo button is offered, H shows a hint, F1
// opens the rules. Popups and the end panels are the widget focus's (platform/FocusManager): this
// component keeps the keys only while nothing covers the table.
//
// The cards are one stop of the Tab cycle: Tab lends the keys to the widget focus at the first
// item button (Shift+Tab at the widget before it), which walks the items, the inventory cards and
// the other buttons of the table; Tab round past the last of them, or Escape, brings the keys back
// to the cards. A line at the foot of the table says so while the keys are in use.
//
// The focus ring is drawn above the table and follows its card while it moves; when the card is
// played or stops being playable the focus moves to the nearest playable card. It hides while a
// panel covers the table and after a press with the pointer.

#include "platform/Clickable.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"

#include <vector>

namespace nebrix {

class Card;

class KeyboardPlay : public platform::Component {
    NEBRIX_CLASS(KeyboardPlay)
public:
    platform::Ref<platform::GameObject> focusRing;
    platform::Ref<platform::Text> keysHint;  // which keys do what, shown while keys are in use

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Describe(platform::Describer& d) override;

    // The focused card, or null when no card has the focus.
    Card* Focused() const;
    // The cards the focus may rest on, in reading order (top row first, left to right).
    static std::vector<Card*> Playable();
    static bool IsPlayable(const Card& card);
    // The table's buttons have the keys (Tab, or Space on the empty stack).
    bool ButtonsHaveKeys() const;
    // Escape while the buttons have the keys: back to the cards.
    void BackToCards();

private:
    enum class Dir { Left, Right, Up, Down };
    void UpdateKeys();  // a frame with a key, our focus shown, or the keys lent
    void Move(Dir dir);
    void ToButtons(bool backwards);
    platform::Clickable* FirstItemButton() const;
    void ShowKeysHint(bool buttons);
    void Play();
    void Focus(Card* card);
    void FollowFocus();
    // A popup, the confirm dialog, or an end panel is over the table.
    static bool TableCovered();
    Card* Nearest(const std::vector<Card*>& cards) const;

    platform::Ref<Card> focused_;
    platform::Vec3 lastAt_{0, 0, 0};
    bool hasLastAt_ = false;
    bool offerKeys_ = false;       // the keys went to the out-of-moves offer (Space, empty stack)
    bool buttonsHadKeys_ = false;  // last frame the table's buttons had the keys
    bool steering_ = false;        // the player moves the focus with keys (no pointer press since)
    float pulse_ = 0;
};

}  // namespace nebrix
