#include "scenes/BoosterWidgets.h"

#include "boosters/ExtendBoosterController.h"
#include "scenes/SceneKit.h"
#include "screens/HomeUIController.h"
#include "screens/PopupItem.h"

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using platform::Ref;

void BuildInGameBoosters(GameObject* hud) {
    GameObject* node = Node("ExtendBoosterController", hud, 0, 0, 0, 0);
    auto* boosters = node->AddComponent<ExtendBoosterController>();
    auto button = [&](const char* name, const char* caption, float y) {
        GameObject* obj =
            AddButton(name, node, "button_blue", caption, -840, y, 200, 80)->gameObject();
        obj->SetActive(false);
        return Ref<GameObject>(obj);
    };
    boosters->boosterSee = button("BoosterSee", "SEE", 200);
    boosters->boosterClearBomb = button("BoosterClearBomb", "DEFUSE", 100);
    boosters->boosterUnlock = button("BoosterUnlock", "UNLOCK", 0);
    boosters->boosterClearUpDown = button("BoosterClearUpDown", "STOP", -100);
    auto icon = [&](const char* name, const char* sprite, float x) {
        GameObject* obj = AddImage(name, node, sprite, x, 470, 70, 70)->gameObject();
        obj->SetActive(false);
        return Ref<GameObject>(obj);
    };
    boosters->iconBoosterLucky = icon("IconBoosterLucky", "icon_lucky", -500);
    boosters->iconBoosterSee = icon("IconBoosterSee", "icon_see", -420);
    boosters->iconBoosterDouble = icon("IconBoosterDouble", "icon_double", -340);
}

GameObject* BuildSelectLevelPopup(GameObject* popupLayer) {
    GameObject* panel = AddImage("SelectLevel", popupLayer, "panel", 0, 0, 900, 640)->gameObject();
    panel->AddComponent<PopupItem>()->popupName = PopupName::SELECTLEVEL;
    Bind<HomeUIController>(
        AddButton("ButtonPlay", panel, "button_green", "PLAY", 0, -200, 420, 130),
        [](HomeUIController* h) { h->LoadGame(); });
    panel->SetActive(false);
    return panel;
}

}  // namespace nebrix
