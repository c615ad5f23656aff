// The software renderer's partial repaint: only the rectangles whose commands changed are
// cleared and drawn again; the rest of the window surface keeps the last frame.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nebrix::platform::sdl {
namespace {

// Filtering and rounding reach a little beyond a quad's exact edge.
constexpr int kBleedPx = 2;

// Folds bytes into a 64-bit FNV-1a hash, used to tell whether a command equals last frame's. The
// result depends on the order in which the fields are fed.
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ULL;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 0x100000001b3ULL;
        }
    }
    // Hashes the object's raw bytes, so T should be a plain value without padding: equal values
    // with different bytes would give different digests and cost a needless repaint.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The length goes in first, so the end of the text cannot run into the bytes of the field
    // after it.
    void Text(std::string_view s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};

// Hashes the colours the effect gives rather than its address, so an effect changed in place still
// changes the digest. Without an effect nothing is added.
void Effect(Hasher& h, const MeshEffect* effect, Vec2 size, Color base) {
    if (!effect) return;
    for (const UIVertex& v : SampleEffect(*effect, size, base)) h.Value(v.color);
}

// The leading 1 keeps images apart from texts, which start with 2. A field that alters the pixels
// has to be hashed here, or a change to it would leave the old picture on screen.
uint64_t DigestOf(const DrawImageCommand& c) {
    Hasher h;
    h.Value(1);
    h.Text(c.sprite);
    h.Value(c.transform);
    h.Value(c.size);
    h.Value(c.color);
    h.Value(c.fillAmount);
    h.Value(c.fillMethod);
    h.Value(c.preserveAspect);
    h.Value(c.textureOffset);
    Effect(h, c.effect, c.size, c.color);
    h.Value(c.clip);
    return h.h;
}

uint64_t DigestOf(const DrawTextCommand& c) {
    Hasher h;
    h.Value(2);
    h.Text(c.text);
    h.Value(c.transform);
    h.Value(c.size);
    h.Value(c.color);
    h.Value(c.outline);
    h.Value(c.fontSize);
    h.Value(c.align);
    h.Value(c.bold);
    h.Value(c.outlineWidth);
    h.Value(c.shadow);
    h.Value(c.shadowOffset);
    Effect(h, c.effect, c.size, c.color);
    h.Value(c.clip);
    return h.h;
}

}  // namespace

PixelRect SdlRenderer::CanvasRect() const {
    return {static_cast<int>(std::lround(box_.left)), static_cast<int>(std::lround(box_.top)),
            static_cast<int>(std::lround(box_.CanvasPixelWidth())),
            static_cast<int>(std::lround(box_.CanvasPixelHeight()))};
}

// Transforms all four corners, since a rotated or mirrored quad can have its extremes at any of
// them. Edges are rounded outwards and then widened: a span from 10.3 to 20.6 pixels becomes 8 to
// 23, a width of 15.
PixelRect SdlRenderer::Bounds(const Affine2& t, float x0, float y0, float x1, float y1) const {
    const Vec2 corners[4] = {t.Apply(x0, y0), t.Apply(x1, y0), t.Apply(x1, y1), t.Apply(x0, y1)};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : corners) {
        Vec2 p = box_.ToPixels(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Far off-screen or degenerate values must not overflow the integer rectangle.
    auto clampPx = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
    int ix0 = static_cast<int>(std::floor(clampPx(minX))) - kBleedPx,
        iy0 = static_cast<int>(std::floor(clampPx(minY))) - kBleedPx,
        ix1 = static_cast<int>(std::ceil(clampPx(maxX))) + kBleedPx,
        iy1 = static_cast<int>(std::ceil(clampPx(maxY))) + kBleedPx;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

PixelRect SdlRenderer::ClipPixels(const ClipRect& clip) const {
    // No clip becomes a rectangle from -536870912 to 536870912 on both axes. Its ends fit an int
    // and lie far beyond the clamped bounds, so intersecting with it changes nothing.
    if (!clip.Bounded()) return {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
    auto clampPx = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
    // The top pixel edge comes from y1 and the bottom one from y0. Edges are rounded rather than
    // sizes, so two clips that share an edge meet without a gap: 10.4 to 20.6 becomes 10 to 21.
    const Vec2 a = box_.ToPixels({clip.x0, clip.y1}), b = box_.ToPixels({clip.x1, clip.y0});
    const int x0 = static_cast<int>(std::lround(clampPx(a.x))),
              y0 = static_cast<int>(std::lround(clampPx(a.y))),
              x1 = static_cast<int>(std::lround(clampPx(b.x))),
              y1 = static_cast<int>(std::lround(clampPx(b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

template <class Command>
void SdlRenderer::DrawClipped(const Command& cmd) {
    if (!cmd.clip.Bounded()) return DrawNow(cmd);
    const PixelRect frame{clip_[0], clip_[1], clip_[2], clip_[3]};
    const PixelRect inside = frame.Intersect(ClipPixels(cmd.clip));
    if (inside.Empty()) return;
    SDL_Renderer* r = window_.renderer();
    SDL_Rect rect{inside.x, inside.y, inside.w, inside.h};
    SDL_RenderSetClipRect(r, &rect);
    DrawNow(cmd);
    // Puts back the clip that SetClip recorded, so the next command is not cut to this one's.
    SDL_Rect back{frame.x, frame.y, frame.w, frame.h};
    SDL_RenderSetClipRect(r, &back);
}

template void SdlRenderer::DrawClipped(const DrawImageCommand&);
template void SdlRenderer::DrawClipped(const DrawTextCommand&);

// Keeps clip_ and SDL's clip in step: DrawClipped intersects with clip_ and restores from it.
void SdlRenderer::SetClip(const PixelRect& r) {
    clip_[0] = r.x;
    clip_[1] = r.y;
    clip_[2] = r.w;
    clip_[3] = r.h;
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(window_.renderer(), &rect);
}

void SdlRenderer::RepaintDamage() {
    SDL_Renderer* r = window_.renderer();
    PixelRect canvas = CanvasRect();
    std::vector<DrawnItem> items;
    items.reserve(recorded_.size());
    // A command drawn as it was last frame covers what it covered then: its bounds are reused
    // (placing a text to measure it is the dear part), unless the canvas moved.
    const bool sameCanvas = canvas == boundsCanvas_;
    for (size_t i = 0; i < recorded_.size(); ++i) {
        const Recorded& rec = recorded_[i];
        uint64_t digest = rec.isText ? DigestOf(rec.text) : DigestOf(rec.image);
        // Commands are matched by position, so one inserted early shifts the rest and they are
        // measured again. The reused bounds are already cut to the clip, which the digest covers.
        if (sameCanvas && i < lastItems_.size() && lastItems_[i].digest == digest) {
            items.push_back(lastItems_[i]);
        } else if (rec.isText) {
            items.push_back({digest, Bounds(rec.text).Intersect(ClipPixels(rec.text.clip))});
        } else {
            const DrawImageCommand& c = rec.image;
            PixelRect at =
                Bounds(c.transform, -c.size.x / 2, -c.size.y / 2, c.size.x / 2, c.size.y / 2);
            items.push_back({digest, at.Intersect(ClipPixels(c.clip))});
        }
    }
    lastItems_ = items;
    boundsCanvas_ = canvas;
    bool whole = false;
    repainted_ = damage_.Diff(items, canvas);
    repaintedWhole_ = false;
    if (repainted_.size() == 1 && repainted_[0] == canvas) {
        // The bars too: the drawable may be new (a resize) and hold anything.
        whole = true;
        repaintedWhole_ = true;
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    // Commands are replayed in recorded order within each area, so overlapping ones layer as in a
    // full repaint.
    for (const PixelRect& area : repainted_) {
        SetClip(area);
        // Translucent commands blend with what lies beneath, so last frame's pixels must go first;
        // a whole repaint has already been cleared.
        if (!whole) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_Rect fill{area.x, area.y, area.w, area.h};
            SDL_RenderFillRect(r, &fill);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < recorded_.size(); ++i) {
            // items[i] belongs to recorded_[i], because the loop above adds exactly one item per
            // command.
            if (!items[i].bounds.Touches(area)) continue;
            if (recorded_[i].isText)
                DrawClipped(recorded_[i].text);
            else
                DrawClipped(recorded_[i].image);
        }
    }
    recorded_.clear();
}

}  // namespace nebrix::platform::sdl
