#pragma once

// Playing the table from the keyboard. The arrows move a focus over the playable board cards
// (face up, uncovered, not cleared) to the nearest one in the arrow's direction, Tab steps through
// them in reading order, Enter plays the focused card as a press would, Space turns the stack (on
// the empty stack it moves the keys to the out-of-moves offer), U buys an undo while the undo
// button is offered, H shows a hint, F1 opens the rules. Popups and the end panels are the widget
// focus's (platform/FocusManager): this component keeps the keys only while nothing covers the
// table.
//
// The focus ring is drawn above the table and follows its card while it moves; when the card is
// played or stops being playable the focus moves to the nearest playable card. It hides while a
// panel covers the table and after a press with the pointer.

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace nebrix {

class Card;

class KeyboardPlay : public platform::Component {
    NEBRIX_CLASS(KeyboardPlay)
public:
    platform::Ref<platform::GameObject> focusRing;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Describe(platform::Describer& d) override;

    // The focused card, or null when no card has the focus.
    Card* Focused() const;
    // The cards the focus may rest on, in reading order (top row first, left to right).
    static std::vector<Card*> Playable();
    static bool IsPlayable(const Card& card);

private:
    enum class Dir { Left, Right, Up, Down };
    void Move(Dir dir);
    void Cycle();
    void Play();
    void Focus(Card* card);
    void FollowFocus();
    // A popup, the confirm dialog, or an end panel is over the table.
    static bool TableCovered();
    Card* Nearest(const std::vector<Card*>& cards) const;

    platform::Ref<Card> focused_;
    platform::Vec3 lastAt_{0, 0, 0};
    bool hasLastAt_ = false;
    bool offerKeys_ = false;  // the out-of-moves panel has the keys (Space on the empty stack)
    bool steering_ = false;   // the player moves the focus with keys (no pointer press since)
    float pulse_ = 0;
};

}  // namespace nebrix
