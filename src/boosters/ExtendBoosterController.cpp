/*
 * Switches the item buttons and icons on by request, each through the same null-tolerant helper.
 * The See item is the exception: showing its icon also hides its button, so the two trade places.
 */
#include "boosters/ExtendBoosterController.h"

#include "platform/Describer.h"

namespace nebrix {

namespace {
// An unset or already active object is left alone, so repeated calls do no further work.
void Show(const platform::Ref<platform::GameObject>& obj) {
    if (obj && !obj->activeSelf()) obj->SetActive(true);
}
}  // namespace

void ExtendBoosterController::ShowClearBomb() {
    Show(boosterClearBomb);
}
void ExtendBoosterController::ShowBoosterUnlock() {
    Show(boosterUnlock);
}
void ExtendBoosterController::ShowBoosterClearUpDown() {
    Show(boosterClearUpDown);
}
void ExtendBoosterController::ShowIconBoosterLucky() {
    Show(iconBoosterLucky);
}
void ExtendBoosterController::ShowIconBoosterDouble() {
    Show(iconBoosterDouble);
}

void ExtendBoosterController::ShowIconBoosterSee() {
    Show(iconBoosterSee);
    HiddenBoosterSee();
}

// Can also be called alone, which removes the See button without showing the icon.
void ExtendBoosterController::HiddenBoosterSee() {
    if (boosterSee) boosterSee->SetActive(false);
}

void ExtendBoosterController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, boosterSee, boosterClearBomb, boosterUnlock, boosterClearUpDown,
                    iconBoosterLucky, iconBoosterSee, iconBoosterDouble);
    NEBRIX_OPS(d, ShowClearBomb, ShowBoosterUnlock, ShowBoosterClearUpDown, ShowIconBoosterLucky,
               ShowIconBoosterDouble, ShowIconBoosterSee, HiddenBoosterSee);
}

}  // namespace nebrix
