// AuthService: the authentication service the social sign-in hands its credential to. Our
// backend is that service: the credential (the social access token) links the provider's user to
// the game's backend account, and the answer names that account.
//
// Contract: frame thread only; SignInWithCredentialAsync answers on a later frame (through the
// installed GameBackend, which must be signed in). The credential is a secret: it goes only into
// the backend call. SignOut drops the user; a sign-in still on its way then answers Canceled.
#pragma once

#include <functional>
#include <string>

namespace nebrix::platform {

struct Credential {
    std::string accessToken;
};

struct AuthUser {
    std::string displayName, userId;
};

struct AuthResult {
    enum class Status { Canceled, Faulted, Succeeded };
    Status status = Status::Faulted;
    std::string error;
    AuthUser user;
};

class AuthService {
public:
    static AuthService& DefaultInstance();
    static Credential GetCredential(const std::string& accessToken) { return {accessToken}; }

    void SignInWithCredentialAsync(const Credential& credential,
                                   std::function<void(const AuthResult&)> done);
    void SignOut();
    // The signed-in user, when there is one.
    const AuthUser* CurrentUser() const { return signedIn_ ? &user_ : nullptr; }

private:
    AuthUser user_;
    bool signedIn_ = false;
    int generation_ = 0;
};

}  // namespace nebrix::platform
