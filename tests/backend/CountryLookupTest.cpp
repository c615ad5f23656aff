/*
 * Tests CountryLookup by itself, with no server or store. One test covers the split between local
 * and public addresses; the others cover the answers built from the system's GeoIP files, from the
 * setting for local callers, and when there are no files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "backend/CountryLookup.h"

namespace nebrix::backend {
namespace {

TEST(CountryLookup, LocalAddressesAreToldFromPublicOnes) {
    struct Case {
        const char* address;
        bool local;
    } cases[] = {
        {"127.0.0.1", true},       {"10.1.2.3", true},      {"172.16.0.1", true},
        {"172.31.255.255", true},  {"172.32.0.1", false},   {"192.168.1.1", true},
        {"169.254.9.9", true},     {"100.64.0.1", true},    {"100.128.0.1", false},
        {"8.8.8.8", false},        {"::1", true},           {"fd00::1", true},
        {"fe80::1", true},         {"2001:4860::1", false}, {"::ffff:10.0.0.1", true},
        {"::ffff:8.8.8.8", false}, {"embedded", true},      {"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CountryLookup::IsLocal(c.address), c.local) << c.address;
}

TEST(CountryLookup, PublicAddressesComeFromTheDatabaseAndLocalOnesFromTheSetting) {
    if (!std::filesystem::exists("/usr/share/GeoIP/GeoIP.dat"))
        GTEST_SKIP() << "geoip-database is not installed";
    CountryLookup lookup("/usr/share/GeoIP");
    struct Case {
        const char* address;
        const char* local;
        const char* code;  // null: a fail answer
        const char* country;
    } cases[] = {
        {"8.8.8.8", "", "US", "United States"},
        {"14.160.0.1", "", "VN", "Vietnam"},
        {"::ffff:14.160.0.1", "", "VN", "Vietnam"},
        {"2001:4860:4860::8888", "", "US", "United States"},
        {"127.0.0.1", "vn", "VN", "Vietnam"},
        {"192.168.0.4", "fr", "FR", "France"},
        {"127.0.0.1", "", nullptr, nullptr},
        {"127.0.0.1", "zz", nullptr, nullptr},
        {"240.0.0.1", "vn", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        auto [status, answer] = lookup.Answer(c.address, c.local);
        // A lookup that finds no country is still answered 200; callers must read the status
        // field.
        EXPECT_EQ(status, 200) << c.address;
        if (!c.code) {
            EXPECT_EQ(answer["status"], "fail") << c.address << " " << answer;
            continue;
        }
        EXPECT_EQ(answer["status"], "success") << c.address;
        EXPECT_EQ(answer["countryCode"], c.code) << c.address;
        EXPECT_EQ(answer["country"], c.country) << c.address;
        EXPECT_EQ(answer["regionName"], "");
    }
}

TEST(CountryLookup, AMissingDatabaseIsAServerFaultNotACountry) {
    CountryLookup lookup("/nonexistent");
    auto [status, answer] = lookup.Answer("8.8.8.8", "");
    EXPECT_EQ(status, 503);
    EXPECT_EQ(answer["status"], "fail");
    EXPECT_FALSE(answer.contains("countryCode"));
}

}  // namespace
}  // namespace nebrix::backend
