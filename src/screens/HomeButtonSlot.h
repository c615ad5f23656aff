#pragma once

// One place in Home's columns of round buttons (quests, spin, daily bonus, timed bonuses,
// ranking, shop, bag). A feature that owns a place finds it by `slotName`, binds the button and
// shows the place; the badge shows a count or a plain dot.

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class HomeButtonSlot : public platform::Component {
    NEBRIX_CLASS(HomeButtonSlot)
public:
    std::string slotName;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::GameObject> badge;
    platform::Ref<platform::Text> badgeTxt;

    void Describe(platform::Describer& d) override;

    // count > 0 shows it, 0 hides the badge, below 0 shows the badge without a number.
    void SetBadge(int count);
    // The scene's place of that name, or null.
    static HomeButtonSlot* Find(const std::string& name);
};

}  // namespace nebrix
