/*
 * Makes the manager outlive scene changes and records the current time as stored text when it
 * wakes.
 */
#include "player/GameManager.h"

#include "platform/Clock.h"
#include "platform/Describer.h"
#include "platform/StoredTime.h"

namespace nebrix {

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    KeepAcrossScenes();
    lastTimeReceiveTimePlay = platform::StoredTime::ToText(platform::Clock::Now());
}

void GameManager::Describe(platform::Describer& d) {
    // levelLoadError is not among the described fields.
    NEBRIX_DESCRIBE(d, lastTimeReceiveTimePlay, continuePlay);
}

}  // namespace nebrix
