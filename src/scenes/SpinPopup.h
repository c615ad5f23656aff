#pragma once

namespace nebrix {

namespace platform {
class GameObject;
}
class Popup;

// The lucky-spin popup, its controller, and Home's "Spin" place with its ticket badge.
void BuildSpinPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
