/*
 * Restarts the scale tween on each enable, killing the old one so that two never drive one scale.
 */
#include "screens/PopupOpenAnim.h"

#include "platform/GameObject.h"

namespace nebrix {

void PopupOpenAnim::OnEnable() {
    if (tween_) tween_->Kill();
    gameObject()->localScale = {0.5f, 0.5f, 0.5f};
    tween_ = platform::Tweens::Scale(gameObject(), 1.f, Duration());
    tween_->SetEase(platform::Ease::InOutFlash);
}

}  // namespace nebrix
