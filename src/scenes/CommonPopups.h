#pragma once

// The popup furniture both "Home" and "Game" carry: the registry node, the two "not enough"
// notices and the yes/no dialog. Hierarchy order is draw order, so a scene builds its registry
// panels first, then the notices (they open on top), then the dialog and the reward popup.

#include "platform/GameObject.h"

namespace nebrix {

class Popup;

// The node holding the scene's Popup registry (and PopupController); panels go under it.
platform::GameObject* BuildPopupLayer(platform::GameObject* canvas);
// SETTING: level, stars, version, the music and sound switches, and (in "Game") Home and OK;
// appended to the registry's list. Build it before the notices.
void BuildSettingsPopup(platform::GameObject* popupLayer, Popup* registry);
// NOTENOUGHGOLD and NOTENOUGHCRYSTAL, appended to the registry's list.
void BuildNotices(platform::GameObject* popupLayer, Popup* registry);
// PopupConfirm with its BUY and WATCHADS blocks.
void BuildConfirmDialog(platform::GameObject* canvas);
// The banner that says progress is not being saved, under the top bar. Build it last: it draws
// over everything.
void BuildSaveNotice(platform::GameObject* canvas);

}  // namespace nebrix
