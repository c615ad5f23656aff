/*
 * Encodes byte by byte, so a UTF-8 character of two bytes becomes two %XX groups.
 */
#include "codec/UrlEncode.h"

namespace nebrix::codec {

std::string UrlEncode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // Not std::isalnum: the locale must not widen what passes unencoded.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The bytes are unsigned, so both indexes stay within 0 to 15: 0xE9 gives 14 and 9,
            // written "%E9".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace nebrix::codec
