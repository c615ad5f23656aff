/*
 * Runs the social sign-in inside the game by calling an OAuthProvider directly. Authorize shows
 * the form through a hook, and the form's answer goes to the worker, where the provider decides
 * and the query of its redirect becomes the result. Token and Graph then call the same provider on
 * the caller's thread. Provider opens the store on first use under a mutex, as several threads can
 * get there first. A shared slot holds the caller's callback, and whoever empties it first gives
 * the answer.
 */
#include "online/EmbeddedSocialTransport.h"

#include "backend/OAuthProvider.h"
#include "backend/Store.h"
#include "platform/Clock.h"
#include "platform/LoopbackListener.h"

namespace nebrix {

namespace {

// The form's address: the provider accepts only loopback redirects, and nothing listens here;
// the answer is read from the redirect the provider makes.
constexpr const char* kRedirect = "http://127.0.0.1/in-game";

std::string Get(const platform::SocialTransport::Query& q, const char* key) {
    auto it = q.find(key);
    return it == q.end() ? std::string() : it->second;
}

platform::SocialReply FromProvider(const backend::ProviderAnswer& a) {
    return {a.status, a.contentType, a.body, ""};
}

}  // namespace

// The hook is empty until something assigns it, and Authorize treats an empty one as having no
// form.
std::function<void(const SocialFormRequest&, EmbeddedSocialTransport::Answer)>&
EmbeddedSocialTransport::ShowForm() {
    static std::function<void(const SocialFormRequest&, Answer)> hook;
    return hook;
}

std::function<void()>& EmbeddedSocialTransport::HideForm() {
    static std::function<void()> hook;
    return hook;
}

EmbeddedSocialTransport::EmbeddedSocialTransport(std::string databasePath)
    : path_(std::move(databasePath)), worker_(std::make_unique<platform::WorkQueue>(1)) {}

EmbeddedSocialTransport::~EmbeddedSocialTransport() {
    // Cancelling empties the slot, so a form answered later returns before touching this object.
    // The worker goes next, while the provider and store its jobs use still exist.
    CancelAuthorize();
    worker_.reset();
}

// A failed open leaves provider_ null, so the next call tries again. The provider is built on
// *store_, which must outlive it; the member order ensures that, since store_ is declared first
// and so destroyed last.
backend::OAuthProvider* EmbeddedSocialTransport::Provider(std::string& error) {
    std::lock_guard lock(mutex_);
    if (provider_) return provider_.get();
    store_ = backend::OpenStore("sqlite:" + path_, error, 2);
    if (!store_) return nullptr;
    // The game's wall clock, so --now and the console's clock move codes and tokens too.
    provider_ = std::make_unique<backend::OAuthProvider>(*store_, [] {
        using namespace std::chrono;
        return duration_cast<microseconds>(platform::Clock::SystemNow().time_since_epoch()).count();
    });
    provider_->RegisterClient("nebrix-desktop", "Solitaire Nebrix");
    return provider_.get();
}

std::string EmbeddedSocialTransport::PrepareRedirect(std::string&) {
    return kRedirect;
}

void EmbeddedSocialTransport::Authorize(const Query& params,
                                        std::function<void(Query, std::string)> done) {
    // A newer sign-in ends the one still waiting, whose caller receives "cancelled".
    CancelAuthorize();
    auto slot = std::make_shared<std::function<void(Query, std::string)>>(std::move(done));
    waiting_ = slot;
    if (!ShowForm()) {
        auto answer = std::move(*slot);
        *slot = nullptr;
        answer({}, "the game has no sign-in form");
        return;
    }
    backend::AuthorizeRequest request{Get(params, "response_type"),
                                      Get(params, "client_id"),
                                      Get(params, "redirect_uri"),
                                      Get(params, "scope"),
                                      Get(params, "state"),
                                      Get(params, "code_challenge"),
                                      Get(params, "code_challenge_method")};
    SocialFormRequest form{"Solitaire Nebrix", {}};
    // Splits on spaces and commas and skips empty pieces. For "a, bc" it takes "a" at 0, finds
    // nothing between the separators at 2, then takes "bc" at 3.
    for (size_t at = 0; at < request.scope.size();) {
        size_t end = request.scope.find_first_of(" ,", at);
        if (end == std::string::npos) end = request.scope.size();
        if (end > at) form.scopes.push_back(request.scope.substr(at, end - at));
        at = end + 1;
    }
    ShowForm()(form, [this, slot, request](const SocialFormAnswer& a) {
        if (!*slot) return;  // cancelled meanwhile
        // The callback is moved out and the slot emptied before the work is queued, so a second
        // answer or a later cancel finds nothing to call.
        auto answer = std::move(*slot);
        *slot = nullptr;
        // From here the result is delivered on the worker thread, whereas a cancel or a missing
        // form answers on the calling thread.
        worker_->Push([this, answer, request, a] {
            std::string error;
            backend::OAuthProvider* provider = Provider(error);
            if (!provider) return answer({}, "the sign-in store is not open: " + error);
            backend::Decision d = provider->Decide(request, {a.allow, a.name, a.avatar, ""});
            if (!d.ok) return answer({}, d.error);
            size_t q = d.location.find('?');
            answer(platform::LoopbackListener::ParseQuery(
                       q == std::string::npos ? "" : d.location.substr(q + 1)),
                   "");
        });
    });
}

void EmbeddedSocialTransport::CancelAuthorize() {
    if (!waiting_) return;
    // waiting_ is released before the callback runs, so a callback that starts another sign-in
    // does not have its new slot overwritten.
    auto slot = std::move(waiting_);
    if (*slot) {
        auto answer = std::move(*slot);
        *slot = nullptr;
        if (HideForm()) HideForm()();
        answer({}, "cancelled");
    }
}

platform::SocialReply EmbeddedSocialTransport::Token(const Query& form) {
    std::string error;
    backend::OAuthProvider* provider = Provider(error);
    // Status 0 marks a call that never reached the provider; the reason is in the last field,
    // which FromProvider leaves empty.
    if (!provider) return {0, "", "", error};
    return FromProvider(
        provider->Token({Get(form, "grant_type"), Get(form, "code"), Get(form, "redirect_uri"),
                         Get(form, "client_id"), Get(form, "code_verifier")}));
}

platform::SocialReply EmbeddedSocialTransport::Graph(const std::string& pathAndQuery,
                                                     const std::string& bearer) {
    std::string error;
    backend::OAuthProvider* provider = Provider(error);
    if (!provider) return {0, "", "", error};
    // "/graph/me?fields=id" splits at 9 into the path "me", once the prefix is removed, and the
    // query "fields=id". Without a question mark the whole text is the path.
    size_t q = pathAndQuery.find('?');
    std::string path = pathAndQuery.substr(0, q);
    const std::string prefix = "/graph/";
    if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
    Query query = platform::LoopbackListener::ParseQuery(
        q == std::string::npos ? "" : pathAndQuery.substr(q + 1));
    return FromProvider(provider->Graph(bearer, path, query));
}

}  // namespace nebrix
