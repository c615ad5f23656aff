// Pictures: sprites made at run time from downloaded images, shown by Image like drawn art.
//
// Contract:
// - Thread-safe. Add registers premultiplied ARGB pixels and returns their sprite name
//   ("picture_" and a hash of the pixels), the same name for the same pixels, so fetching a
//   picture again adds nothing. Find gives the pixels of a registered name.
// - Decode turns image file bytes into pixels with the decoder the app installed (PNG at least);
//   false for bytes it cannot read or pictures larger than kMaxSide on a side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix::platform {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // premultiplied 0xAARRGGBB, rows packed
};

class Pictures {
public:
    static constexpr int kMaxSide = 2048;
    using Decoder = std::function<bool(std::string_view bytes, Picture& out)>;

    static void SetDecoder(Decoder decoder);
    static bool Decode(std::string_view bytes, Picture& out);

    static std::string Add(Picture picture);
    static std::shared_ptr<const Picture> Find(std::string_view sprite);
    static size_t Count();
};

}  // namespace nebrix::platform
