#pragma once

// New-card introductions: the first time a level holds a special board card, or its stack a
// function card, that the player has not met, a card explains it before the deal. The table waits
// (game time stands still) until the player has read every new card; each one is then marked met
// in the preferences and never shown again. In Home it only offers the automation's reset.

#include "screens/CardGuide.h"
#include "screens/CardPicture.h"

#include "platform/Component.h"
#include "platform/Text.h"

#include <vector>

namespace nebrix {

class NewCardIntro : public platform::Component {
    NEBRIX_CLASS(NewCardIntro)
public:
    // Off unless the setting "newCardIntroductions" is true (the shipped settings turn it on;
    // headless tests and the simulator play without it).
    bool enabled = false;
    platform::Ref<platform::Text> titleTxt, bodyTxt, countTxt, buttonTxt;
    platform::Ref<CardPicture> picture, secondPicture;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    // The shown card's button: the next new card, or back to the table after the last.
    void ClickGotIt();
    // Forgets every met card, so each is introduced again.
    void ResetIntroductions();

    // The new cards of a table, in the order they are introduced: board kinds in the order of
    // the guide, then stack functions.
    static std::vector<const CardGuideEntry*> NewCardsOnTable();
    const CardGuideEntry* Showing() const;

private:
    enum class State { Idle, Showing, Done };
    void ShowCurrent();
    void Finish();
    State state_ = State::Idle;
    std::vector<const CardGuideEntry*> queue_;
    std::size_t index_ = 0;
};

}  // namespace nebrix
