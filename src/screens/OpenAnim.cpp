/*
 * Restarts the entrance from half size on each enable.
 */
#include "screens/OpenAnim.h"

#include "platform/GameObject.h"

namespace nebrix {

void OpenAnim::OnEnable() {
    // An earlier tween still running would drive the same scale as the new one.
    if (tween_) tween_->Kill();
    gameObject()->localScale = {0.5f, 0.5f, 0.5f};
    tween_ = platform::Tweens::Scale(gameObject(), 1.f, baseTime);
    tween_->SetEase(platform::Ease::InOutFlash);
    if (drawStep > 0) tween_->SetDrawStep(drawStep);
}

}  // namespace nebrix
