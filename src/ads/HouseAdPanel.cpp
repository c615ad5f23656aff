/*
 * Draws one house ad and runs its countdown on unscaled time. Show stores the kind, length and
 * start time; the remaining time is always computed from these, and Refresh turns it into the bar,
 * the controls and the label. Clicks and keys end in the same Click methods, which check whether
 * the action is allowed and then call onClick or onClose. The panel does not hide itself on a
 * close: whoever set onClose has to call Hide.
 */
#include "ads/HouseAdPanel.h"

#include "platform/Describer.h"
#include "platform/Engine.h"
#include "platform/FocusManager.h"
#include "platform/Input.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nebrix {

using platform::Time;

void HouseAdPanel::Show(Kind kind, const HousePromotion& promotion, float seconds) {
    kind_ = kind;
    seconds_ = std::max(0.f, seconds);
    shownAt_ = Time::unscaledTime;
    // No real second is negative, so the Refresh below always writes the label, even if the new ad
    // starts on the second the last one ended on.
    shownSecond_ = -1;
    showing_ = true;
    if (background) background->sprite = promotion.background;
    if (icon) icon->sprite = promotion.icon;
    if (titleTxt) titleTxt->text = promotion.title;
    if (taglineTxt) taglineTxt->text = promotion.tagline;
    if (kindTxt) kindTxt->text = kind == Kind::RewardedVideo ? "REWARDED VIDEO" : "AD";
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    Refresh();
}

void HouseAdPanel::Hide() {
    showing_ = false;
    gameObject()->SetActive(false);
}

float HouseAdPanel::SecondsLeft() const {
    if (!showing_) return 0;
    return std::max(0.f, seconds_ - static_cast<float>(Time::unscaledTime - shownAt_));
}

bool HouseAdPanel::CanClose() const {
    // SecondsLeft is also 0 while hidden, so showing_ has to be tested as well.
    return showing_ && SecondsLeft() <= 0;
}

void HouseAdPanel::OnEnable() {
    platform::Engine::Current().focus().SetPanelOwner(this);
}

void HouseAdPanel::OnDisable() {
    platform::Engine::Current().focus().ReleaseScreenOwner(this);
}

void HouseAdPanel::Update() {
    if (!showing_) return;
    // A scene loaded meanwhile puts its canvas after this root; the ad stays on top.
    const auto& roots = platform::Engine::Current().Roots();
    // Moved only when another root has come last, so the order is not touched on every frame.
    if (!roots.empty() && roots.back() != gameObject()) gameObject()->SetAsLastSibling();
    Refresh();
    // Keys close the ad the way the close controls do: Escape or Enter once allowed, and Escape
    // leaves a video early.
    using platform::Key;
    using platform::Input::GetKeyDown;
    // The else matters: one Escape press leads to a single close. Before the countdown ends Escape
    // goes to ClickSkip, which ignores it for an interstitial.
    if (CanClose() && (GetKeyDown(Key::Escape) || GetKeyDown(Key::Enter)))
        ClickClose();
    else if (GetKeyDown(Key::Escape))
        ClickSkip();
}

double HouseAdPanel::NextUnscaledDeadline() const {
    // Once the ad may be closed, nothing on the panel changes with time any more.
    if (!showing_ || CanClose()) return std::numeric_limits<double>::infinity();
    // A video's bar moves every frame; an interstitial's countdown changes once a second.
    if (kind_ == Kind::RewardedVideo) return 0;
    const double left = SecondsLeft();
    // The label shows the time rounded up, so it changes when the remaining time reaches a whole
    // number. With 4.3 s left it reads 5, and the result is 0.3, the moment it turns to 4.
    return std::max(0.0, left - std::floor(left));
}

void HouseAdPanel::Refresh() {
    const float left = SecondsLeft();
    const int second = static_cast<int>(std::ceil(left));
    const bool done = left <= 0;
    if (progressBar) progressBar->SetActive(kind_ == Kind::RewardedVideo);
    // The test avoids a division by zero for an ad of no length. A 15 s video with 6 s left fills
    // 1 - 6/15 = 0.6 of the bar.
    if (progressFill && seconds_ > 0) progressFill->fillAmount = 1.f - left / seconds_;
    if (closeButton && closeButton->activeSelf() != done) closeButton->SetActive(done);
    // A video may be left before its end (for no reward); an interstitial only once allowed.
    if (skipButton) {
        const bool skip = kind_ == Kind::RewardedVideo && !done;
        if (skipButton->activeSelf() != skip) skipButton->SetActive(skip);
    }
    // The text is rebuilt only when the whole second changes. The final text is not missed,
    // because the rounded value becomes 0 exactly when done becomes true.
    if (second == shownSecond_ || !countdownTxt) return;
    shownSecond_ = second;
    if (kind_ == Kind::RewardedVideo)
        countdownTxt->text = done ? "REWARD EARNED!" : "REWARD IN " + std::to_string(second);
    else
        countdownTxt->text = done ? "" : "CLOSE IN " + std::to_string(second);
}

void HouseAdPanel::ClickPromotion() {
    if (showing_ && onClick) onClick();
}

void HouseAdPanel::ClickClose() {
    // Checked here as well as by hiding the button, since keys and automation call this method
    // directly.
    if (CanClose() && onClose) onClose();
}

void HouseAdPanel::ClickSkip() {
    if (showing_ && kind_ == Kind::RewardedVideo && onClose) onClose();
}

void HouseAdPanel::Describe(platform::Describer& d) {
    d.Label("titleTxt", titleTxt);
    d.Label("taglineTxt", taglineTxt);
    d.Label("countdownTxt", countdownTxt);
    d.Label("kindTxt", kindTxt);
    d.Object("closeButton", closeButton);
    d.Object("skipButton", skipButton);
    d.Op("ClickPromotion", [this] { ClickPromotion(); });
    d.Op("ClickClose", [this] { ClickClose(); });
    d.Op("ClickSkip", [this] { ClickSkip(); });
}

}  // namespace nebrix
