/*
 * Draws named sprites into a grid on one cairo surface and returns the result as a plain pixel
 * image, or saves such an image as PNG. For each name ContactSheet gets a sprite, tints it, wraps
 * it in a temporary surface and paints it scaled into its cell above a label. Pixels are copied in
 * both directions, so images and surfaces never share memory.
 */
#include "content/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "content/Paint.h"

namespace nebrix::content {

namespace {

// The caller owns the returned surface and must destroy it. Rows are copied one by one because
// cairo's stride may exceed width * 4.
cairo_surface_t* Wrap(const Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + y * stride, &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    cairo_surface_mark_dirty(s);
    return s;
}

Image Unwrap(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Image image;
    image.width = cairo_image_surface_get_width(s);
    image.height = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width], data + y * stride,
                    static_cast<std::size_t>(image.width) * 4);
    return image;
}

// Alpha stays untouched. Factors must lie in 0..1, since a channel pushed past 255 would spill
// into its neighbour's bits; 201 * 0.5 + 0.5 truncates to 101.
void Tint(Image& image, const double tint[3]) {
    if (tint[0] == 1 && tint[1] == 1 && tint[2] == 1) return;
    for (uint32_t& p : image.pixels) {
        auto ch = [&](int shift, double k) {
            return static_cast<uint32_t>(((p >> shift) & 0xff) * k + 0.5) << shift;
        };
        p = (p & 0xff000000u) | ch(16, tint[0]) | ch(8, tint[1]) | ch(0, tint[2]);
    }
}

}  // namespace

Image ContactSheet(const std::vector<std::string>& names, const SheetOptions& options) {
    // An empty list still gives one column, which keeps the division below valid; 23 names in 10
    // columns give (23 + 9) / 10 = 3 rows.
    int columns = std::max(1, std::min<int>(options.columns, static_cast<int>(names.size())));
    int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    int cw = options.cellWidth, ch = options.cellHeight;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cw, std::max(1, rows) * ch);
    cairo_t* cr = cairo_create(sheet);
    // A mid-grey checker shows both dark art and soft transparent edges.
    for (int y = 0; y < rows * ch; y += 16)
        for (int x = 0; x < columns * cw; x += 16) {
            bool odd = ((x + y) / 16) % 2;
            cairo_set_source_rgb(cr, odd ? 0.22 : 0.27, odd ? 0.24 : 0.29, odd ? 0.3 : 0.35);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    for (std::size_t i = 0; i < names.size(); ++i) {
        int cx = static_cast<int>(i) % columns * cw, cy = static_cast<int>(i) / columns * ch;
        Image sprite = DrawSprite(names[i]);
        if (sprite.width > 0) {
            Tint(sprite, options.tint);
            cairo_surface_t* s = Wrap(sprite);
            // The smaller ratio keeps the proportions and fits both ways: a 440 by 440 sprite in a
            // 220 by 250 cell gets min(212 / 440, 220 / 440), about 0.48.
            double k = std::min(static_cast<double>(cw - 8) / sprite.width,
                                static_cast<double>(ch - 30) / sprite.height);
            cairo_save(cr);
            cairo_translate(cr, cx + (cw - sprite.width * k) / 2, cy + 4);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
        paint::TextPath(cr, names[i], cx + cw / 2.0, cy + ch - 12, 13, cw - 10);
        // A name that yielded no sprite keeps its cell, and its label turns pink.
        cairo_set_source_rgb(cr, sprite.width > 0 ? 0.9 : 1.0, sprite.width > 0 ? 0.92 : 0.3, 0.95);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // The pixels must be copied out before the surface is destroyed.
    Image out = Unwrap(sheet);
    cairo_surface_destroy(sheet);
    return out;
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    cairo_surface_t* s = Wrap(image);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace nebrix::content
