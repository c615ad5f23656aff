/*
 * Finds the caller's country by asking a geolocation address over the web, or the game backend
 * when there is no address to ask. Get starts with Address, which prefers the service's own base
 * and then the backend's page base. With neither, it goes through the backend's GetCountry call.
 * Whichever route is taken, the result is folded into one GeoAnswer for the callback.
 */
#include "platform/services/GeoLookup.h"

#include "platform/Engine.h"
#include "platform/Web.h"
#include "platform/services/GameBackend.h"

namespace nebrix::platform {

namespace {
GeoLookup*& Slot() {
    static GeoLookup* installed = nullptr;
    return installed;
}
}  // namespace

GeoLookup::GeoLookup(std::string base) : base_(std::move(base)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

GeoLookup::~GeoLookup() {
    // Cleared only while the slot still holds this object, so destroying a replaced service leaves
    // its successor installed.
    if (Slot() == this) Slot() = nullptr;
}

GeoLookup* GeoLookup::Current() {
    return Slot();
}

void GeoLookup::Install(GeoLookup* service) {
    Slot() = service;
}

std::string GeoLookup::Address() const {
    if (!base_.empty()) return base_ + "/json";
    GameBackend* backend = GameBackend::Current();
    if (backend && !backend->PageBase().empty()) {
        std::string base = backend->PageBase();
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + "/json";
    }
    return "";
}

void GeoLookup::Get(std::function<void(const GeoAnswer&)> done) {
    const std::string url = Address();
    if (!url.empty()) {
        WebOptions options;
        options.maxBytes = kMaxBytes;
        options.allowFile = false;
        Web::Get(
            url,
            [done = std::move(done)](const WebResponse& r) {
                GeoAnswer a;
                if (r.ok) {
                    a.kind = GeoAnswer::Kind::Body;
                    a.body = r.body;
                } else {
                    // A status above 0 means a server replied: 404 without an error text gives
                    // HttpError and "HTTP 404", while status 0 gives NetworkError.
                    a.kind =
                        r.status > 0 ? GeoAnswer::Kind::HttpError : GeoAnswer::Kind::NetworkError;
                    a.error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
                }
                done(a);
            },
            options);
        return;
    }
    GameBackend* backend = GameBackend::Current();
    if (!backend) {
        // Posted instead of called here, so the callback does not run before Get returns.
        Engine::Current().Post([done = std::move(done)] {
            done({GeoAnswer::Kind::NetworkError, "no network", ""});
        });
        return;
    }
    backend->Call("GetCountry", nlohmann::json::object(),
                  [done = std::move(done)](const BackendAnswer& a) {
                      GeoAnswer g;
                      if (a.ok) {
                          g.kind = GeoAnswer::Kind::Body;
                          // The parsed result is turned back into text, so callers read a JSON
                          // body on this route as well.
                          g.body = a.result.dump();
                      } else {
                          g.kind = a.error.httpStatus > 0 ? GeoAnswer::Kind::HttpError
                                                          : GeoAnswer::Kind::NetworkError;
                          g.error = a.error.GenerateErrorReport();
                      }
                      done(g);
                  });
}

}  // namespace nebrix::platform
