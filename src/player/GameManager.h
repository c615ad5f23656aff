#pragma once

// Run-time values that outlive scenes but are never saved: when the app started (for the
// play-time bonus) and whether the player asked to go on to the next level.

#include "foundation/Singleton.h"

#include <string>

namespace nebrix {

class GameManager : public Singleton<GameManager> {
    NEBRIX_CLASS(GameManager)
public:
    std::string lastTimeReceiveTimePlay;  // stored time text; empty until the manager wakes
    bool continuePlay = false;
    // The last layout that could not be loaded, for Home to tell the player; empty when the last
    // load went well.
    std::string levelLoadError;

    void Awake() override;
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
