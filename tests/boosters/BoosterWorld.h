#pragma once

// Helpers the booster tests share: the popups the shop fills in, and the record as stored.

#include "player/MPlayer.h"
#include "player/PlayerRecord.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <string>

namespace nebrix::testing {

// The scene's panel for `name`; a bare one is registered when the scene has none yet, so a test
// can see that the panel was opened whatever its contents. One the scene makes on its first
// opening counts as there.
inline void EnsurePanel(PopupName name) {
    Popup* popup = Popup::Instance();
    if (popup->dicPopups.count(name) || popup->Defers(name)) return;
    platform::GameObject* panel =
        platform::CreateObject(std::string(ToString(name)), popup->gameObject());
    auto* item = panel->AddComponent<PopupItem>();
    item->popupName = name;
    panel->SetActive(false);
    popup->listPopups.push_back(item);
    popup->dicPopups[name] = item;
}

inline bool PopupShown(PopupName name) {
    auto shown = Popup::Instance()->ShownPopups();
    return std::find(shown.begin(), shown.end(), name) != shown.end();
}

// The record as the last save left it.
inline MPlayer SavedRecord() {
    return ParsePlayerRecord(platform::Prefs::GetString("PlayerData"), nullptr);
}

}  // namespace nebrix::testing
