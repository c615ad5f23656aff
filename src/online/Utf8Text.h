#pragma once

// Conversions between the game's UTF-8 text and the 16-bit characters the backend's display-name
// rule speaks of.

#include <string>
#include <string_view>

namespace nebrix::utf8text {

// Decodes bytes as UTF-8; each invalid, truncated, overlong or surrogate sequence becomes U+FFFD.
// Answers valid UTF-8.
std::string Sanitize(std::string_view bytes);
// UTF-8 text as UTF-16 code units (invalid input is sanitized first).
std::u16string ToUtf16(std::string_view text);
// Each byte as one character: how text arrives when its UTF-8 bytes are carried one per char.
std::u16string BytesAsChars(std::string_view bytes);

}  // namespace nebrix::utf8text
