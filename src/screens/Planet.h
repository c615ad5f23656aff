#pragma once

// One planet of the level map: a band of levels, locked while the player has not reached it.
// Both bounds are compared with the player's level, whatever their names say.

#include "platform/Button.h"
#include "platform/Component.h"

#include <cstdint>

namespace nebrix {

class Planet : public platform::Component {
    NEBRIX_CLASS(Planet)
public:
    int32_t minStarRequire = 1;  // first level of the band
    int32_t maxStarRequire = 2;  // first level after it
    platform::Ref<platform::GameObject> activeFx;
    platform::Ref<platform::GameObject> lockObj;
    platform::Ref<platform::Button> button;

    void Awake() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    // Applies the lock rule for level `level` (Start reads the record's).
    void Check(int32_t level);
    bool IsLocked() const { return locked_; }
    bool IsCurrent() const { return current_; }

private:
    bool locked_ = false, current_ = false;
};

}  // namespace nebrix
