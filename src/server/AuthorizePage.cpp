/*
 * Builds the sign-in provider's HTML pages as strings: a consent page with a form, and a plain
 * error page. Both start from Head, which embeds the style sheet, and close the document
 * themselves. Consent lists the requested scopes, shows an error if there is one, carries the
 * authorization request along in hidden fields and ends with the name, the pictures and the two
 * buttons, which post to /oauth/authorize. Text from the request, the check and the form goes
 * through Escape on its way into the markup.
 */
#include "server/AuthorizePage.h"

#include "backend/ServicePages.h"

namespace nebrix::server {

namespace {

// The space look of the game: a night sky, a glowing panel, gold for the main action.
constexpr const char* kStyle = R"(
*{box-sizing:border-box}
html,body{margin:0}
body{font-family:"DejaVu Sans",Verdana,sans-serif;color:#e8ecff;
 background:radial-gradient(ellipse at 20% 10%,#3a1a78 0,transparent 55%),
 radial-gradient(ellipse at 85% 90%,#1f3a8f 0,transparent 50%),#070a1f;
 min-height:100vh;display:flex;align-items:center;justify-content:center;padding:32px 16px}
body:before{content:"";position:fixed;inset:0;pointer-events:none;opacity:.8;
 background-image:radial-gradient(1.5px 1.5px at 10% 20%,#fff,transparent),
 radial-gradient(1px 1px at 30% 70%,#fff,transparent),radial-gradient(2px 2px at 75% 15%,#ffe9b8,transparent),
 radial-gradient(1px 1px at 60% 45%,#fff,transparent),radial-gradient(1.5px 1.5px at 88% 60%,#bfe9ff,transparent),
 radial-gradient(1px 1px at 45% 90%,#fff,transparent),radial-gradient(1.5px 1.5px at 18% 85%,#fff,transparent)}
main{position:relative;width:100%;max-width:520px;padding:32px 36px 28px;border-radius:24px;
 background:linear-gradient(180deg,rgba(40,30,110,.92),rgba(14,18,52,.95));
 border:2px solid rgba(62,230,255,.45);box-shadow:0 0 40px rgba(62,230,255,.25),0 20px 60px rgba(0,0,0,.6)}
.brand{display:flex;align-items:center;gap:10px;font-size:14px;letter-spacing:.18em;
 text-transform:uppercase;color:#3ee6ff}
.brand b{display:inline-block;width:22px;height:22px;border-radius:50%;
 background:radial-gradient(circle at 35% 35%,#fff,#3ee6ff 45%,#1f3a8f)}
h1{margin:14px 0 6px;font-size:26px;line-height:1.25}
h1 span{color:#ffc93c}
p{margin:6px 0;color:#b9c2ee;font-size:15px}
ul{list-style:none;padding:0;margin:14px 0 18px}
li{display:flex;gap:12px;align-items:baseline;padding:9px 12px;margin:6px 0;border-radius:12px;
 background:rgba(255,255,255,.06)}
li code{font-size:14px;color:#ffc93c;min-width:120px}
li span{font-size:14px;color:#d7dcf7}
label.field{display:block;margin:14px 0 6px;font-size:14px;color:#b9c2ee}
input[type=text]{width:100%;padding:12px 14px;border-radius:12px;border:2px solid #3a4a9f;
 background:#0b1030;color:#fff;font-size:17px}
input[type=text]:focus{outline:none;border-color:#3ee6ff}
.avatars{display:flex;flex-wrap:wrap;gap:10px;margin:8px 0 4px;padding:0;border:0}
.avatars legend{font-size:14px;color:#b9c2ee;margin-bottom:6px;padding:0}
.avatars label{cursor:pointer}
.avatars input{position:absolute;opacity:0}
.avatars img{display:block;width:64px;height:64px;border-radius:50%;border:3px solid transparent;
 box-shadow:0 0 0 2px #3a4a9f}
.avatars input:checked+img{border-color:#ffc93c;box-shadow:0 0 14px #ffc93c}
.avatars input:focus-visible+img{outline:2px solid #3ee6ff;outline-offset:3px}
.error{margin:12px 0;padding:10px 14px;border-radius:12px;background:rgba(211,32,63,.25);
 border:1px solid #d3203f;color:#ffd7de}
.actions{display:flex;flex-direction:row-reverse;gap:14px;margin-top:24px}
button{flex:1;padding:14px;border-radius:28px;font-size:18px;font-weight:bold;cursor:pointer;
 border:2px solid transparent;font-family:inherit}
button.allow{background:linear-gradient(180deg,#ffe08a,#ffc93c 50%,#b8740a);color:#3a2200;
 border-color:#ffe9b8}
button.cancel{background:transparent;color:#e8ecff;border-color:#5a68b8}
button:focus-visible{outline:3px solid #3ee6ff;outline-offset:2px}
.small{margin-top:16px;font-size:12px;color:#8690c0}
)";

// Escapes the title itself, so callers pass plain text and must not escape it first. The body
// element is left open for the caller to fill and close.
std::string Head(const std::string& title) {
    // kStyle is a constant and goes in as it is; a browser does not decode entities inside a style
    // element, so escaping it could only damage the rules.
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
           "<title>" +
           AuthorizePage::Escape(title) + "</title><style>" + kStyle + "</style></head><body>";
}

// An unlisted scope gives an empty string, so its row on the consent page shows the raw scope name
// with no wording beside it.
std::string Describe(const std::string& scope) {
    if (scope == "public_profile") return "Your name and profile picture";
    if (scope == "email") return "Your email address";
    return "";
}

// The value is escaped because it sits inside double quotes, where a bare quote would end the
// attribute early. The name is not escaped, so it has to be a plain literal.
std::string Hidden(const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" +
           AuthorizePage::Escape(value) + "\">";
}

}  // namespace

std::string AuthorizePage::Escape(const std::string& text) {
    return backend::HtmlEscape(text);
}

std::string AuthorizePage::Consent(const backend::AuthorizeRequest& r,
                                   const backend::AuthorizeCheck& check,
                                   const AuthorizeForm& form) {
    // Escaped once for the places that join it straight into the markup; Head gets the raw
    // check.appName, since escaping it twice would garble the title.
    std::string app = Escape(check.appName);
    std::string html = Head("Sign in to " + check.appName + " - Nebrix Social");
    html += "<main><div class=\"brand\"><b></b>Nebrix Social</div>";
    html += "<h1><span>" + app + "</span> would like to sign you in</h1>";
    html += "<p>" + app + " will receive:</p><ul id=\"permissions\">";
    // The rows come from check.scopes, while the hidden scope field below sends back r.scope
    // exactly as the request gave it.
    for (const std::string& s : check.scopes)
        html += "<li><code>" + Escape(s) + "</code><span>" + Escape(Describe(s)) + "</span></li>";
    html += "</ul>";
    // With no error the box is left out altogether, rather than drawn as an empty red one.
    if (!form.error.empty())
        html += "<div class=\"error\" role=\"alert\">" + Escape(form.error) + "</div>";
    html += "<form method=\"post\" action=\"/oauth/authorize\">";
    // The post carries just the form's own fields, and its address has no query, so the
    // authorization request has to travel in hidden inputs to be there when the decision arrives.
    // A field dropped here is lost between the page and the post. The form token comes from the
    // form state, not from the request.
    html += Hidden("response_type", r.responseType) + Hidden("client_id", r.clientId) +
            Hidden("redirect_uri", r.redirectUri) + Hidden("scope", r.scope) +
            Hidden("state", r.state) + Hidden("code_challenge", r.codeChallenge) +
            Hidden("code_challenge_method", r.codeChallengeMethod) +
            Hidden("form_token", form.formToken);
    // The browser applies maxlength and required, and counts maxlength in UTF-16 units, so most
    // emoji use up two of the 40. Filling in form.name lets a page shown again with an error keep
    // what was typed.
    html +=
        "<label class=\"field\" for=\"name\">Your name</label>"
        "<input type=\"text\" id=\"name\" name=\"name\" maxlength=\"40\" required "
        "autocomplete=\"nickname\" value=\"" +
        Escape(form.name) + "\" placeholder=\"Commander Nova\">";
    html += "<fieldset class=\"avatars\"><legend>Your picture</legend>";
    // Values and file names count from 0 but the alt text from 1: the first picture is value 0,
    // 0.png and "Picture 1". If form.avatar is outside the range nothing is checked, and the post
    // has no avatar unless one is picked.
    for (int i = 0; i < backend::OAuthProvider::kAvatarCount; ++i) {
        std::string n = std::to_string(i);
        // The shared name makes the radio buttons one group. The image must directly follow its
        // input, because the style sheet hides the input and draws the gold ring through the
        // "input:checked+img" rule.
        html += "<label><input type=\"radio\" name=\"avatar\" value=\"" + n + "\"" +
                (i == form.avatar ? " checked" : "") + "><img src=\"/oauth/avatars/" + n +
                ".png\" alt=\"Picture " + std::to_string(i + 1) + "\"></label>";
    }
    // Both buttons submit the same form under the name "decision", and the browser sends the value
    // of the one pressed, which is how the post tells them apart. Without formnovalidate, the
    // required name field would keep Cancel from going through while it is empty.
    html +=
        "</fieldset><div class=\"actions\">"
        // Allow comes first, so Enter in the name field allows; the row shows it on the right.
        "<button type=\"submit\" class=\"allow\" name=\"decision\" value=\"allow\">Allow"
        "</button>"
        "<button type=\"submit\" class=\"cancel\" name=\"decision\" value=\"cancel\" "
        "formnovalidate>Cancel</button></div></form>";
    html += "<p class=\"small\">Allow sends you back to " + app +
            " on this computer. You can sign out in the game's settings at any time.</p>";
    html += "</main></body></html>\n";
    return html;
}

// Takes both arguments as plain text. The title is used twice, in the page title with a suffix and
// as the heading, and each use escapes it on its own.
std::string AuthorizePage::Error(const std::string& title, const std::string& description) {
    std::string html = Head(title + " - Nebrix Social");
    html += "<main><div class=\"brand\"><b></b>Nebrix Social</div><h1>" + Escape(title) +
            "</h1><p>" + Escape(description) + "</p>" +
            "<p class=\"small\">Close this page and try again from the "
            "game.</p></main></body></html>\n";
    return html;
}

}  // namespace nebrix::server
