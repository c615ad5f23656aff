#pragma once

// base64url without padding (RFC 4648, section 5): tokens, PKCE verifiers and challenges.

#include <cstddef>
#include <string>

namespace nebrix::codec {

std::string Base64Url(const unsigned char* data, std::size_t n);

}  // namespace nebrix::codec
