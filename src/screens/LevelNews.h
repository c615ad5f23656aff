#pragma once

// The level-select popup's news about the coming level: the special cards its layout holds (the
// ones the player has not met first, marked new) and the player's best on it so far.

#include "platform/Component.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class LevelNews : public platform::Component {
    NEBRIX_CLASS(LevelNews)
public:
    platform::Ref<platform::Text> newsTxt, bestTxt;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    // The lines for level `level` as the popup shows them.
    static std::string NewsLine(int level);
    static std::string BestLine(int level);
};

}  // namespace nebrix
