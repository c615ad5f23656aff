#include "backend/Token.h"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include <openssl/evp.h>
#include <sys/random.h>

namespace nebrix::backend {
namespace {

std::vector<unsigned char> RandomBytes(size_t n) {
    std::vector<unsigned char> out(n);
    size_t got = 0;
    while (got < n) {
        ssize_t r = getrandom(out.data() + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<size_t>(r);
    }
    return out;
}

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
    auto bytes = RandomBytes(32);
    return Hex(bytes.data(), bytes.size(), kLower);
}

std::string Token::NewPlayerId() {
    auto bytes = RandomBytes(8);
    return Hex(bytes.data(), bytes.size(), kUpper);
}

std::string Token::Hash(std::string_view token) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(token.data(), token.size(), md, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(md, len, kLower);
}

bool Token::WellFormed(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace nebrix::backend
