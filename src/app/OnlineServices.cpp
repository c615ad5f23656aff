#include "app/OnlineServices.h"

#include "content/PictureDecoder.h"
#include "online/EmbeddedGameBackend.h"
#include "platform/App.h"
#include "platform/Pictures.h"
#include "platform/Settings.h"
#include "platform/Web.h"
#include "platform/services/HttpGameBackend.h"
#include "platform/services/OffGameBackend.h"

#include <filesystem>

namespace nebrix {

namespace {
bool IsWebAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}
}  // namespace

platform::Result<std::unique_ptr<OnlineServices>> OnlineServices::Start(const AppOptions& options) {
    std::string choice = options.backend.value_or("");
    if (choice.empty()) choice = platform::Settings::GetString("backendUrl", "embedded");
    if (choice.empty()) choice = "embedded";

    std::unique_ptr<OnlineServices> s(new OnlineServices());
    if (choice == "embedded") {
        auto dir = platform::App::ResolveDataDir(options.dataDir);
        if (!dir) return platform::Result<std::unique_ptr<OnlineServices>>::Fail(dir.error());
        s->backend_ = std::make_unique<EmbeddedGameBackend>(
            (std::filesystem::path(dir.value()) / "backend.sqlite3").string());
    } else if (choice == "off") {
        s->backend_ = std::make_unique<platform::OffGameBackend>();
    } else if (IsWebAddress(choice)) {
        double timeout = platform::Settings::GetInt("backendTimeoutMs", 5000) / 1000.0;
        s->backend_ = std::make_unique<platform::HttpGameBackend>(choice, timeout);
    } else {
        return platform::Result<std::unique_ptr<OnlineServices>>::Fail(
            "--backend: expected embedded, off or an http(s) address, got '" + choice + "'");
    }
    platform::GameBackend::Install(s->backend_.get());
    platform::Pictures::SetDecoder(content::DecodePicture);
    s->web_ = std::make_unique<platform::Web>();
    platform::Web::Install(s->web_.get());
    return s;
}

OnlineServices::~OnlineServices() {
    platform::Web::Install(nullptr);
    platform::GameBackend::Install(nullptr);
    web_.reset();
    backend_.reset();
}

}  // namespace nebrix
