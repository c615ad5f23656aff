#pragma once

// The top bar's live figures of the level: the play clock as "mm:ss" and the current win streak.
// They follow GameController every frame and rewrite their texts only when a figure changes.

#include "platform/Component.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class GameController;

class HudStatus : public platform::Component {
    NEBRIX_CLASS(HudStatus)
public:
    platform::Ref<platform::Text> timeTxt;
    platform::Ref<platform::Text> streakTxt;

    void OnEnable() override;
    void Update() override;
    void Describe(platform::Describer& d) override;

private:
    void Refresh(const GameController& game, bool force);
    int shownTime_ = -1;
    int shownStreak_ = -1;
};

}  // namespace nebrix
