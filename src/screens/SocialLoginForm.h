#pragma once

// The embedded sign-in provider's page inside the game: the app's name, the permissions, a name
// field, the drawn pictures, Allow and Cancel. One for the run, over every scene; it answers the
// provider once per showing.

#include "foundation/Singleton.h"
#include "online/EmbeddedSocialTransport.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/MakeOnce.h"
#include "platform/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace nebrix {

class SocialLoginForm : public Singleton<SocialLoginForm> {
    NEBRIX_CLASS(SocialLoginForm)
public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Text> titleTxt, permissionsTxt, errorTxt;
    platform::Ref<platform::InputField> nameField;
    // The pictures' highlight rings, one per choice.
    std::vector<platform::Ref<platform::Image>> avatarRings;
    // The pictures on the choice buttons; drawn when the form is first shown (drawing them costs
    // more than the rest of the start-up scene, and most runs never show the form).
    std::vector<platform::Ref<platform::Image>> avatarImages;
    std::vector<std::string> avatarSprites;
    std::function<std::string(int)> drawAvatar;
    // Most runs never show the form: what lies under `panel` is made when it is first needed
    // (the scene builder sets this; it runs once), and the fields above stay empty until then.
    platform::MakeOnce makePanel;
    int avatar = 0;

    void Awake() override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    void Show(const SocialFormRequest& request, EmbeddedSocialTransport::Answer answer);
    void Hide();
    void ClickAllow();
    void ClickCancel();
    void ChooseAvatar(int n);
    void SetName(const std::string& name);
    bool shown() const;

    // Fills the embedded provider's form hooks with this form (idempotent).
    static void WireHooks();

private:
    void ShowChoice();
    void DrawAvatars();
    void Answer(const SocialFormAnswer& a);
    EmbeddedSocialTransport::Answer answer_;
};

}  // namespace nebrix
