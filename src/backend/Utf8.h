#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nebrix::backend {

class Utf8 {
public:
    // The number of code points, or none when the bytes are not valid UTF-8 (overlong forms,
    // surrogates and values past U+10FFFF included).
    static std::optional<std::size_t> Length(std::string_view text);
    // True when any code point is a control character (C0, DEL or C1).
    static bool HasControl(std::string_view text);
};

}  // namespace nebrix::backend
