#pragma once

// Bytes from the kernel's random source, for tokens and PKCE verifiers.

#include <cstddef>
#include <vector>

namespace nebrix::codec {

// Throws std::system_error when the kernel gives none.
std::vector<unsigned char> RandomBytes(std::size_t n);

}  // namespace nebrix::codec
