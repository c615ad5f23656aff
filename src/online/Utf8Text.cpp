/*
 * Decodes UTF-8 one code point at a time and writes it back out as UTF-8 or UTF-16. Sanitize and
 * ToUtf16 both step through the text with Next, which moves the shared index forward by at least
 * one byte per call, so their loops end on any input. BytesAsChars decodes nothing.
 */
#include "online/Utf8Text.h"

#include <cstdint>

namespace nebrix::utf8text {

namespace {

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+20AC takes the next branch and becomes E2 82 AC: the top four bits go in the lead
        // byte, then six bits in each continuation byte.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `i`, advancing past it; a bad sequence yields U+FFFD and skips its longest
// valid prefix (at least one byte), the way decoders commonly resynchronise.
char32_t Next(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t c = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    size_t k = 1;
    for (; k < static_cast<size_t>(len); ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) break;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (k < static_cast<size_t>(len)) {
        // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD, then 'A'.
        i += k;
        return kReplacement;
    }
    i += len;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so the whole pair becomes one U+FFFD.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

}  // namespace

std::string Sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) Append(out, Next(bytes, i));
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        char32_t c = Next(text, i);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::u16string BytesAsChars(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // Going through uint8_t stops a signed char from sign-extending: E9 becomes 00E9, not FFE9.
    for (char b : bytes) out += static_cast<char16_t>(static_cast<uint8_t>(b));
    return out;
}

}  // namespace nebrix::utf8text
