/*
 * Derives a planet's locked and current state from the player's level and shows it on the lock and
 * the button.
 */
#include "screens/Planet.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"

namespace nebrix {

void Planet::Awake() {
    button = gameObject()->GetComponent<platform::Button>();
}

void Planet::Start() {
    if (PlayerData::HasInstance()) Check(PlayerData::Instance()->player.level);
}

void Planet::Check(int32_t level) {
    // Check can be called before Awake has run, so the button is fetched here if needed.
    if (!button) Awake();
    // With bounds 10 and 20, level 9 is locked, 10 to 19 are current, and 20 is open but no longer
    // current.
    locked_ = level < minStarRequire;
    current_ = !locked_ && level < maxStarRequire;
    // The glow shows in every state; the lock alone tells a locked planet apart.
    if (activeFx) activeFx->SetActive(true);
    if (lockObj) lockObj->SetActive(locked_);
    if (button) button->interactable = !locked_;
}

void Planet::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, minStarRequire, maxStarRequire, activeFx, lockObj);
    d.Value("locked", locked_);
    d.Value("current", current_);
    d.Value("clickable", button && button->interactable);
}

}  // namespace nebrix
