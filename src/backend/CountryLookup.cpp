/*
 * Turns a caller's address into an HTTP status and a JSON answer naming the country. Answer strips
 * the IPv4-mapped prefix, settles local addresses from the caller-supplied country code without
 * touching the databases, and looks up the rest in the IPv4 or IPv6 file. Both files are opened at
 * the first such lookup and closed with the object.
 */
#include "backend/CountryLookup.h"

#include <arpa/inet.h>

#include <GeoIP.h>

#include <cctype>
#include <cstring>

namespace nebrix::backend {

using nlohmann::json;

struct CountryLookup::Db {
    GeoIP* v4 = nullptr;
    GeoIP* v6 = nullptr;
    // Set even when opening fails, so a missing file is not looked for again during this object's
    // life.
    bool tried = false;
    ~Db() {
        if (v4) GeoIP_delete(v4);
        if (v6) GeoIP_delete(v6);
    }
};

namespace {

// "::ffff:1.2.3.4" is an IPv4 caller on a dual-stack socket.
std::string Unmapped(const std::string& address) {
    const std::string prefix = "::ffff:";
    // The dot is required so that only the dotted form is cut; "::ffff:102:304" stays as it is.
    if (address.size() > prefix.size() && address.compare(0, prefix.size(), prefix) == 0 &&
        address.find('.') != std::string::npos)
        return address.substr(prefix.size());
    return address;
}

json Fail(const std::string& message, const std::string& query) {
    return {{"status", "fail"}, {"message", message}, {"query", query}};
}

json Success(const std::string& code, const char* name, const std::string& query) {
    return {{"status", "success"},
            {"country", name ? name : ""},
            {"countryCode", code},
            {"regionName", ""},
            {"query", query}};
}

}  // namespace

CountryLookup::CountryLookup(std::string databaseDir)
    : dir_(std::move(databaseDir)), db_(std::make_unique<Db>()) {}

CountryLookup::~CountryLookup() = default;

bool CountryLookup::IsLocal(const std::string& raw) {
    const std::string address = Unmapped(raw);
    unsigned char b[16];
    if (inet_pton(AF_INET, address.c_str(), b) == 1) {
        // The masks cover ranges that end inside a byte: 172.16 to 172.31 (20 & 0xF0 is 16) and
        // 100.64 to 100.127 (100 & 0xC0 is 64).
        return b[0] == 0 || b[0] == 10 || b[0] == 127 || (b[0] == 169 && b[1] == 254) ||
               (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168) ||
               (b[0] == 100 && (b[1] & 0xC0) == 64);
    }
    if (inet_pton(AF_INET6, address.c_str(), b) == 1) {
        static const unsigned char kLoopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        static const unsigned char kAny[16] = {};
        // Besides loopback and the unspecified address, this matches fc00::/7, so fd too, and
        // link-local fe80::/10.
        return std::memcmp(b, kLoopback, 16) == 0 || std::memcmp(b, kAny, 16) == 0 ||
               (b[0] & 0xFE) == 0xFC || (b[0] == 0xFE && (b[1] & 0xC0) == 0x80);
    }
    // Not an address at all (the embedded game calls itself "embedded"): this machine.
    return true;
}

std::pair<int, json> CountryLookup::Answer(const std::string& raw,
                                           const std::string& localCountry) {
    const std::string address = Unmapped(raw);
    if (IsLocal(address)) {
        std::string code;
        for (char c : localCountry)
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A code that is empty, of the wrong length or unknown to GeoIP ends in the "private
        // range" answer.
        int id = code.size() == 2 ? GeoIP_id_by_code(code.c_str()) : 0;
        if (id <= 0) return {200, Fail("private range", address)};
        return {200, Success(code, GeoIP_country_name[id], address)};
    }
    // Held to the end, so the lazy opening happens once and lookups run one at a time.
    std::lock_guard lock(mutex_);
    if (!db_->tried) {
        db_->tried = true;
        const int flags = GEOIP_MEMORY_CACHE | GEOIP_SILENCE;
        db_->v4 = GeoIP_open((dir_ + "/GeoIP.dat").c_str(), flags);
        db_->v6 = GeoIP_open((dir_ + "/GeoIPv6.dat").c_str(), flags);
    }
    const bool v6 = address.find(':') != std::string::npos;
    GeoIP* db = v6 ? db_->v6 : db_->v4;
    if (!db) return {503, Fail("the country database is not installed", address)};
    const char* code = v6 ? GeoIP_country_code_by_addr_v6(db, address.c_str())
                          : GeoIP_country_code_by_addr(db, address.c_str());
    if (!code) return {200, Fail("reserved range", address)};
    int id = GeoIP_id_by_code(code);
    // The id indexes GeoIP's name table, hence the check; without a name the code is still
    // answered and the country is empty.
    return {200, Success(code, id > 0 ? GeoIP_country_name[id] : nullptr, address)};
}

}  // namespace nebrix::backend
