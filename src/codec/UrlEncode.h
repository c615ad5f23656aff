#pragma once

// Percent-encoding for query strings and form bodies: every byte but the unreserved ones
// (letters, digits, "-._~") becomes %XX, so a space is "%20", never "+".

#include <string>
#include <string_view>

namespace nebrix::codec {

std::string UrlEncode(std::string_view text);

}  // namespace nebrix::codec
