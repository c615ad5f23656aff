/*
 * Builds the widgets for signing in and for showing who is signed in. The form is made once for
 * the run: its root and component exist from the start, while its contents are filled in by a
 * deferred callback. The Settings and Home functions add a picture, a name and buttons to panels
 * that already exist, and give each component pointers to its widgets. Avatar pictures come from a
 * cache shared by all callers and guarded by a mutex.
 */
#include "scenes/SocialLoginPanel.h"

#include "backend/OAuthProvider.h"
#include "devtool/ToolInputView.h"
#include "online/PlayerAuth.h"
#include "online/PlayerAvatar.h"
#include "online/PlayerName.h"
#include "online/WelcomLogin.h"
#include "scenes/DeferredPopups.h"
#include "scenes/SceneKit.h"
#include "screens/HomeUIController.h"
#include "screens/PopupOpenAnim.h"
#include "screens/PopupSetting.h"
#include "screens/SocialLoginForm.h"

#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Pictures.h"

#include <map>
#include <mutex>
#include <string>

namespace nebrix {

using namespace scenekit;
using platform::Color;
using platform::GameObject;

namespace {

const Color kGold = Color::Rgb255(255, 201, 60);
const Color kSoft = Color::Rgb255(185, 194, 238);

// The provider's own drawn pictures, so the form offers what the page offers. Drawing and
// encoding one costs far more than the rest of the form: each is drawn once a run, when a form
// is first shown, and a registered one keeps its name.
std::string AvatarSprite(int n) {
    // Guards both maps: png keeps the encoded bytes by number, made keeps the registered sprite
    // names.
    static std::mutex mutex;
    static std::map<int, std::string> png, made;
    std::string bytes;
    {
        std::lock_guard lock(mutex);
        if (auto it = made.find(n); it != made.end()) return it->second;
        auto& drawn = png[n];
        // Drawn while the lock is held, so a second caller for the same number waits and reuses
        // the bytes instead of drawing again.
        if (drawn.empty()) drawn = backend::OAuthProvider::AvatarPng(n, 128);
        // Copied so that decoding and registering can run after the lock is released.
        bytes = drawn;
    }
    platform::Picture picture;
    // A failed decode is not recorded in made, so the next call tries again from the cached bytes.
    // Until one succeeds, callers get the default picture.
    if (!platform::Pictures::Decode(bytes, picture)) return "avatar_default";
    std::string name = platform::Pictures::Add(std::move(picture));
    std::lock_guard lock(mutex);
    made[n] = name;
    return name;
}

// T is deduced from both the target and the method, so the method must be declared in the target's
// own class; one inherited from a base would not compile here. A click after the target is gone
// does nothing.
template <class T>
void BindTo(platform::Button* button, T* target, void (T::*op)()) {
    platform::Ref<T> self(target);
    button->AddListener([self, op] {
        if (self) (self.get()->*op)();
    });
}

}  // namespace

namespace {

// Runs later than BuildSocialLoginForm, so the form's text, field and avatar pointers are not set
// until then. Title, permissions and error start empty for the form to fill.
void FillSocialLoginForm(GameObject* d, SocialLoginForm* form) {
    DimOn(d);
    platform::Image* panel = AddImage("Panel", d, "panel", 0, 0, 1060, 860);
    GameObject* p = panel->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "NEBRIX SOCIAL", 405, 620);

    platform::Text* title = AddLabel("Title", p, "", 46, 0, 285, 960, 70);
    title->bold = true;
    title->color = kGold;
    form->titleTxt = title;
    platform::Text* perms = AddLabel("Permissions", p, "", 32, 0, 170, 900, 150);
    perms->color = kSoft;
    form->permissionsTxt = perms;

    AddLabel("NameCaption", p, "Your name", 34, -300, 60, 300, 50)->align =
        platform::TextAlign::Left;
    platform::Image* box = AddImage("NameField", p, "panel_small", 90, 60, 560, 76);
    auto* field = box->gameObject()->AddComponent<platform::InputField>();
    field->placeholder = "Type your name";
    field->characterLimit = 160;  // bytes: 40 characters of any script
    platform::Text* typed = AddLabel("Text", box->gameObject(), "", 36, 0, 0, 530, 66);
    typed->bold = true;
    auto* view = box->gameObject()->AddComponent<ToolInputView>();
    view->field = field;
    view->label = typed;
    form->nameField = field;

    AddLabel("AvatarCaption", p, "Your picture", 34, 0, -35, 500, 50)->color = kSoft;
    // Centres the row on x = 0 for whatever count the provider has. Four pictures would start at
    // -150 * 3 / 2 = -225 and continue at -75, 75 and 225.
    const float step = 150, left = -step * (backend::OAuthProvider::kAvatarCount - 1) / 2;
    for (int i = 0; i < backend::OAuthProvider::kAvatarCount; ++i) {
        float x = left + step * i;
        platform::Image* ring =
            AddImage("Ring" + std::to_string(i), p, "button_round", x, -140, 136, 136);
        ring->color = kGold;
        ring->raycastTarget = false;
        form->avatarRings.push_back(ring);
        platform::Button* pick =
            AddButton("Avatar" + std::to_string(i), p, "avatar_default", "", x, -140, 118, 118);
        // Rings and images are pushed once per pass, so index i names the same avatar in both
        // lists and in ChooseAvatar. Each starts with the default picture.
        form->avatarImages.emplace_back(pick->gameObject()->GetComponent<platform::Image>());
        platform::Ref<SocialLoginForm> self(form);
        pick->AddListener([self, i] {
            if (self) self->ChooseAvatar(i);
        });
    }

    platform::Text* error = AddLabel("Error", p, "", 30, 0, -240, 900, 50);
    error->color = Color::Rgb255(255, 150, 160);
    form->errorTxt = error;

    BindTo(AddButton("ButtonCancel", p, "button_grey", "CANCEL", -220, -330, 320, 100), form,
           &SocialLoginForm::ClickCancel);
    platform::Button* allow =
        AddButton("ButtonAllow", p, "button_green", "ALLOW", 220, -330, 320, 100);
    allow->focusDefault = true;
    BindTo(allow, form, &SocialLoginForm::ClickAllow);
}

}  // namespace

void BuildSocialLoginForm() {
    // Every scene's build of the services gets here; the check lets only the first one create a
    // form.
    if (SocialLoginForm::HasInstance()) return;
    // Holds back waking until the form's fields below are assigned, also when this is called
    // outside another build.
    platform::Engine::BuildScope scope;
    GameObject* root = Canvas("SocialLoginForm");
    platform::DontDestroyOnLoad(root);
    auto* form = root->AddComponent<SocialLoginForm>();
    GameObject* d = DimNode("Dim", root);
    form->drawAvatar = AvatarSprite;
    form->panel = d;
    platform::Ref<SocialLoginForm> owner(form);
    // Through the Ref, the callback fills the dim node only if the form still exists.
    form->makePanel = DeferPart(d, [owner](GameObject* dim) {
        if (owner) FillSocialLoginForm(dim, owner.get());
    });
}

void AddSocialToSettings(GameObject* panel, PopupSetting*, float y) {
    platform::Image* picture = AddImage("PlayerAvatar", panel, "avatar_default", -250, y, 96, 96);
    picture->raycastTarget = false;
    auto* avatar = picture->gameObject()->AddComponent<PlayerAvatar>();
    avatar->playerAvatar = picture;
    avatar->baseAvatar = "avatar_default";
    platform::Text* name = AddLabel("PlayerName", panel, "", 34, -40, y, 300, 56);
    name->bold = true;
    name->align = platform::TextAlign::Left;
    name->gameObject()->AddComponent<PlayerName>()->playerName = name;

    GameObject* row = Node("SocialAuth", panel, 0, y, 0, 0);
    auto* auth = row->AddComponent<PlayerAuth>();
    platform::Button* login =
        AddButton("ButtonLogin", row, "button_blue", "SIGN IN", 210, 0, 230, 80);
    // The settings popup is looked up at the click, so nothing is captured, and a click with no
    // such popup present is ignored.
    login->AddListener([] {
        if (PopupSetting* s = platform::FindObjectOfType<PopupSetting>()) s->ClickLoginSocial();
    });
    platform::Button* logout =
        AddButton("ButtonLogout", row, "button_grey", "SIGN OUT", 210, 0, 230, 80);
    logout->AddListener([] {
        if (PopupSetting* s = platform::FindObjectOfType<PopupSetting>()) s->ClickLogoutSocial();
    });
    auth->buttonLogin = login->gameObject();
    auth->buttonLogout = logout->gameObject();
    // Both buttons share one spot, so one must be hidden at the start; PlayerAuth holds both
    // objects and can switch them.
    logout->gameObject()->SetActive(false);
}

void AddSocialToHome(GameObject* canvas, HomeUIController* home) {
    // Home may lack a picture or a name text. Each is checked separately, and the sign-in button
    // and welcome notice are added regardless.
    if (home->avatarImg) {
        auto* avatar = home->avatarImg->gameObject()->AddComponent<PlayerAvatar>();
        avatar->playerAvatar = home->avatarImg;
        avatar->baseAvatar = home->AvatarDefault;
    }
    if (home->playerNameTxt)
        home->playerNameTxt->gameObject()->AddComponent<PlayerName>()->playerName =
            home->playerNameTxt;

    // A small sign-in under the name; once signed in, the settings popup signs out.
    GameObject* row = Node("SocialAuth", canvas, 0, 0, 0, 0);
    auto* auth = row->AddComponent<PlayerAuth>();
    platform::Button* login =
        AddButton("ButtonLogin", row, "button_blue", "SIGN IN", -700, 405, 190, 58);
    BindTo(login, auth, &PlayerAuth::ClickLoginSocial);
    auth->buttonLogin = login->gameObject();

    GameObject* holder = Node("WelcomLogin", canvas, 0, 0, 0, 0);
    // The component sits on the holder and not on the notice, so hiding the notice leaves the
    // component's own object active.
    auto* welcome = holder->AddComponent<WelcomLogin>();
    platform::Image* notice = AddImage("WelcomePopup", holder, "panel", 0, 300, 760, 150);
    GameObject* n = notice->gameObject();
    n->AddComponent<PopupOpenAnim>();
    platform::Text* text = AddLabel("WelcomeTxt", n, "", 44, -70, 0, 560, 80);
    text->bold = true;
    text->color = kGold;
    welcome->welcomeTxt = text;
    BindTo(AddButton("ButtonOk", n, "button_green", "OK", 270, 0, 150, 80), welcome,
           &WelcomLogin::ClickClose);
    welcome->welcomePopup = n;
    // Hidden only after its widgets are wired; welcomePopup is the handle for showing it.
    n->SetActive(false);
}

}  // namespace nebrix
