// FrameDamage: which parts of the drawable a frame must repaint, from what each draw command of
// this frame and the last one covered.
//
// Contract:
// - Each command comes as a digest of everything it draws with and the pixel rectangle it may
//   touch. Commands are compared in order: where one differs, both its old and new rectangles are
//   damaged. A command inserted or removed (found within a few commands' look-ahead) damages
//   only its own rectangle; a longer run of new commands damages every later pair, which stays
//   correct, only larger.
// - Diff answers the rectangles to repaint, each clipped to the canvas, at most kMaxRects (more
//   are merged into their bounding box); none when the frames are alike. After Invalidate (or
//   on the first frame, or a new canvas) it answers the whole canvas.
// - Repainting a rectangle means clearing it and drawing every command that touches it, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nebrix::platform::sdl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Touches(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersect(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawnItem {
    uint64_t digest = 0;
    PixelRect bounds;
};

class FrameDamage {
public:
    static constexpr size_t kMaxRects = 6;

    std::vector<PixelRect> Diff(std::vector<DrawnItem> frame, PixelRect canvas);
    void Invalidate() { whole_ = true; }

private:
    std::vector<DrawnItem> last_;
    PixelRect canvas_;
    bool whole_ = true;
};

}  // namespace nebrix::platform::sdl
