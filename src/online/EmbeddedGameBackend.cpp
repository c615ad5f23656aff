#include "online/EmbeddedGameBackend.h"

#include "backend/Api.h"
#include "backend/Store.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Settings.h"

#include <chrono>

namespace nebrix {

EmbeddedGameBackend::EmbeddedGameBackend(std::string databasePath)
    : path_(std::move(databasePath)), worker_(std::make_unique<platform::WorkQueue>(1)) {
    worker_->Push([this] {
        std::string error;
        // One caller at a time, so a small pool is plenty.
        std::unique_ptr<backend::Store> store = backend::OpenStore("sqlite:" + path_, error, 2);
        if (!store) {
            openError_ = error;
            platform::Debug::LogWarning("backend store " + path_ + ": " + error);
            return;
        }
        // The player's days and months, moved by --now and the console's clock like every daily
        // feature, so the embedded daily board starts afresh at the player's midnight.
        backend::ApiOptions options;
        options.clock = platform::Clock::SystemNow;
        // The game runs on this machine: its country is the one the player set, if any.
        options.services.localCountry = platform::Settings::GetString("geoLocalCountry", "");
        options.utcOffsetMinutes =
            static_cast<int>(platform::Clock::UtcOffsetAtUtc(platform::Clock::UtcNow()) / 60);
        api_ = std::make_unique<backend::Api>(std::move(store), std::move(options));
    });
}

EmbeddedGameBackend::~EmbeddedGameBackend() {
    worker_.reset();  // the jobs use api_
    api_.reset();
}

void EmbeddedGameBackend::Send(const std::string& op, const std::string& token, nlohmann::json body,
                               Deliver deliver) {
    worker_->Push([this, request = backend::Request{op, token, std::move(body), "embedded"},
                   deliver = std::move(deliver)] {
        if (!api_) {
            deliver(platform::BackendAnswer::Failure(
                "Unavailable", "the backend store is not open: " + openError_));
            return;
        }
        backend::Response r = api_->Handle(request);
        if (r.status == 200) {
            deliver(platform::BackendAnswer::Success(std::move(r.body)));
            return;
        }
        deliver(platform::BackendAnswer::FromErrorBody(r.body, r.status, "Internal"));
    });
}

}  // namespace nebrix
