#include "board/GoldAdd.h"

#include "platform/CanvasGroup.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

#include <charconv>

namespace nebrix {

void GoldAdd::SetGold(int gold) {
    if (!goldTxt) return;
    // Written into the text's own storage: a table shows dozens of these a game.
    char buf[16];
    char* p = buf;
    if (gold >= 0) *p++ = '+';
    p = std::to_chars(p, buf + sizeof buf, gold).ptr;
    goldTxt->text.assign(buf, p);
    Float();
}

// The amount pops, drifts up from where it was placed and fades before the pool takes it back.
bool GoldAdd::StillMoving() const {
    for (const auto& t : moving_)
        if (auto live = t.lock(); live && live->IsActive()) return true;
    return false;
}

void GoldAdd::Float() {
    platform::GameObject* go = gameObject();
    if (StillMoving()) {
        platform::Tweens::Kill(go);
        if (goldTxt) platform::Tweens::Kill(goldTxt->gameObject());
    }
    platform::Vec3 from = go->localPosition;
    go->localScale = {0.6f, 0.6f, 1};
    moving_[0] = platform::Tweens::Scale(go, 1.f, 0.25f)->SetEase(platform::Ease::OutBack);
    moving_[1] = platform::Tweens::LocalMove(go, from + platform::Vec3{0, 110, 0}, 0.9f)
                     ->SetEase(platform::Ease::OutCubic);
    // A plate under the amount fades with it when the template groups them.
    if (auto* group = go->GetComponent<platform::CanvasGroup>()) {
        group->alpha = 1;
        moving_[2] = platform::Tweens::Fade(group, 0, 0.3f)->SetDelay(0.6f);
    } else if (goldTxt) {
        goldTxt->color.a = 1;
        moving_[2] = platform::Tweens::Fade(goldTxt.get(), 0, 0.3f)->SetDelay(0.6f);
    }
}

void GoldAdd::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, goldTxt);
}

}  // namespace nebrix
