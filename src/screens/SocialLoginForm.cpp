/*
 * Asks the player for a name and a picture on behalf of the sign-in transport and hands the result
 * back through a stored callback. WireHooks connects the transport to the single instance, and
 * Show builds the panel, fills it and keeps the callback. An accepted Allow, a Cancel and
 * destruction with a question open end in Answer, which closes the form and then calls back. Hide
 * drops the callback without calling it, so a non-empty answer_ is what marks a question as open.
 */
#include "screens/SocialLoginForm.h"

#include "foundation/SoundManager.h"
#include "player/PlayerData.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

namespace {

// Strips spaces only, not tabs or line breaks. For "  Al Bo " the first kept index is 2 and the
// last is 6, so 5 characters remain.
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: an e with an
// acute accent is the bytes C3 A9 and counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string ScopeLine(const std::string& scope) {
    if (scope == "public_profile") return "public_profile: your name and profile picture";
    if (scope == "email") return "email: your email address";
    return scope;
}

}  // namespace

void SocialLoginForm::Awake() {
    Singleton<SocialLoginForm>::Awake();
    if (IsDuplicate()) return;
    KeepAcrossScenes();
    WireHooks();
}

void SocialLoginForm::OnDestroy() {
    // Going away with a question open counts as Cancel, so the sign-in is never left waiting.
    if (!IsDuplicate() && answer_) Answer({false, "", 0});
    Singleton<SocialLoginForm>::OnDestroy();
}

void SocialLoginForm::WireHooks() {
    // Looks the instance up on each call instead of capturing a pointer, so the hook can outlive
    // the form; with no form it answers as a cancel at once.
    EmbeddedSocialTransport::ShowForm() = [](const SocialFormRequest& request,
                                             EmbeddedSocialTransport::Answer answer) {
        if (!HasInstance()) {
            answer({false, "", 0});
            return;
        }
        Instance()->Show(request, std::move(answer));
    };
    EmbeddedSocialTransport::HideForm() = [] {
        if (HasInstance()) Instance()->Hide();
    };
}

bool SocialLoginForm::shown() const {
    return panel && panel->activeSelf();
}

void SocialLoginForm::Show(const SocialFormRequest& request,
                           EmbeddedSocialTransport::Answer answer) {
    // Must come first: the panel's texts, field and images are empty until it has run, and the
    // checks below would skip them.
    makePanel();
    answer_ = std::move(answer);
    if (titleTxt) titleTxt->text = request.appName + " would like to sign you in";
    if (permissionsTxt) {
        std::string lines = request.appName + " will receive:";
        for (const std::string& s : request.scopes) lines += "\n" + ScopeLine(s);
        permissionsTxt->text = lines;
    }
    if (errorTxt) errorTxt->text = "";
    // A name left in the field from an earlier showing is kept; the record's name fills only an
    // empty field.
    if (nameField) {
        // The name the game already knows, and the caret in the field so typing starts at once.
        if (nameField->text.empty() && PlayerData::HasInstance() &&
            PlayerData::Instance()->player.playerName != "Anonymous")
            SetName(PlayerData::Instance()->player.playerName);
        nameField->focused = true;
    }
    DrawAvatars();
    ShowChoice();
    if (panel) {
        panel->SetActive(true);
        // Over whatever scene is shown now.
        gameObject()->SetAsLastSibling();
    }
}

void SocialLoginForm::Hide() {
    answer_ = nullptr;
    if (nameField) nameField->focused = false;
    if (panel) panel->SetActive(false);
}

void SocialLoginForm::Answer(const SocialFormAnswer& a) {
    // Moved out before Hide clears answer_, and called last, so a callback that shows the form
    // again does not have its new question closed.
    auto answer = std::move(answer_);
    Hide();
    if (answer) answer(a);
}

void SocialLoginForm::ClickAllow() {
    if (!answer_) return;
    std::string name = Trimmed(nameField ? nameField->text : "");
    std::string error;
    if (name.empty())
        error = "Please enter your name.";
    else if (CodePoints(name) > 40)
        error = "The name is longer than 40 characters.";
    // A rejected name leaves answer_ in place and the form open, so the player can correct it and
    // press Allow again.
    if (!error.empty()) {
        if (errorTxt) errorTxt->text = error;
        return;
    }
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::ClickButton, 0.5f);
    Answer({true, name, avatar});
}

void SocialLoginForm::ClickCancel() {
    if (!answer_) return;
    Answer({false, "", 0});
}

void SocialLoginForm::ChooseAvatar(int n) {
    // The rings that bound n do not exist until the panel is made; without this, an early choice
    // would be refused.
    makePanel();
    if (n < 0 || n >= static_cast<int>(avatarRings.size())) return;
    avatar = n;
    ShowChoice();
}

void SocialLoginForm::SetName(const std::string& name) {
    makePanel();
    if (!nameField) return;
    nameField->text.clear();
    nameField->Type(name);
}

void SocialLoginForm::DrawAvatars() {
    // A filled avatarSprites marks the pictures as drawn, so later showings skip the costly work.
    if (!drawAvatar || !avatarSprites.empty()) return;
    for (size_t i = 0; i < avatarImages.size(); ++i) {
        avatarSprites.push_back(drawAvatar(static_cast<int>(i)));
        if (avatarImages[i]) avatarImages[i]->sprite = avatarSprites.back();
    }
}

void SocialLoginForm::ShowChoice() {
    for (size_t i = 0; i < avatarRings.size(); ++i)
        if (avatarRings[i]) avatarRings[i]->gameObject()->SetActive(static_cast<int>(i) == avatar);
}

void SocialLoginForm::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, panel, titleTxt, permissionsTxt, errorTxt, avatar);
    d.Value("name", nameField ? nameField->text : std::string());
    NEBRIX_OPS(d, ClickAllow, ClickCancel);
    d.Op("ChooseAvatar", platform::Operation([this](const platform::CallArgs& a) {
             ChooseAvatar(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("SetName", platform::Operation([this](const platform::CallArgs& a) {
             SetName(a.String(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
