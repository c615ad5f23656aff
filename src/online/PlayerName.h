#pragma once

// The player's name from the record. Refreshes each time it is shown and on ChangePlayerName
// while shown.

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class PlayerName : public platform::Component {
    NEBRIX_CLASS(PlayerName)
public:
    platform::Ref<platform::Text> playerName;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void Refresh();
};

}  // namespace nebrix
