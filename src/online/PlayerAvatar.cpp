/*
 * Writes a sprite name into the image, picked afresh from SocialLoginController on each refresh.
 * The event carries no picture; it only tells the view to read the controller again.
 */
#include "online/PlayerAvatar.h"

#include "online/SocialLoginController.h"
#include "online/SocialViewListen.h"
#include "platform/Describer.h"

namespace nebrix {

using namespace socialview;

void PlayerAvatar::OnEnable() {
    Listen(this, GameEvent::ChangePlayerAvatar, kRefresh, &PlayerAvatar::Refresh);
}

void PlayerAvatar::OnDisable() {
    Unlisten(this, GameEvent::ChangePlayerAvatar, kRefresh);
}

void PlayerAvatar::Start() {
    Refresh();
}

void PlayerAvatar::Refresh() {
    if (!playerAvatar) return;
    // An empty socialAvatar means no picture has come. HasInstance must stay first, as it guards
    // the Instance call after it.
    bool social = SocialLoginController::HasInstance() &&
                  !SocialLoginController::Instance()->socialAvatar.empty();
    playerAvatar->sprite = social ? SocialLoginController::Instance()->socialAvatar : baseAvatar;
}

void PlayerAvatar::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, baseAvatar);
    d.Value("playerAvatar", playerAvatar ? playerAvatar->sprite : std::string());
    NEBRIX_OPS(d, Refresh);
}

}  // namespace nebrix
