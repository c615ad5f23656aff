#pragma once

// Secrets and identifiers. A session token is 256 random bits from the kernel, sent as 64 hex
// digits; the database keeps only its SHA-256, so a copy of the database signs nobody in.

#include <string>
#include <string_view>

namespace nebrix::backend {

class Token {
public:
    static std::string NewSessionToken();
    // 64 random bits as 16 upper-case hex digits.
    static std::string NewPlayerId();
    static std::string Hash(std::string_view token);
    // 64 lower-case hex digits: the only shape NewSessionToken makes.
    static bool WellFormed(std::string_view token);
};

}  // namespace nebrix::backend
