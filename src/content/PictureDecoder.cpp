/*
 * Unpacks a PNG held in memory into a picture's size and 32-bit pixels. DecodePicture checks the
 * signature and header first, then lets cairo pull the bytes through Read, which advances a
 * Reader, and finally copies the rows out. A refused input leaves the output picture untouched.
 */
#include "content/PictureDecoder.h"

#include "platform/Pictures.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace nebrix::content {

namespace {

// Only views the input, which must outlive the decoding. `at` never passes the end, since Read
// checks before it advances.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
};

cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // Cairo expects exactly `length` bytes, so a short remainder is an error and not a partial
    // read.
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The bytes go through uint8_t first, or those above 0x7f could sign-extend and spoil the result.
// 00 00 01 00 reads as 256. The caller must make sure that four bytes exist at `at`.
uint32_t BigEndian32(std::string_view b, size_t at) {
    auto u = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(b[at + k])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

}  // namespace

bool DecodePicture(std::string_view bytes, platform::Picture& out) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The size sits in the header: a tiny file that would unpack to a huge picture is refused
    // before anything is unpacked.
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string_view(kSignature, 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > platform::Pictures::kMaxSide || h > platform::Pictures::kMaxSide)
        return false;

    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
    // On failure cairo returns an error surface, not null, so the destroy below serves both
    // outcomes.
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        // Cairo requires a flush before its pixels are read directly.
        cairo_surface_flush(surface);
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        cairo_format_t format = cairo_image_surface_get_format(surface);
        ok = width > 0 && height > 0 &&
             (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24);
        if (ok) {
            const unsigned char* data = cairo_image_surface_get_data(surface);
            int stride = cairo_image_surface_get_stride(surface);
            out.width = width;
            out.height = height;
            out.argb.resize(static_cast<size_t>(width) * height);
            for (int y = 0; y < height; ++y) {
                // Rows are `stride` bytes apart, which may be more than four times the width,
                // while the output is packed without gaps.
                const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
                for (int x = 0; x < width; ++x) {
                    uint32_t px = row[x];
                    // The top byte of RGB24 is undefined, so it is forced to opaque; the colour
                    // then already counts as premultiplied.
                    if (format == CAIRO_FORMAT_RGB24) px |= 0xFF000000u;
                    out.argb[static_cast<size_t>(y) * width + x] = px;
                }
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace nebrix::content
