/*
 * Switches a slot's badge and finds slots by name for the features that use them.
 */
#include "screens/HomeButtonSlot.h"

#include "platform/Describer.h"
#include "platform/Engine.h"

namespace nebrix {

void HomeButtonSlot::SetBadge(int count) {
    if (!badge) return;
    badge->SetActive(count != 0);
    // A count of 3 shows "3"; -1 leaves the badge on with empty text, which makes the plain dot.
    if (badgeTxt) badgeTxt->text = count > 0 ? std::to_string(count) : "";
}

HomeButtonSlot* HomeButtonSlot::Find(const std::string& name) {
    // With duplicate names the first one found wins.
    for (HomeButtonSlot* s : platform::Engine::Current().FindObjectsOfType<HomeButtonSlot>(true))
        if (s->slotName == name) return s;
    return nullptr;
}

void HomeButtonSlot::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, slotName, badge, badgeTxt);
    d.Value("shown", gameObject()->activeSelf());
    d.Op("Click", [this] {
        if (button) button->Click();
    });
}

}  // namespace nebrix
