#pragma once

// The authorize page of the sign-in provider: the app's name, the permissions it asks for, a name
// field, the drawn avatars and Allow / Cancel; and the page for a request that cannot be served.
// Every value is HTML-escaped.

#include <string>

#include "backend/OAuthProvider.h"

namespace nebrix::server {

struct AuthorizeForm {
    std::string name;
    int avatar = 0;
    std::string error;      // shown above the form, empty for none
    std::string formToken;  // echoed by the form, checked against the page's cookie
};

class AuthorizePage {
public:
    static std::string Consent(const backend::AuthorizeRequest& request,
                               const backend::AuthorizeCheck& check, const AuthorizeForm& form);
    static std::string Error(const std::string& title, const std::string& description);
    static std::string Escape(const std::string& text);
};

}  // namespace nebrix::server
