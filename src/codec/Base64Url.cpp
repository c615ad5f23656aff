/*
 * Packs up to three bytes into 24 bits, then writes them out as six-bit digits.
 */
#include "codec/Base64Url.h"

namespace nebrix::codec {

std::string Base64Url(const unsigned char* data, std::size_t n) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // Rounds 4n/3 up to the exact length: 1 byte gives 2 characters, 2 give 3, 3 give 4.
    out.reserve((n * 4 + 2) / 3);
    for (std::size_t i = 0; i < n; i += 3) {
        unsigned v = data[i] << 16;
        if (i + 1 < n) v |= data[i + 1] << 8;
        if (i + 2 < n) v |= data[i + 2];
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        if (i + 1 < n) out += kDigits[(v >> 6) & 63];
        if (i + 2 < n) out += kDigits[v & 63];
    }
    return out;
}

}  // namespace nebrix::codec
