/*
 * Hashes text in one EVP_Digest call; S256 hands the 32 raw digest bytes, not their hex form, to
 * Base64Url, which gives 43 characters.
 */
#include "codec/Sha256.h"

#include "codec/Base64Url.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace nebrix::codec {

std::array<unsigned char, 32> Sha256(std::string_view text) {
    std::array<unsigned char, 32> md{};
    unsigned int len = 0;
    // A length other than 32 counts as failure too.
    if (EVP_Digest(text.data(), text.size(), md.data(), &len, EVP_sha256(), nullptr) != 1 ||
        len != md.size())
        throw std::runtime_error("SHA-256 failed");
    return md;
}

std::string S256(std::string_view verifier) {
    const auto md = Sha256(verifier);
    return Base64Url(md.data(), md.size());
}

}  // namespace nebrix::codec
