/*
 * Signs a user in by handing the access token to the installed backend, and keeps the user its
 * answer names. A counter ties each sign-in to the time it began, so SignOut can disown answers
 * still on their way.
 */
#include "platform/services/AuthService.h"

#include "platform/Engine.h"
#include "platform/services/GameBackend.h"

namespace nebrix::platform {

AuthService& AuthService::DefaultInstance() {
    static AuthService instance;
    return instance;
}

void AuthService::SignInWithCredentialAsync(const Credential& credential,
                                            std::function<void(const AuthResult&)> done) {
    GameBackend* backend = GameBackend::Current();
    if (!backend) {
        // Posted, so the caller has returned from this function before it hears of the failure;
        // the status stays at its default, Faulted.
        Engine::Current().Post([done] {
            AuthResult r;
            r.error = "no backend service";
            if (done) done(r);
        });
        return;
    }
    const int generation = generation_;
    backend->Call("SignInWithCredential", {{"accessToken", credential.accessToken}},
                  [this, generation, done](const BackendAnswer& a) {
                      AuthResult r;
                      // A sign-in sent at generation 0 and followed by one SignOut compares 0 with
                      // 1 here: it reports Canceled and stores no user, even if the backend
                      // accepted the credential.
                      if (generation != generation_) {
                          r.status = AuthResult::Status::Canceled;
                      } else if (!a.ok) {
                          r.error = a.error.GenerateErrorReport();
                      } else {
                          r.status = AuthResult::Status::Succeeded;
                          r.user.displayName = a.result.value("displayName", "");
                          r.user.userId = a.result.value("userId", "");
                          user_ = r.user;
                          signedIn_ = true;
                      }
                      if (done) done(r);
                  });
}

void AuthService::SignOut() {
    ++generation_;
    signedIn_ = false;
    user_ = {};
}

}  // namespace nebrix::platform
