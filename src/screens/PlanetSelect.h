#pragma once

// The "you are here" marker of the level map: shown on the planet whose band holds the level.

#include "platform/Component.h"

#include <cstdint>

namespace nebrix {

class PlanetSelect : public platform::Component {
    NEBRIX_CLASS(PlanetSelect)
public:
    int32_t minLevel = 1;  // first level of the band
    int32_t maxLevel = 2;  // first level after it
    platform::Ref<platform::GameObject> plant;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void Check(int32_t level);
};

}  // namespace nebrix
