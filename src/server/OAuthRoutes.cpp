/*
 * Connects the sign-in provider to HTTP: each handler turns query, form or header fields into the
 * provider's structs, and its answer into a page, a redirect or a plain body. GET shows the
 * consent page and POST to the same path takes its answer; the OAuth fields are read again from
 * the form, so these handlers keep nothing between the two. Two cookies link the steps: one must
 * match the form's token, the other hands the provider the browser secret it issued earlier.
 */
#include "server/OAuthRoutes.h"

#include <httplib.h>

#include "backend/OAuthProvider.h"
#include "backend/Token.h"
#include "server/AuthorizePage.h"

namespace nebrix::server {

namespace {

using backend::AuthorizeCheck;
using backend::AuthorizeRequest;

// Holds the browser secret and lasts a year, unlike the form cookie, which has no Max-Age and ends
// with the browser session.
constexpr const char* kBrowserCookie = "nebrix_social";
constexpr const char* kFormCookie = "nebrix_form";

// Finds one cookie in a header such as "nebrix_form=abc; nebrix_social=xyz". For nebrix_social the
// first pair does not match, the second loses its leading space, its '=' is at 13, and "xyz" is
// returned. A missing cookie and an empty one both give "".
std::string Cookie(const httplib::Request& req, const std::string& name) {
    std::string all = req.get_header_value("Cookie");
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find(';', at);
        if (end == std::string::npos) end = all.size();
        std::string pair = all.substr(at, end - at);
        at = end + 1;
        std::size_t start = pair.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        pair.erase(0, start);
        std::size_t eq = pair.find('=');
        // Comparing everything before the first '=' demands the whole name, not a prefix; a later
        // '=' stays in the value.
        if (eq != std::string::npos && pair.compare(0, eq, name) == 0) return pair.substr(eq + 1);
    }
    return "";
}

// The page's own headers: never cached, never framed (a framed consent page can be clicked
// through by another site), and it loads nothing but its own pictures.
void PageHeaders(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
                   "form-action 'self' http://127.0.0.1:*; frame-ancestors 'none'");
}

void SendPage(httplib::Response& res, int status, const std::string& html) {
    PageHeaders(res);
    res.status = status;
    res.set_content(html, "text/html; charset=utf-8");
}

// 303 makes the browser fetch Location with GET even after a POST, so the consent form's body is
// not sent on to the app.
void Redirect(httplib::Response& res, const std::string& location) {
    PageHeaders(res);
    res.status = 303;
    res.set_header("Location", location);
    res.set_content("", "text/plain");
}

// Reads the query of the GET and the form of the POST alike. The values fill AuthorizeRequest by
// position and are all strings, so a changed field order would still compile. A missing parameter
// becomes "" and is left for the provider to judge.
AuthorizeRequest ReadAuthorize(const httplib::Params& p) {
    auto get = [&](const char* key) {
        auto it = p.find(key);
        return it == p.end() ? std::string() : it->second;
    };
    return {get("response_type"), get("client_id"),      get("redirect_uri"),         get("scope"),
            get("state"),         get("code_challenge"), get("code_challenge_method")};
}

std::string Param(const httplib::Params& p, const char* key) {
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
}

// Parses the body alone, whatever its Content-Type, so values in the query string never count as
// form fields. The parser is in httplib's detail namespace, so check it when upgrading the
// library.
httplib::Params FormBody(const httplib::Request& req) {
    httplib::Params params;
    httplib::detail::parse_query_text(req.body, params);
    return params;
}

// The consent form carries a random token that must match the page's cookie; the cookie is
// SameSite=Strict, so another site cannot post an Allow in the player's name.
void ShowConsent(httplib::Response& res, int status, const AuthorizeRequest& r,
                 const AuthorizeCheck& check, AuthorizeForm form) {
    // Each showing makes a new token and overwrites the cookie, so a form still open in an older
    // tab no longer matches and gets the 403.
    form.formToken = backend::Token::NewSessionToken();
    res.set_header("Set-Cookie", std::string(kFormCookie) + "=" + form.formToken +
                                     "; Path=/oauth; HttpOnly; SameSite=Strict");
    SendPage(res, status, AuthorizePage::Consent(r, check, form));
}

// The provider chooses status, body and type; no-store is added because these bodies can hold
// tokens or user data.
void Answer(httplib::Response& res, const backend::ProviderAnswer& a) {
    res.status = a.status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(a.body, a.contentType.c_str());
}

}  // namespace

void MountOAuthRoutes(httplib::Server& http, backend::OAuthProvider& provider) {
    http.Get("/oauth/authorize", [&provider](const httplib::Request& req, httplib::Response& res) {
        AuthorizeRequest r = ReadAuthorize(req.params);
        AuthorizeCheck check = provider.CheckAuthorize(r, Cookie(req, kBrowserCookie));
        // RedirectError reports the problem to the app through its own address; PageError stays
        // here and tells the user instead.
        switch (check.outcome) {
            case AuthorizeCheck::Outcome::Show:
                ShowConsent(res, 200, r, check, {check.knownName, check.knownAvatar, "", ""});
                return;
            case AuthorizeCheck::Outcome::RedirectError:
                Redirect(res, check.location);
                return;
            case AuthorizeCheck::Outcome::PageError:
                SendPage(res, 400,
                         AuthorizePage::Error("This sign-in cannot go on", check.errorDescription));
                return;
        }
    });

    http.Post("/oauth/authorize", [&provider](const httplib::Request& req, httplib::Response& res) {
        httplib::Params form = FormBody(req);
        AuthorizeRequest r = ReadAuthorize(form);
        std::string formToken = Param(form, "form_token");
        std::string expected = Cookie(req, kFormCookie);
        // Equality alone is not enough: a missing field and a missing cookie both read as "" and
        // would match, so the token's form is checked too.
        if (!backend::Token::WellFormed(formToken) || formToken != expected) {
            SendPage(res, 403,
                     AuthorizePage::Error("This page has expired",
                                          "The sign-in form was not sent from this page."));
            return;
        }
        backend::Consent consent;
        // Anything but exactly "allow", a missing field included, counts as a refusal.
        consent.allow = Param(form, "decision") == "allow";
        consent.name = Param(form, "name");
        std::string avatar = Param(form, "avatar");
        // Takes exactly one digit: "7" gives 7, while "12", "x" or an empty field gives -1, which
        // Decide receives as it is.
        consent.avatar =
            avatar.size() == 1 && avatar[0] >= '0' && avatar[0] <= '9' ? avatar[0] - '0' : -1;
        consent.browserSecret = Cookie(req, kBrowserCookie);
        backend::Decision d = provider.Decide(r, consent);
        if (!d.ok) {
            const AuthorizeCheck& check = d.check;
            // Outcome::Show here means that the request itself still stands and only the player's
            // input was refused, so the form comes back with the error; any other outcome ends on
            // the error page.
            if (check.outcome != AuthorizeCheck::Outcome::Show) {
                SendPage(res, 400, AuthorizePage::Error("This sign-in cannot go on", d.error));
                return;
            }
            // Keeps what the player typed. An avatar of -1 becomes 0, so the page gets a usable
            // number.
            ShowConsent(res, 400, r, check,
                        {consent.name, consent.avatar < 0 ? 0 : consent.avatar, d.error, ""});
            return;
        }
        // Set only when the provider issued a new secret. It is Lax, not Strict, so that the
        // browser also sends it when an app or another site opens the authorize page; 31536000
        // seconds are 365 days.
        if (!d.newBrowserSecret.empty())
            res.set_header("Set-Cookie",
                           std::string(kBrowserCookie) + "=" + d.newBrowserSecret +
                               "; Path=/oauth; HttpOnly; SameSite=Lax; Max-Age=31536000");
        Redirect(res, d.location);
    });

    http.Post("/oauth/token", [&provider](const httplib::Request& req, httplib::Response& res) {
        httplib::Params form = FormBody(req);
        // Filled by position, so the order must follow TokenRequest's fields.
        backend::TokenRequest t{Param(form, "grant_type"), Param(form, "code"),
                                Param(form, "redirect_uri"), Param(form, "client_id"),
                                Param(form, "code_verifier")};
        Answer(res, provider.Token(t));
    });

    // The pattern lets slashes through, so "me/picture" reaches Graph as one path.
    http.Get(
        R"(/graph/(.{1,200}))", [&provider](const httplib::Request& req, httplib::Response& res) {
            std::string auth = req.get_header_value("Authorization");
            // rfind at position 0 tests only the start of the header, and 7 is the length of
            // "Bearer " with its space. Another scheme or no header gives an empty token.
            std::string bearer = auth.rfind("Bearer ", 0) == 0 ? auth.substr(7) : std::string();
            std::map<std::string, std::string> query;
            // emplace keeps the first value of a repeated parameter.
            for (const auto& [k, v] : req.params) query.emplace(k, v);
            Answer(res, provider.Graph(bearer, req.matches[1], query));
        });

    http.Get(R"(/oauth/avatars/([0-9])\.png)",
             [](const httplib::Request& req, httplib::Response& res) {
                 int n = std::stoi(req.matches[1]);
                 // The route admits one digit, so stoi cannot fail, but the digit may still be
                 // past the last avatar. The bare 404 gets its JSON body from the server's error
                 // handler.
                 if (n >= backend::OAuthProvider::kAvatarCount) {
                     res.status = 404;
                     return;
                 }
                 // Unlike the pages, a picture is the same for everyone, so it may be cached for a
                 // day.
                 res.set_header("Cache-Control", "max-age=86400");
                 res.set_content(backend::OAuthProvider::AvatarPng(n, 96), "image/png");
             });
}

}  // namespace nebrix::server
