#include "boosters/ExtendBoosterController.h"

#include "platform/Describer.h"

namespace nebrix {

namespace {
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

void ExtendBoosterController::HiddenBoosterSee() {
    if (boosterSee) boosterSee->SetActive(false);
}

void ExtendBoosterController::Describe(platform::Describer& d) {
    d.Object("boosterSee", boosterSee);
    d.Object("boosterClearBomb", boosterClearBomb);
    d.Object("boosterUnlock", boosterUnlock);
    d.Object("boosterClearUpDown", boosterClearUpDown);
    d.Object("iconBoosterLucky", iconBoosterLucky);
    d.Object("iconBoosterSee", iconBoosterSee);
    d.Object("iconBoosterDouble", iconBoosterDouble);
    d.Op("ShowClearBomb", [this] { ShowClearBomb(); });
    d.Op("ShowBoosterUnlock", [this] { ShowBoosterUnlock(); });
    d.Op("ShowBoosterClearUpDown", [this] { ShowBoosterClearUpDown(); });
    d.Op("ShowIconBoosterLucky", [this] { ShowIconBoosterLucky(); });
    d.Op("ShowIconBoosterDouble", [this] { ShowIconBoosterDouble(); });
    d.Op("ShowIconBoosterSee", [this] { ShowIconBoosterSee(); });
    d.Op("HiddenBoosterSee", [this] { HiddenBoosterSee(); });
}

}  // namespace nebrix
