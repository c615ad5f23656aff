#pragma once

// The games platform's two buttons (its achievements and leaderboard screens) at the foot of the
// ranking popup, and Home's country lookup and offline notice.

namespace nebrix {

namespace platform {
class GameObject;
}

// Under the ranking popup's panel ("PopupRank/Panel" of the popup layer).
void AddPlatformButtons(platform::GameObject* popupLayer);
// On Home's canvas: the GeoCountry lookup and the "NO INTERNET CONNECTION" notice.
void AddOnlineNotices(platform::GameObject* canvas);

}  // namespace nebrix
