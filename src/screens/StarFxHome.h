#pragma once

// Twinkling stars on Home: every 0.1 to 1.5 s one star of `fxStar` lights, never the one that
// lit last. Each star object ends its own display (TwinkleStar).

#include "platform/Component.h"

#include <vector>

namespace nebrix {

class StarFxHome : public platform::Component {
    NEBRIX_CLASS(StarFxHome)
public:
    std::vector<platform::Ref<platform::GameObject>> fxStar;
    float randomTime = 0;
    int randomStar = 0;
    int currentStarActive = -1;

    void Start() override;
    void Describe(platform::Describer& d) override;

private:
    void Next();
    void Light();
};

}  // namespace nebrix
