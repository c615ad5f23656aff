// GeoLookup: the IP-geolocation endpoint, GET <base>/json, answering a JSON object with at least
// "countryCode" for the caller's address.
//
// Contract:
// - Frame thread only. Get answers on the frame thread in a later frame, never inside the call,
//   with a network error, an HTTP error (with its text) or the body.
// - `base` empty: the game backend's own endpoint (its server's /json, or for an embedded backend
//   the same answer in process).
// - Current() is the installed service or null.
#pragma once

#include <functional>
#include <string>

namespace nebrix::platform {

struct GeoAnswer {
    enum class Kind { NetworkError, HttpError, Body } kind = Kind::NetworkError;
    std::string error;
    std::string body;
};

class GeoLookup {
public:
    explicit GeoLookup(std::string base);
    ~GeoLookup();

    static GeoLookup* Current();
    static void Install(GeoLookup* service);  // not owned; nullptr removes it

    void Get(std::function<void(const GeoAnswer&)> done);
    // The address asked for, or empty when the backend answers in process.
    std::string Address() const;

    // A country answer is a few hundred bytes; more is not a geolocation service.
    static constexpr size_t kMaxBytes = 16 * 1024;

private:
    std::string base_;
};

}  // namespace nebrix::platform
