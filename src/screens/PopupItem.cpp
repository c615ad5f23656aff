#include "screens/PopupItem.h"

#include "platform/Describer.h"
#include "platform/EventLog.h"

#include <string>

namespace nebrix {

namespace {
void RecordShown(PopupName name, bool shown) {
    if (!platform::EventLog::IsEnabled()) return;
    platform::EventLog::Record(
        {{"type", "popup"}, {"name", std::string(ToString(name))}, {"shown", shown}});
}
}  // namespace

void PopupItem::OnEnable() {
    RecordShown(popupName, true);
}

void PopupItem::OnDisable() {
    // A scene unload is not a player closing the popup.
    if (gameObject()->isDestroying()) return;
    RecordShown(popupName, false);
}

void PopupItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, popupName);
}

}  // namespace nebrix
