#pragma once

// The in-level item buttons and the icons of the pre-game items in use. The table shows the
// clearing buttons for the kinds a dealt level holds; the scene starts them all hidden.

#include "foundation/Singleton.h"
#include "platform/GameObject.h"

namespace nebrix {

class ExtendBoosterController : public Singleton<ExtendBoosterController> {
    NEBRIX_CLASS(ExtendBoosterController)
public:
    platform::Ref<platform::GameObject> boosterSee, boosterClearBomb, boosterUnlock,
        boosterClearUpDown;
    platform::Ref<platform::GameObject> iconBoosterLucky, iconBoosterSee, iconBoosterDouble;

    void Describe(platform::Describer& d) override;

    void ShowClearBomb();
    void ShowBoosterUnlock();
    void ShowBoosterClearUpDown();
    void ShowIconBoosterLucky();
    void ShowIconBoosterDouble();
    void ShowIconBoosterSee();
    void HiddenBoosterSee();
};

}  // namespace nebrix
