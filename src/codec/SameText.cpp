/*
 * Lengths are compared first, so CRYPTO_memcmp reads equally many bytes of both.
 */
#include "codec/SameText.h"

#include <openssl/crypto.h>

namespace nebrix::codec {

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace nebrix::codec
