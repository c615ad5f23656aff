#pragma once

// SHA-256 of a text, and the PKCE challenge made from it.

#include <array>
#include <string>
#include <string_view>

namespace nebrix::codec {

// Throws std::runtime_error when the digest cannot be made.
std::array<unsigned char, 32> Sha256(std::string_view text);
// base64url without padding of SHA-256(verifier): the "S256" method.
std::string S256(std::string_view verifier);

}  // namespace nebrix::codec
