#include "platform/sdl/FrameDamage.h"

#include <algorithm>

namespace nebrix::platform::sdl {

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Adds `r`, merging it with any rectangle it touches until none touch.
void AddMerged(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.Empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].Touches(r)) {
                r = r.Union(rects[i]);
                rects.erase(rects.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
}

}  // namespace

std::vector<PixelRect> FrameDamage::Diff(std::vector<DrawnItem> frame, PixelRect canvas) {
    std::vector<PixelRect> out;
    if (whole_ || !(canvas == canvas_)) {
        out.push_back(canvas);
    } else {
        size_t n = std::max(frame.size(), last_.size());
        for (size_t i = 0; i < n; ++i) {
            const DrawnItem* now = i < frame.size() ? &frame[i] : nullptr;
            const DrawnItem* was = i < last_.size() ? &last_[i] : nullptr;
            if (now && was && now->digest == was->digest && now->bounds == was->bounds) continue;
            if (now) AddMerged(out, now->bounds.Intersect(canvas));
            if (was) AddMerged(out, was->bounds.Intersect(canvas));
        }
        if (out.size() > kMaxRects) {
            PixelRect all;
            for (const PixelRect& r : out) all = all.Union(r);
            out.assign(1, all);
        }
    }
    whole_ = false;
    canvas_ = canvas;
    last_ = std::move(frame);
    return out;
}

}  // namespace nebrix::platform::sdl
