/*
 * Builds the popup parts shared by scenes: the registry node, the settings panel, the short
 * notices, the yes/no dialog and the save banner. Each builder creates its objects under the given
 * parent, puts references to the labels and buttons into the owning component, and leaves the
 * visible part hidden. Settings and notices also append their PopupItem to the registry's
 * listPopups, so the order of the calls is the order of the list. The yes/no dialog differs: its
 * root is made at once, but its contents wait until makeDialog is called.
 */
#include "scenes/CommonPopups.h"

#include "player/SaveNotice.h"
#include "scenes/DeferredPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "screens/ClosePopup.h"
#include "screens/Confirm.h"
#include "screens/OpenAnim.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "screens/PopupController.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"
#include "screens/PopupSetting.h"
#include "scenes/SocialLoginPanel.h"
#include "screens/ToggleSwitch.h"

#include "platform/Toggle.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// Makes a dimmed message with one OK button and returns its hidden root; adding it to the registry
// is the caller's part. `close` is a Popup member function, so each notice can have its own
// closing method while sharing this layout.
GameObject* Notice(GameObject* parent, const char* name, PopupName popupName, const char* text,
                   void (Popup::*close)()) {
    GameObject* root = AddDim(name, parent)->gameObject();
    root->AddComponent<PopupItem>()->popupName = popupName;
    GameObject* obj = AddImage("Panel", root, "panel", 0, 0, 700, 360)->gameObject();
    obj->AddComponent<PopupOpenAnim>();
    AddLabel("Text", obj, text, 44, 0, 60, 640, 120)->bold = true;
    platform::Button* ok = AddButton("ButtonOk", obj, "button_green", "OK", 0, -100, 240, 90);
    ok->focusDefault = true;
    // The member pointer is captured by value because the press comes long after this function has
    // returned.
    Bind<Popup>(ok, [close](Popup* p) { (p->*close)(); });
    root->SetActive(false);
    return root;
}

// An on/off switch: a track with a knob and its state caption, flipped by a press.
platform::Toggle* AddSwitch(GameObject* parent, const char* name, float x, float y) {
    // The switch is built looking on: green track, knob at the right, ON at the left. ToggleSwitch
    // gets the knob and the caption, the two parts that differ between the states. The knob takes
    // no raycasts, so a press on it reaches the track, which carries the Toggle.
    platform::Image* track = AddImage(name, parent, "button_green", x, y, 170, 72);
    GameObject* obj = track->gameObject();
    auto* toggle = obj->AddComponent<platform::Toggle>();
    auto* look = obj->AddComponent<ToggleSwitch>();
    platform::Image* knob = AddImage("Knob", obj, "button_round", 40, 0, 64, 64);
    knob->raycastTarget = false;
    look->knob = knob->gameObject();
    platform::Text* state = AddLabel("State", obj, "ON", 28, -24, 0, 90, 40);
    state->bold = true;
    look->stateTxt = state;
    return toggle;
}

}  // namespace

// Builds the panel and fills the fields of PopupSetting as it goes; the level, star and version
// texts set here are only starting values. The PopupItem and PopupSetting sit on the dim root, not
// on the inner panel. `registry` is used unchecked and must exist.
void BuildSettingsPopup(GameObject* popupLayer, Popup* registry) {
    platform::Image* dim = AddDim("PopupSetting", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::SETTING;
    auto* setting = root->AddComponent<PopupSetting>();
    platform::Image* panel = AddImage("Panel", root, "panel", 0, 0, 720, 760);
    GameObject* p = panel->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "SETTINGS", 380, 480);  // its tails clear the corner buttons
    platform::Button* close = AddButton("ButtonClose", p, "button_red", "X", 320, 340, 84, 84);
    close->gameObject()->AddComponent<ClosePopup>();

    AddSocialToSettings(p, setting, 245);
    platform::Text* level = AddLabel("PlayerLevel", p, "Level 1", 44, -110, 140, 320, 60);
    level->bold = true;
    setting->playerLevel = level;
    AddImage("StarIcon", p, "icon_star", 110, 140, 60, 60)->raycastTarget = false;
    platform::Text* stars = AddLabel("PlayerStar", p, "0", 44, 200, 140, 120, 60);
    stars->bold = true;
    // Left alignment keeps the number next to its star as it grows. The icon ends at 110 + 30 =
    // 140, and the label, 120 wide around 200, begins at 140 too.
    stars->align = platform::TextAlign::Left;
    setting->playerStar = stars;

    // Each row pairs a caption with a switch. The caption spans -270 to -10 and the switch 85 to
    // 255, so the two never overlap; the rows are 100 apart.
    AddLabel("MusicCaption", p, "MUSIC", 40, -140, 40, 260, 60)->align = platform::TextAlign::Left;
    setting->musicToggle = AddSwitch(p, "MusicToggle", 170, 40);
    AddLabel("SoundCaption", p, "SOUND", 40, -140, -60, 260, 60)->align = platform::TextAlign::Left;
    setting->soundToggle = AddSwitch(p, "SoundToggle", 170, -60);

    platform::Button* home = AddButton("ButtonHome", p, "button_blue", "HOME", -150, -200, 240, 88);
    // The listeners hold a Ref and test it on each press, so a press after PopupSetting is gone
    // does nothing.
    platform::Ref<PopupSetting> self(setting);
    home->AddListener([self] {
        if (self) self->LoadHome();
    });
    // Both buttons are built in whichever scene calls this. Storing their objects gives
    // PopupSetting the means to show or hide them.
    setting->btnHome = home->gameObject();
    platform::Button* ok = AddButton("ButtonOk", p, "button_green", "OK", 150, -200, 240, 88);
    ok->focusDefault = true;
    ok->AddListener([self] {
        if (self) self->ClickOk();
    });
    setting->btnOk = ok->gameObject();
    platform::Text* version = AddLabel("VersionTxt", p, "v", 26, 0, -320, 400, 36);
    version->color = platform::Color::Rgb255(170, 190, 230);
    setting->versionTxt = version;

    root->SetActive(false);
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

// Returns the node rather than the registry; a caller gets the registry from the node's Popup
// component. The node has no size and sits at the canvas's origin, so panels under it are placed
// as if directly on the canvas.
platform::GameObject* BuildPopupLayer(GameObject* canvas) {
    GameObject* node = Node("Popup", canvas, 0, 0, 0, 0);
    node->AddComponent<Popup>();
    WireLayerHooks();
    node->AddComponent<PopupController>();
    return node;
}

// Gold is listed before crystal, and each OK button calls the closing method of its own notice.
void BuildNotices(GameObject* popupLayer, Popup* registry) {
    registry->listPopups.push_back(Notice(popupLayer, "NotEnoughGold", PopupName::NOTENOUGHGOLD,
                                          "NOT ENOUGH GOLD", &Popup::ClosePopupNotEnoughGold)
                                       ->GetComponent<PopupItem>());
    registry->listPopups.push_back(Notice(popupLayer, "NotEnoughCrystal",
                                          PopupName::NOTENOUGHCRYSTAL, "NOT ENOUGH CRYSTAL",
                                          &Popup::ClosePopupNotEnoughCrystal)
                                       ->GetComponent<PopupItem>());
}

namespace {

// Fills the dialog's root when the first question is asked. From here on PopupConfirm has its
// question label and its two headings; before this call listComfirm has no entries from this code
// and questionTxt is not set.
void FillConfirmDialog(GameObject* dimNode, PopupConfirm* confirm) {
    // The dim takes the presses meant for whatever the question sits on (a shop, the pick).
    DimOn(dimNode);
    platform::Image* dialog = AddImage("Dialog", dimNode, "panel", 0, 0, 760, 420);
    GameObject* dlg = dialog->gameObject();
    dlg->AddComponent<OpenAnim>();
    auto block = [&](const char* name, ConfirmType type, const char* text) {
        platform::Text* t = AddLabel(name, dlg, text, 46, 0, 120, 700, 70);
        t->bold = true;
        auto* c = t->gameObject()->AddComponent<Confirm>();
        c->confirmType = type;
        // Both headings stand at the same spot, so each starts hidden; showing the two together
        // would print one over the other. listComfirm holds each with its type, so the matching
        // one can be picked.
        t->gameObject()->SetActive(false);
        confirm->listComfirm.push_back(c);
    };
    block("ConfirmBuy", ConfirmType::BUY, "CONFIRM PURCHASE");
    block("ConfirmWatchAds", ConfirmType::WATCHADS, "WATCH A VIDEO");
    platform::Text* question = AddLabel("Question", dlg, "", 38, 0, 20, 680, 120);
    question->color = platform::Color::Rgb255(255, 226, 140);
    confirm->questionTxt = question;
    platform::Button* yes = AddButton("ButtonYes", dlg, "button_green", "YES", -160, -120, 260, 90);
    yes->focusDefault = true;
    Bind<PopupConfirm>(yes, [](PopupConfirm* c) { c->ClickYes(); });
    Bind<PopupConfirm>(AddButton("ButtonNo", dlg, "button_red", "NO", 160, -120, 260, 90),
                       [](PopupConfirm* c) { c->ClickNo(); });
}

}  // namespace

// Makes just the controller's node and an empty root. popupConfirm is set right away although it
// has no contents yet, so makeDialog has to run before that root is shown.
void BuildConfirmDialog(GameObject* canvas) {
    GameObject* confirmNode = Node("PopupConfirm", canvas, 0, 0, 0, 0);
    auto* confirm = confirmNode->AddComponent<PopupConfirm>();
    WireLayerHooks();
    // Most visits never ask a question: the dialog is made on the first one.
    GameObject* dim = DimNode("Dim", confirmNode);
    confirm->popupConfirm = dim;
    // The filler is kept by the component it refers to and runs much later, so it holds a Ref and
    // does nothing if the component is gone.
    platform::Ref<PopupConfirm> owner(confirm);
    confirm->makeDialog = DeferPart(dim, [owner](GameObject* root) {
        if (owner) FillConfirmDialog(root, owner.get());
    });
}

// SaveNotice sits on the root, which stays active, while only the child panel is hidden. Keep them
// apart: with the component on the panel, hiding the strip would switch off the component as well.
void BuildSaveNotice(GameObject* canvas) {
    GameObject* root = Node("SaveNotice", canvas, 0, 400, 1500, 56);
    // A plain strip: it must read on the bright table and the dark sky alike.
    platform::Image* panel = AddImage("Panel", root, "", 0, 0, 1500, 56);
    panel->color = platform::Color::Rgb255(150, 28, 44, 235);
    // The strip is 1500 wide, so it must not take presses meant for what lies beneath it.
    panel->raycastTarget = false;
    platform::Text* text = AddLabel("Text", panel->gameObject(), "", 28, 0, 0, 1460, 48);
    text->color = platform::Color::Rgb255(255, 240, 214);
    text->bold = true;
    panel->gameObject()->SetActive(false);
    auto* notice = root->AddComponent<SaveNotice>();
    notice->panel = panel->gameObject();
    notice->noticeTxt = text;
}

}  // namespace nebrix
