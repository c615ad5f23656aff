#include "screens/TwinkleStar.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace nebrix {

void TwinkleStar::OnEnable() {
    platform::GameObject* go = gameObject();
    go->localScale = {0.2f, 0.2f, 1};
    platform::Ref<platform::GameObject> self(go);
    platform::Tweens::Scale(go, 1.f, duration / 2)
        ->SetEase(platform::Ease::OutSine)
        ->OnComplete([self, d = duration] {
            if (!self) return;
            platform::Tweens::Scale(self.get(), 0.f, d / 2)
                ->SetEase(platform::Ease::InSine)
                ->OnComplete([self] {
                    if (self) self->SetActive(false);
                });
        });
}

}  // namespace nebrix
