#pragma once

// Level 1 teaches by doing: an arrow over the card the hint chose, with a line that says why it
// fits, or over the stack when nothing does. Once the player has played a few cards and turned the
// stack, it says so and lets go. It follows the hint and changes nothing on the table.

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class Card;

class TutorialGuide : public platform::Component {
    NEBRIX_CLASS(TutorialGuide)
public:
    platform::Ref<platform::GameObject> pointer;  // the arrow, moved over the target
    platform::Ref<platform::GameObject> bubble;   // the line's plate
    platform::Ref<platform::Text> coachTxt;
    int boardPlaysToLetGo = 3;
    int stackTurnsToLetGo = 1;
    float farewellSeconds = 4;

    void Start() override;
    void Update() override;
    void Describe(platform::Describer& d) override;

    // What the line says when the hint points at `target` on a waste top of rank `waste`.
    static std::string LineFor(const Card& target, int waste);
    static std::string RankName(int rank);

private:
    enum class State { Off, Guiding, Farewell };
    void Show(bool pointerShown, bool lineShown);
    State state_ = State::Off;
    float farewellLeft_ = 0;
};

}  // namespace nebrix
