#pragma once

// Playing the table from the keyboard. The arrows move a focus over the playable board cards
// (face up, uncovered, not cleared) to the nearest one in the arrow's direction, Tab steps through
// them in reading order, Enter plays the focused card as a press would, Space turns the stack, U
// buys an undo while the undo button is offered, and Escape closes the top-most popup. On the win
// and lose panels Enter takes their main button (Next, Replay).
//
// The focus ring is drawn above the table and follows its card while it moves; it hides when the
// card stops being playable and while a panel covers the table.

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace nebrix {

class Card;

class KeyboardPlay : public platform::Component {
    NEBRIX_CLASS(KeyboardPlay)
public:
    platform::Ref<platform::GameObject> focusRing;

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
    static bool CloseTopPopup();
    static bool PressEndPanel();

    platform::Ref<Card> focused_;
    platform::Vec3 lastAt_{0, 0, 0};
    bool hasLastAt_ = false;
    float pulse_ = 0;
};

}  // namespace nebrix
