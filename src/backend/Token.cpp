/*
 * Makes random session tokens and player ids, and hashes and checks tokens. All of them are
 * written by one hex helper, with lower-case digits for tokens and hashes and upper-case ones for
 * player ids.
 */
#include "backend/Token.h"

#include <cstdint>

#include "codec/RandomBytes.h"
#include "codec/Sha256.h"

namespace nebrix::backend {
namespace {

// Writes the high half of each byte first, so 0xA7 becomes "a7" with the lower-case digits.
std::string Hex(const unsigned char* data, size_t n, const char* digits) {
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

constexpr const char* kLower = "0123456789abcdef";
constexpr const char* kUpper = "0123456789ABCDEF";

}  // namespace

std::string Token::NewSessionToken() {
    auto bytes = codec::RandomBytes(32);
    return Hex(bytes.data(), bytes.size(), kLower);
}

std::string Token::NewPlayerId() {
    auto bytes = codec::RandomBytes(8);
    return Hex(bytes.data(), bytes.size(), kUpper);
}

// Hashes the characters of the token, not the bytes they stand for, so the same digits in another
// case give another hash.
std::string Token::Hash(std::string_view token) {
    const auto md = codec::Sha256(token);
    return Hex(md.data(), md.size(), kLower);
}

bool Token::WellFormed(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace nebrix::backend
