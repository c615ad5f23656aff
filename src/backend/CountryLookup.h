#pragma once

// The country of a caller's address, from Debian's GeoIP country databases (geoip-database).
// Answers the shape of the usual IP-geolocation services: {"status":"success","country",
// "countryCode","regionName","query"} or {"status":"fail","message","query"}.
//
// Contract:
// - The databases are opened once, lazily; lookups are thread-safe.
// - Loopback, private, link-local and shared addresses (and the embedded game's "embedded")
//   answer `localCountry` (two letters) when it is set, else fail with "private range".
// - No database: HTTP 503 with a fail answer. Every other answer is HTTP 200.

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace nebrix::backend {

class CountryLookup {
public:
    explicit CountryLookup(std::string databaseDir);
    ~CountryLookup();

    std::pair<int, nlohmann::json> Answer(const std::string& address,
                                          const std::string& localCountry);

    // Whether the address is one a public database cannot place.
    static bool IsLocal(const std::string& address);

private:
    struct Db;
    std::string dir_;
    std::mutex mutex_;
    std::unique_ptr<Db> db_;
};

}  // namespace nebrix::backend
