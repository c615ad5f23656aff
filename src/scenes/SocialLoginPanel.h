#pragma once

// The social sign-in's widgets: the in-game form of the embedded provider (one for the run, over
// every scene), the sign-in row of the settings popup, and Home's name, picture, sign-in button
// and welcome notice.

#include "platform/GameObject.h"

namespace nebrix {

class HomeUIController;
class PopupSetting;

void BuildSocialLoginForm();
// The picture, the name and the sign-in / sign-out buttons, at height y of the popup's panel.
void AddSocialToSettings(platform::GameObject* panel, PopupSetting* setting, float y);
// Puts PlayerAvatar and PlayerName on Home's picture and name, adds the sign-in button beside
// them and the welcome notice.
void AddSocialToHome(platform::GameObject* canvas, HomeUIController* home);

}  // namespace nebrix
