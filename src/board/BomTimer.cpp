/*
 * Counts down once a second while the component is enabled, then sets off the explosion and ends
 * the game. Enabling starts the routine, and disabling puts the count back.
 */
#include "board/BomTimer.h"

#include "board/FxController.h"
#include "board/GameController.h"
#include "foundation/SoundManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <string>

namespace nebrix {

void BomTimer::OnEnable() {
    StartRoutine(IECountDown());
}

// Reset on the way out, so a count set before the marker is enabled is the one it starts from.
void BomTimer::OnDisable() {
    timeToExplosion = kStartSeconds;
}

platform::Routine BomTimer::IECountDown() {
    while (true) {
        co_await platform::Wait(1.f);
        --timeToExplosion;
        // Tested before the sound and the label: from 30 the label goes from 29 to 1, and the
        // thirtieth second explodes without showing 0.
        if (timeToExplosion <= 0) break;
        if (SoundManager::HasInstance())
            SoundManager::Instance()->PlaySound(SoundType::SoundName::BomCountDown, 1);
        if (timeTxt) timeTxt->text = std::to_string(timeToExplosion);
    }
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::BomExplosion, 1);
    if (FxController::HasInstance())
        FxController::Instance()->CreateRocketExplosion(gameObject()->position());
    auto* gc = GameController::Instance();
    // The game may have ended while the bomb was counting, and it must end only once.
    if (gc->gameState != Types::GameState::Endgame) gc->EndGame();
    // Hiding the marker stops this routine, which is its last step anyway.
    gameObject()->SetActive(false);
}

}  // namespace nebrix
