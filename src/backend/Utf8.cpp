/*
 * Checks UTF-8 text by decoding it one code point at a time. Length and HasControl both walk the
 * text with Next, which moves the index forward on success only, so a caller must stop at -1 or it
 * would loop for ever.
 */
#include "backend/Utf8.h"

#include <cstdint>

namespace nebrix::backend {
namespace {

// Decodes the code point at text[i], advancing i; -1 on a malformed sequence.
std::int32_t Next(std::string_view text, std::size_t& i) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    int extra;
    std::int32_t cp;
    // The smallest code point that needs this many bytes. It catches overlong forms: C0 80 decodes
    // to 0, which is below 0x80.
    std::int32_t min;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    // The last byte needed sits at i + extra, so a sequence cut off by the end of the text is
    // malformed.
    if (i + extra >= text.size()) return -1;
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) return -1;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    i += extra + 1;
    return cp;
}

}  // namespace

std::optional<std::size_t> Utf8::Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        if (Next(text, i) < 0) return std::nullopt;
    return n;
}

bool Utf8::HasControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::int32_t cp = Next(text, i);
        // Malformed bytes end the search with false, so false does not mean the text is valid;
        // Length tells that.
        if (cp < 0) return false;
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return true;
    }
    return false;
}

}  // namespace nebrix::backend
