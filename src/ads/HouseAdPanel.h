#pragma once

// The full-screen panel of a house ad: one of the game's own features promoted with its art, an
// "AD" badge, the countdown, and the close control. The network tells it what to show; it tells
// the network when the player clicks the promotion or closes the panel. It runs on unscaled
// time, because the game is frozen beneath it.

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace nebrix {

struct HousePromotion {
    std::string title;
    std::string tagline;
    std::string icon;        // sprite
    std::string background;  // sprite
};

class HouseAdPanel : public platform::Component {
    NEBRIX_CLASS(HouseAdPanel)
public:
    enum class Kind { Interstitial, RewardedVideo };

    platform::Ref<platform::Image> background, icon, progressFill;
    platform::Ref<platform::Text> titleTxt, taglineTxt, countdownTxt, kindTxt;
    platform::Ref<platform::GameObject> progressBar, closeButton, skipButton;

    std::function<void()> onClick, onClose;

    // The ad keeps the keys while it shows (Escape, Enter), not the widget focus.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    double NextUnscaledDeadline() const override;
    void Describe(platform::Describer& d) override;

    // `seconds`: how long the interstitial stays before it may be closed, or the video's length.
    void Show(Kind kind, const HousePromotion& promotion, float seconds);
    void Hide();
    bool IsShowing() const { return showing_; }
    // Seconds left on the countdown (0 once the close control is offered).
    float SecondsLeft() const;
    bool CanClose() const;

    void ClickPromotion();
    void ClickClose();
    void ClickSkip();

private:
    void Refresh();

    Kind kind_ = Kind::Interstitial;
    bool showing_ = false;
    double shownAt_ = 0;
    float seconds_ = 0;
    int shownSecond_ = -1;
};

}  // namespace nebrix
