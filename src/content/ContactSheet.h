#pragma once

#include <string>
#include <vector>

#include "content/SpriteArt.h"

// A grid of sprites on a dark checker, each labelled with its name: the quick way to look at the
// whole library, or at a few sprites side by side, as one picture.
namespace nebrix::content {

struct SheetOptions {
    int cellWidth = 220;   // pixels per cell; each sprite is fitted inside
    int cellHeight = 250;  // the label sits in the bottom 22 pixels
    int columns = 10;
    // Multiplies every sprite's colour by this (0..1 each), the way the table tints a card face.
    double tint[3] = {1, 1, 1};
};

Image ContactSheet(const std::vector<std::string>& names, const SheetOptions& options = {});
// Writes a premultiplied ARGB image as PNG; false when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace nebrix::content
