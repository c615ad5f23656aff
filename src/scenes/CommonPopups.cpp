#include "scenes/CommonPopups.h"

#include "scenes/SceneKit.h"
#include "screens/Confirm.h"
#include "screens/OpenAnim.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "screens/PopupController.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

GameObject* Notice(GameObject* parent, const char* name, PopupName popupName, const char* text,
                   void (Popup::*close)()) {
    platform::Image* panel = AddImage(name, parent, "panel", 0, 0, 700, 360);
    GameObject* obj = panel->gameObject();
    obj->AddComponent<PopupItem>()->popupName = popupName;
    obj->AddComponent<PopupOpenAnim>();
    AddLabel("Text", obj, text, 44, 0, 60, 640, 120)->bold = true;
    Bind<Popup>(AddButton("ButtonOk", obj, "button_green", "OK", 0, -100, 240, 90),
                [close](Popup* p) { (p->*close)(); });
    obj->SetActive(false);
    return obj;
}

}  // namespace

platform::GameObject* BuildPopupLayer(GameObject* canvas) {
    GameObject* node = Node("Popup", canvas, 0, 0, 0, 0);
    node->AddComponent<Popup>();
    node->AddComponent<PopupController>();
    return node;
}

void BuildNotices(GameObject* popupLayer, Popup* registry) {
    registry->listPopups.push_back(Notice(popupLayer, "NotEnoughGold", PopupName::NOTENOUGHGOLD,
                                          "NOT ENOUGH GOLD", &Popup::ClosePopupNotEnoughGold)
                                       ->GetComponent<PopupItem>());
    registry->listPopups.push_back(Notice(popupLayer, "NotEnoughCrystal",
                                          PopupName::NOTENOUGHCRYSTAL, "NOT ENOUGH CRYSTAL",
                                          &Popup::ClosePopupNotEnoughCrystal)
                                       ->GetComponent<PopupItem>());
}

void BuildConfirmDialog(GameObject* canvas) {
    GameObject* confirmNode = Node("PopupConfirm", canvas, 0, 0, 0, 0);
    auto* confirm = confirmNode->AddComponent<PopupConfirm>();
    platform::Image* dialog = AddImage("Dialog", confirmNode, "panel", 0, 0, 760, 420);
    GameObject* dlg = dialog->gameObject();
    dlg->AddComponent<OpenAnim>();
    auto block = [&](const char* name, ConfirmType type, const char* text) {
        platform::Text* t = AddLabel(name, dlg, text, 42, 0, 70, 700, 160);
        t->bold = true;
        auto* c = t->gameObject()->AddComponent<Confirm>();
        c->confirmType = type;
        t->gameObject()->SetActive(false);
        confirm->listComfirm.push_back(c);
    };
    block("ConfirmBuy", ConfirmType::BUY, "BUY THIS?");
    block("ConfirmWatchAds", ConfirmType::WATCHADS, "WATCH A VIDEO?");
    Bind<PopupConfirm>(AddButton("ButtonYes", dlg, "button_green", "YES", -160, -120, 260, 90),
                       [](PopupConfirm* c) { c->ClickYes(); });
    Bind<PopupConfirm>(AddButton("ButtonNo", dlg, "button_red", "NO", 160, -120, 260, 90),
                       [](PopupConfirm* c) { c->ClickNo(); });
    dlg->SetActive(false);
    confirm->popupConfirm = dlg;
}

}  // namespace nebrix
