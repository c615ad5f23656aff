#include "online/EmbeddedGameBackend.h"

#include "backend/Api.h"
#include "backend/Store.h"
#include "platform/Debug.h"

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
        api_ = std::make_unique<backend::Api>(std::move(store));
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
        std::string code = r.body.is_object() && r.body.value("error", nlohmann::json()).is_string()
                               ? r.body["error"].get<std::string>()
                               : "Internal";
        std::string message =
            r.body.is_object() && r.body.value("errorMessage", nlohmann::json()).is_string()
                ? r.body["errorMessage"].get<std::string>()
                : std::string();
        deliver(platform::BackendAnswer::Failure(std::move(code), std::move(message), r.status));
    });
}

}  // namespace nebrix
