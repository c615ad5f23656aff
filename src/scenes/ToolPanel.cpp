/*
 * Builds the developer panel and the switch for it, both inactive, and gives a ToolManager the
 * references it works with. It also holds the flag that decides whether the start-up marker is
 * kept, which is set through SetKeepStartupMarker and read by the start-up scene's builder.
 */
#include "scenes/ToolPanel.h"

#include "devtool/ToolInputView.h"
#include "devtool/ToolManager.h"
#include "scenes/SceneKit.h"

#include "platform/Engine.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// Setter and getter share this one static through the reference. It is false until set and lasts
// for the whole run.
bool& Keep() {
    static bool keep = false;
    return keep;
}

// The input field holds the text, while a ToolInputView on the same box is given the field, the
// label to show it in and the mask flag. Only the "Code" field passes `mask` as true.
platform::InputField* Field(GameObject* parent, const char* name, const char* caption, float y,
                            const char* placeholder, bool mask = false) {
    AddLabel(std::string(name) + "Caption", parent, caption, 30, -150, y, 200, 50)->align =
        platform::TextAlign::Left;
    platform::Image* box = AddImage(name, parent, "panel_small", 90, y, 260, 62);
    auto* field = box->gameObject()->AddComponent<platform::InputField>();
    field->placeholder = placeholder;
    field->characterLimit = 10;
    platform::Text* shown = AddLabel("Text", box->gameObject(), "", 32, 0, 0, 240, 56);
    shown->bold = true;
    auto* view = box->gameObject()->AddComponent<ToolInputView>();
    view->field = field;
    view->label = shown;
    view->mask = mask;
    return field;
}

}  // namespace

void SetKeepStartupMarker(bool keep) {
    Keep() = keep;
}

bool KeepStartupMarker() {
    return Keep();
}

void BuildToolPanel(GameObject* canvas) {
    // The manager's node is a sibling of the panel, not its parent or child, so hiding the panel
    // leaves the manager active.
    GameObject* root = Node("ToolManager", canvas, 0, 0, 0, 0);
    platform::Image* toggleImg = AddImage("ToolToggle", canvas, "button_grey", -860, -470, 150, 70);
    auto* toggle = toggleImg->gameObject()->AddComponent<platform::Toggle>();
    AddLabel("Text", toggleImg->gameObject(), "DEV", 30, 0, 0, 140, 60)->bold = true;
    toggleImg->gameObject()->SetActive(false);

    platform::Image* panel = AddImage("ToolContent", canvas, "panel", -480, -150, 560, 560);
    GameObject* p = panel->gameObject();
    AddRibbon(p, "DEVELOPER", 260, 420);
    platform::InputField* level = Field(p, "InputLevel", "Level", 150, "level");
    platform::InputField* gold = Field(p, "InputGold", "Add gold", 60, "gold");
    platform::InputField* pass = Field(p, "InputPass", "Code", -30, "code", true);
    platform::Button* save =
        AddButton("ButtonSave", p, "button_green", "SAVE", -130, -140, 220, 80);
    platform::Button* reset =
        AddButton("ButtonReset", p, "button_red", "RESET", 130, -140, 220, 80);
    platform::Button* home = AddButton("ButtonHome", p, "button_blue", "HOME", 0, -235, 220, 80);
    // The lambdas capture nothing and receive the ToolManager as an argument, which lets the
    // buttons be bound before that component is added further down.
    Bind<ToolManager>(save, [](ToolManager* t) { t->ClickButtonSave(); });
    Bind<ToolManager>(reset, [](ToolManager* t) { t->ClickButtonReset(); });
    Bind<ToolManager>(home, [](ToolManager* t) { t->LoadHome(); });
    p->SetActive(false);

    // The fields are set before the component is added: it reads them when it is made.
    platform::Engine::BuildScope scope;
    auto* tool = root->AddComponent<ToolManager>();
    // These references are assigned after AddComponent but while `scope` is still open; keep them
    // within its lifetime.
    tool->toolContent = p;
    tool->toolToggle = toggle;
    tool->inputLevel = level;
    tool->inputGold = gold;
    tool->inputPass = pass;
}

}  // namespace nebrix
