/*
 * Builds the online services of one run around a single choice of backend: embedded with a local
 * database, off, or a web address. Start creates the services, keeps them in the returned object
 * and installs plain pointers to them, the backend first. The destructor takes those pointers back
 * and frees the services, the backend last. The caller must therefore keep the returned object for
 * as long as the game may use a service.
 */
#include "app/OnlineServices.h"

#include "content/PictureDecoder.h"
#include "online/EmbeddedGameBackend.h"
#include "online/EmbeddedSocialTransport.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Pictures.h"
#include "platform/Settings.h"
#include "platform/Web.h"
#include "platform/services/AnalyticsSender.h"
#include "platform/services/BackendGamesPlatform.h"
#include "platform/services/BackendRemoteConfig.h"
#include "platform/services/GeoLookup.h"
#include "platform/services/HttpGameBackend.h"
#include "platform/services/HttpSocialTransport.h"
#include "platform/services/OffGameBackend.h"

#include <filesystem>
#include <functional>

namespace nebrix {

namespace {
bool IsWebAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

// A device without network: the social service never starts.
class OffSocialTransport : public platform::SocialTransport {
public:
    std::string Name() const override { return "off"; }
    bool Available() const override { return false; }
    std::string PrepareRedirect(std::string& error) override {
        error = "no network";
        return "";
    }
    // Answers before returning, so a caller must be ready for `done` to run inside this call.
    void Authorize(const Query&, std::function<void(Query, std::string)> done) override {
        done({}, "no network");
    }
    void CancelAuthorize() override {}
    platform::SocialReply Token(const Query&) override { return {0, "", "", "no network"}; }
    platform::SocialReply Graph(const std::string&, const std::string&) override {
        return {0, "", "", "no network"};
    }
};

// The social network is the backend's own sign-in provider, wherever that backend is.
std::unique_ptr<platform::SocialTransport> SocialTransportFor(const std::string& choice,
                                                              const std::string& databasePath) {
    if (choice == "embedded") return std::make_unique<EmbeddedSocialTransport>(databasePath);
    // The setting falls back to the backend choice itself: with "off" and no setting, the base is
    // "off", which isn't a web address, so the social transport is off too.
    std::string base = platform::Settings::GetString("socialLoginUrl", choice);
    if (!IsWebAddress(base)) return std::make_unique<OffSocialTransport>();
    return std::make_unique<platform::HttpSocialTransport>(
        base, platform::Settings::GetInt("socialLoginWaitSeconds", 300),
        platform::Settings::GetInt("backendTimeoutMs", 5000) / 1000.0);
}
}  // namespace

platform::Result<std::unique_ptr<OnlineServices>> OnlineServices::Start(const AppOptions& options) {
    std::string choice = options.backend.value_or("");
    // An empty option counts as not given and falls to the setting; a setting that is present but
    // empty still ends as "embedded".
    if (choice.empty()) choice = platform::Settings::GetString("backendUrl", "embedded");
    if (choice.empty()) choice = "embedded";

    std::unique_ptr<OnlineServices> s(new OnlineServices());
    std::string databasePath;
    if (choice == "embedded") {
        auto dir = platform::App::ResolveDataDir(options.dataDir);
        if (!dir) return platform::Result<std::unique_ptr<OnlineServices>>::Fail(dir.error());
        // The embedded social transport is given this same path later, so sign-in and backend work
        // on one database.
        databasePath = (std::filesystem::path(dir.value()) / "backend.sqlite3").string();
        s->backend_ = std::make_unique<EmbeddedGameBackend>(databasePath);
    } else if (choice == "off") {
        s->backend_ = std::make_unique<platform::OffGameBackend>();
        // A device without network says so to whoever asks.
        platform::Device::SetInternetReachability(platform::Reachability::NotReachable);
    } else if (IsWebAddress(choice)) {
        // Dividing by 1000.0 and not 1000 keeps the fraction: 1500 ms becomes 1.5 s.
        double timeout = platform::Settings::GetInt("backendTimeoutMs", 5000) / 1000.0;
        s->backend_ = std::make_unique<platform::HttpGameBackend>(choice, timeout);
    } else {
        return platform::Result<std::unique_ptr<OnlineServices>>::Fail(
            "--backend: expected embedded, off or an http(s) address, got '" + choice + "'");
    }
    platform::GameBackend::Install(s->backend_.get());
    s->social_ = std::make_unique<platform::SocialLogin>(
        SocialTransportFor(choice, databasePath),
        platform::Settings::GetString("socialClientId", "nebrix-desktop"));
    platform::SocialLogin::Install(s->social_.get());
    platform::Pictures::SetDecoder(content::DecodePicture);
    s->web_ = std::make_unique<platform::Web>();
    platform::Web::Install(s->web_.get());
    s->remoteConfig_ = std::make_unique<platform::BackendRemoteConfig>(
        platform::Settings::GetInt("remoteConfigFetchTimeoutMs", 30000) / 1000.0);
    platform::RemoteConfig::Install(s->remoteConfig_.get());
    // Unlike in the embedded branch, a data directory that can't be resolved is no error here; the
    // run goes on without a games platform.
    if (auto dir = platform::App::ResolveDataDir(options.dataDir)) {
        s->gamesPlatform_ = std::make_unique<platform::BackendGamesPlatform>(
            (std::filesystem::path(dir.value()) / "platform").string());
        platform::GamesPlatform::Install(s->gamesPlatform_.get());
    }
    // "backend" (the default): the game backend's own endpoint.
    std::string geoBase = platform::Settings::GetString("geolocationBase", "backend");
    s->geoLookup_ = std::make_unique<platform::GeoLookup>(geoBase == "backend" ? "" : geoBase);
    platform::GeoLookup::Install(s->geoLookup_.get());
    // The cast gives null when there is no current analytics object or it is of another type, and
    // then no sender is made.
    if (auto* store = dynamic_cast<platform::AnalyticsStore*>(platform::Analytics::Current())) {
        s->analyticsSender_ = std::make_unique<platform::AnalyticsSender>(*store);
        platform::AnalyticsSender::Install(s->analyticsSender_.get());
    }
    return s;
}

OnlineServices::~OnlineServices() {
    // Pointers are withdrawn before their objects are freed; the other order would leave an
    // installed pointer to a destroyed service.
    platform::AnalyticsSender::Install(nullptr);
    platform::RemoteConfig::Install(nullptr);
    platform::GamesPlatform::Install(nullptr);
    platform::GeoLookup::Install(nullptr);
    // These four work through the backend, so they are destroyed while it is still installed and
    // alive.
    gamesPlatform_.reset();
    geoLookup_.reset();
    analyticsSender_.reset();
    remoteConfig_.reset();
    platform::Web::Install(nullptr);
    platform::SocialLogin::Install(nullptr);
    platform::GameBackend::Install(nullptr);
    social_.reset();
    web_.reset();
    backend_.reset();
}

}  // namespace nebrix
