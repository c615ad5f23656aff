/*
 * Works out what to repaint by comparing this frame's draw commands with the previous frame's.
 * Diff walks both lists, clips the bounds of differing commands to the canvas and merges those
 * that overlap. It then keeps the new frame as the baseline, so it must be called once for each
 * frame that is really drawn, in order.
 */
#include "platform/sdl/FrameDamage.h"

#include <algorithm>

namespace nebrix::platform::sdl {

PixelRect PixelRect::Union(const PixelRect& o) const {
    // Without these checks an empty rectangle at 0,0 would stretch the union to the origin;
    // bounding boxes are built up from such an empty start.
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
    // A grown rectangle may overlap ones already passed over, so the search restarts after each
    // merge. On exit the list again holds no two that touch; sharing just an edge does not count.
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
        auto same = [](const DrawnItem& a, const DrawnItem& b) {
            return a.digest == b.digest && a.bounds == b.bounds;
        };
        auto damage = [&](const DrawnItem& d) { AddMerged(out, d.bounds.Intersect(canvas)); };
        // Walks both lists in order; a command shown or hidden since (a twinkle starting or
        // ending) is found by looking a few commands ahead, so only it is damaged and not every
        // command after it.
        constexpr size_t kLookAhead = 8;
        size_t i = 0, j = 0;
        while (i < frame.size() && j < last_.size()) {
            if (same(frame[i], last_[j])) {
                ++i;
                ++j;
                continue;
            }
            // The nearest match wins, with removal tried before insertion at equal distance. With
            // last A B C and frame A X B C, X meets B, k = 1 finds B one further on in the frame,
            // and only X is damaged.
            size_t removed = 0, inserted = 0;
            for (size_t k = 1; k <= kLookAhead && !removed && !inserted; ++k) {
                if (j + k < last_.size() && same(frame[i], last_[j + k]))
                    removed = k;
                else if (i + k < frame.size() && same(frame[i + k], last_[j]))
                    inserted = k;
            }
            if (removed) {
                for (size_t k = 0; k < removed; ++k) damage(last_[j + k]);
                j += removed;
            } else if (inserted) {
                for (size_t k = 0; k < inserted; ++k) damage(frame[i + k]);
                i += inserted;
            } else {
                damage(frame[i++]);
                damage(last_[j++]);
            }
        }
        for (; i < frame.size(); ++i) damage(frame[i]);
        for (; j < last_.size(); ++j) damage(last_[j]);
        // With seven separate rectangles, for example, the answer becomes their single bounding
        // box.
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
