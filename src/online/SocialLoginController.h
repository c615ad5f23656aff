#pragma once

// The social sign-in: signs the player in with read permissions, fetches the name (stored in the
// record and sent to the backend as display name) and the 128 x 128 picture (kept for the run),
// hands the credential to the authentication service, and signs out. The views follow it through
// ChangePlayerAuth, ChangePlayerName and ChangePlayerAvatar.

#include "foundation/Singleton.h"

#include <string>

namespace nebrix {

class SocialLoginController : public Singleton<SocialLoginController> {
    NEBRIX_CLASS(SocialLoginController)
public:
    std::string playerName = "Anonymous";
    bool isGetName = false;
    bool isGetAvatar = false;
    std::string socialAvatar;  // sprite name of the picture; empty for none

    void Awake() override;
    void Describe(platform::Describer& d) override;

    void LoginWithSocial();
    void LogOutSocial();
    void GetSocialName();
    void GetSocialAvatar();

    // Whether the social-login service reports a signed-in user.
    static bool IsLoggedIn();
    // The "social" section of the automation snapshot (idempotent). No secret is in it.
    static void RegisterStateSection();

private:
    void OnInitComplete();
    void AuthCallback();
    void SignInWithCredential();
};

}  // namespace nebrix
