#pragma once

namespace nebrix {

namespace platform {
class GameObject;
}
class Popup;

// The 28-day daily-bonus calendar and Home's "DailyBonus" place with its badge.
void BuildDailyBonusPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
