/*
 * Runs the social sign-in: Awake prepares the service, LoginWithSocial asks for the permissions,
 * and AuthCallback then starts the credential sign-in and the requests for name and picture, none
 * waiting for another. Name and picture are kept here, copied to PlayerData, passed on through
 * BackendManager, and announced by events that the views answer by reading the new state. The
 * login state itself stays with the service, so IsLoggedIn works without an instance. Callbacks
 * that use the controller hold a Ref and test it, since it may have gone before the answer.
 */
#include "online/SocialLoginController.h"

#include "foundation/EventManager.h"
#include "online/BackendManager.h"
#include "player/PlayerData.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/StateSections.h"
#include "platform/services/AuthService.h"
#include "platform/services/SocialLogin.h"

namespace nebrix {

using platform::AuthResult;
using platform::AuthService;
using platform::Debug;
using platform::SocialLogin;

namespace {
// The read permissions the game asks for, in this order.
const std::vector<std::string> kPermissions = {"public_profile", "email"};
}  // namespace

void SocialLoginController::Awake() {
    Singleton<SocialLoginController>::Awake();
    // A duplicate must not go on to initialise the service a second time.
    if (IsDuplicate()) return;
    KeepAcrossScenes();
    // The authentication service's default instance, held for the run.
    AuthService::DefaultInstance();
    SocialLogin* social = SocialLogin::Current();
    // Every run of the game installs a service (one that cannot start without network); only a
    // bare test world has none, and there the controller simply has nothing to drive.
    if (social && !social->IsInitialized()) {
        platform::Ref<SocialLoginController> self(this);
        social->Init([self] {
            if (self) self->OnInitComplete();
        });
    }
}

// The callback brings no result, so the service is asked again whether the initialisation worked
// before the app is activated.
void SocialLoginController::OnInitComplete() {
    SocialLogin* social = SocialLogin::Current();
    if (social && social->IsInitialized())
        social->ActivateApp();
    else
        Debug::LogError("Khoi tao fb loi");
}

// False also when no service is installed, so callers need no check of their own.
bool SocialLoginController::IsLoggedIn() {
    SocialLogin* social = SocialLogin::Current();
    return social && social->IsLoggedIn();
}

void SocialLoginController::LoginWithSocial() {
    SocialLogin* social = SocialLogin::Current();
    if (!social) {
        Debug::Log("User cancelled login");
        return;
    }
    platform::Ref<SocialLoginController> self(this);
    // The result is not read: AuthCallback asks the service for its state instead, so a cancelled
    // and a failed login end in the same branch.
    social->LogInWithReadPermissions(kPermissions, [self](const platform::SocialLoginResult&) {
        if (self) self->AuthCallback();
    });
}

void SocialLoginController::AuthCallback() {
    SocialLogin* social = SocialLogin::Current();
    if (!social || !social->IsLoggedIn()) {
        Debug::Log("User cancelled login");
        return;
    }
    const platform::SocialAccessToken* token = social->CurrentAccessToken();
    Debug::Log("Login Success");
    Debug::Log(token->userId);
    SignInWithCredential();
    for (const std::string& perm : token->permissions) Debug::Log(perm);
    // Set before the name and picture requests, whose answers call into the same BackendManager.
    if (BackendManager::HasInstance()) BackendManager::Instance()->socialUserId = token->userId;
    GetSocialName();
    GetSocialAvatar();
    // Raised without waiting for the requests above. Listeners can rely on the login state here,
    // but the name and the picture come later with events of their own.
    EventManager::CallEvent(GameEvent::ChangePlayerAuth);
}

// Needs an installed service with a current token, as it uses both untested; AuthCallback calls it
// only once the service reports a login. The token is exchanged for a credential of the
// authentication service, a separate session from the social one.
void SocialLoginController::SignInWithCredential() {
    const platform::SocialAccessToken* token = SocialLogin::Current()->CurrentAccessToken();
    platform::Credential credential = AuthService::GetCredential(token->tokenString);
    // The callback captures nothing and only logs, so it does not matter whether the controller
    // still exists when it runs.
    AuthService::DefaultInstance().SignInWithCredentialAsync(credential, [](const AuthResult& r) {
        switch (r.status) {
            case AuthResult::Status::Canceled:
                Debug::LogError("SignInWithCredentialAsync was canceled.");
                break;
            case AuthResult::Status::Faulted:
                Debug::LogError("SignInWithCredentialAsync encountered an error: " + r.error);
                break;
            case AuthResult::Status::Succeeded:
                Debug::Log("User signed in successfully: " + r.user.displayName + " (" +
                           r.user.userId + ")");
                break;
        }
    });
}

// Asks for the name alone. A usable answer goes to this controller, the player record and the
// backend before the event is raised.
void SocialLoginController::GetSocialName() {
    SocialLogin* social = SocialLogin::Current();
    if (!social) return;
    platform::Ref<SocialLoginController> self(this);
    social->API("me?fields=name", platform::HttpMethod::GET,
                [self](const platform::SocialGraphResult& r) {
                    const nlohmann::json& d = r.resultDictionary;
                    // The order of the tests matters: contains must come before the brackets,
                    // because reading a missing key of a const JSON object is undefined. A failed
                    // request and an answer without a text name share the branch but log different
                    // reasons.
                    if (!r.ok || !d.is_object() || !d.contains("name") || !d["name"].is_string()) {
                        Debug::LogError("social name: " +
                                        (r.ok ? std::string("the answer has no name") : r.error));
                        return;
                    }
                    // Tested after the error branch, so a failure is logged even when the
                    // controller has gone.
                    if (!self) return;
                    std::string name = d["name"];
                    self->playerName = name;
                    self->isGetName = true;
                    // The record must hold the new name before ChangePlayerName is raised, since
                    // the PlayerName label reads it from there and not from this controller.
                    if (PlayerData::HasInstance()) {
                        PlayerData::Instance()->player.playerName = name;
                        PlayerData::Instance()->SetPlayerData();
                    }
                    if (BackendManager::HasInstance())
                        BackendManager::Instance()->UpdatePlayerDisplayName(name);
                    EventManager::CallEvent(GameEvent::ChangePlayerName);
                });
}

void SocialLoginController::GetSocialAvatar() {
    SocialLogin* social = SocialLogin::Current();
    if (!social) return;
    platform::Ref<SocialLoginController> self(this);
    social->API("/me/picture?type=square&height=128&width=128", platform::HttpMethod::GET,
                [self](const platform::SocialGraphResult& r) {
                    // A failed request and an empty texture count alike: no event is raised and
                    // the earlier picture stays.
                    if (!r.ok || r.texture.empty()) {
                        Debug::Log("Null avatar");
                        return;
                    }
                    // The picture is the image's rectangle (0, 0)-(128, 128) with its pivot at
                    // (0, 0): our provider answers exactly 128 x 128, so the sprite is the whole.
                    Debug::Log("Not null avatar");
                    if (!self) return;
                    self->isGetAvatar = true;
                    // Must be set before ChangePlayerAvatar is raised: PlayerAvatar reads this
                    // field when it hears the event and shows baseAvatar if it is empty.
                    self->socialAvatar = r.texture;
                    if (PlayerData::HasInstance()) PlayerData::Instance()->playerAvatar = r.texture;
                    if (BackendManager::HasInstance())
                        BackendManager::Instance()->UpdatePlayerAvatar();
                    EventManager::CallEvent(GameEvent::ChangePlayerAvatar);
                });
    Debug::Log("get avatar success");
}

// Ends both sessions, the social one and the authentication service's. The event comes last so
// that PlayerAuth, which asks IsLoggedIn when it hears it, already finds the player signed out and
// shows the sign-in button.
void SocialLoginController::LogOutSocial() {
    if (SocialLogin* social = SocialLogin::Current()) social->LogOut();
    AuthService::DefaultInstance().SignOut();
    playerName = "Anonymous";
    EventManager::CallEvent(GameEvent::ChangePlayerAuth);
}

void SocialLoginController::RegisterStateSection() {
    // The lambda captures no controller and looks everything up when it runs, so the section can
    // be registered before an instance exists and read after one has gone.
    platform::StateSections::AddSection(
        16, "social", []() -> std::optional<nlohmann::ordered_json> {
            // An ordered object keeps its keys in the order they are assigned, so moving a line
            // below changes the order in the output.
            nlohmann::ordered_json s;
            SocialLogin* social = SocialLogin::Current();
            s["service"] = social ? nlohmann::ordered_json(social->Name()) : nullptr;
            s["initialized"] = social && social->IsInitialized();
            s["loggedIn"] = IsLoggedIn();
            s["waiting"] = social && social->waiting();
            const platform::SocialAccessToken* token =
                social ? social->CurrentAccessToken() : nullptr;
            // Without a token the id is an empty text and the permissions an empty list, so both
            // keys are present with the same types signed in or out.
            s["userId"] = token ? token->userId : std::string();
            s["permissions"] = token ? token->permissions : std::vector<std::string>();
            const platform::AuthUser* user = AuthService::DefaultInstance().CurrentUser();
            s["authUserId"] = user ? user->userId : std::string();
            // These keys appear only while a controller exists; a reader of the section must allow
            // for their absence.
            if (HasInstance()) {
                const SocialLoginController* c = Instance();
                s["playerName"] = c->playerName;
                s["isGetName"] = c->isGetName;
                s["isGetAvatar"] = c->isGetAvatar;
                s["socialAvatar"] = c->socialAvatar;
            }
            return s;
        });
}

void SocialLoginController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, playerName, isGetName, isGetAvatar, socialAvatar);
    d.Value("isLoggedIn", IsLoggedIn());
    NEBRIX_OPS(d, LoginWithSocial, LogOutSocial, GetSocialName, GetSocialAvatar);
}

}  // namespace nebrix
