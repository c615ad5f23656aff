#pragma once

#include <string_view>

namespace nebrix::platform {
struct Picture;
}

// Reads downloaded pictures (PNG) into premultiplied pixels for platform::Pictures.
namespace nebrix::content {

bool DecodePicture(std::string_view bytes, platform::Picture& out);

}  // namespace nebrix::content
