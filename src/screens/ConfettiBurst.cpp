#include "screens/ConfettiBurst.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace nebrix {

namespace Tweens = platform::Tweens;

void ConfettiBurst::Awake() {
    for (platform::GameObject* piece : gameObject()->children())
        home_.push_back(piece->localPosition);
}

void ConfettiBurst::OnEnable() {
    const auto& pieces = gameObject()->children();
    for (size_t i = 0; i < pieces.size() && i < home_.size(); ++i) {
        platform::GameObject* piece = pieces[i];
        piece->localPosition = home_[i];
        // Spread the fall over the pieces without drawing random numbers: the table's draws
        // must not depend on whether a panel is shown.
        float k = static_cast<float>((i * 37) % 23) / 23.f;
        float fall = 2.2f + 1.6f * k;
        Tweens::LocalMove(piece, {home_[i].x + 80 * (k - 0.5f), home_[i].y - 900, 0}, fall)
            ->SetEase(platform::Ease::InSine);
        Tweens::LocalRotate(piece, {0, 0, 720.f * (k + 0.5f)}, fall,
                            platform::RotateMode::BeyondFull)
            ->SetEase(platform::Ease::Linear);
    }
}

}  // namespace nebrix
