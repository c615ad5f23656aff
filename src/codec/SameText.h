#pragma once

// Compares secrets (a sign-in's state, a PKCE challenge) in time that does not depend on where
// they first differ.

#include <string_view>

namespace nebrix::codec {

bool SameText(std::string_view a, std::string_view b);

}  // namespace nebrix::codec
