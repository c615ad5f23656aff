// SdlRenderer: draws the engine's image and text commands into the Window, the 1920 x 1080
// canvas letterboxed onto the drawable (black bars).
//
// Contract:
// - Frame thread only; the Window must outlive it. BeginFrame clears to black, EndFrame presents.
// - Sprite textures are made on first use (or by PrepareSteps) and cached by name. An unknown
//   sprite name is skipped with one warning; an Image with no sprite and a visible colour is
//   drawn as a solid quad.
// - Software renderer with a source that gives a sprite again cheaply (SpriteSource::reloadable):
//   a sprite no frame has listed for kIdleMs lets go of its textures, and one shown only through
//   smaller copies lets go of its full size (at once when it was never drawn at that size);
//   either is fetched again when a frame needs it (the same pixels, so the same picture). A sprite
//   fetched again at full size keeps it from then on, so nothing is fetched over and over. Other
//   renderers keep every texture for their life.
// - CaptureNextFrame() makes the next EndFrame read the frame back before presenting it;
//   TakeCapture() hands it out once. On a surface window (Window::OpenSurface) the last frame
//   stays readable after it was presented: ReadLastFrame() gives it, nothing before a frame.
// - SavePng writes next to the target first and renames, so a failed write leaves no half file.
#pragma once

#include "platform/Renderer.h"
#include "platform/Result.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/ImageMesh.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpriteSource.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;
struct SDL_Color;

namespace nebrix::platform::sdl {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, rows packed
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

class SdlRenderer : public Renderer {
public:
    SdlRenderer(Window& window, SpriteSource sprites);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame() override;
    void Draw(const DrawImageCommand& cmd) override;
    void Draw(const DrawTextCommand& cmd) override;
    void EndFrame() override;

    // Uploads every sprite of the source, `perStep` sprites a step.
    std::vector<std::function<void()>> PrepareSteps(size_t perStep = 6);

    // The next frame repaints the whole drawable (the window was exposed or resized).
    void Invalidate() { damage_.Invalidate(); }
    // The pixel rectangles the last frame repainted (software renderer; the accelerated one
    // repaints everything each frame).
    const std::vector<PixelRect>& lastRepaint() const { return repainted_; }

    void CaptureNextFrame() { capture_ = true; }
    std::optional<Frame> TakeCapture();
    std::optional<Frame> ReadLastFrame();
    uint64_t framesDrawn() const { return framesDrawn_; }
    static Status SavePng(const Frame& frame, const std::string& path);
    static Result<Frame> LoadPng(const std::string& path);

    size_t SpriteTextureCount() const;
    // Bytes of the sprite textures held now (full sizes and smaller copies).
    size_t SpriteTextureBytes() const;
    // Milliseconds since some start; SDL's ticks unless a test sets its own clock.
    void SetClock(std::function<uint64_t()> nowMs) { nowMs_ = std::move(nowMs); }
    static constexpr uint64_t kIdleMs = 1000;
    const Letterbox& letterbox() const { return box_; }

private:
    struct Variant {
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;
    };
    struct Sprite {
        SDL_Texture* texture = nullptr;  // null when unknown or let go of (`known` tells)
        int width = 0, height = 0;
        bool known = false;
        bool kept = false;       // fetched again at full size: held from then on
        bool drawnFull = false;  // at its full size since it was uploaded
        uint64_t listedMs = 0, fullDrawnMs = 0;
        std::vector<Variant> variants;  // software renderer: copies at the sizes it is shown at
    };
    Sprite* GetSprite(std::string_view name);
    SDL_Texture* SizedFor(Sprite& sprite, int width, int height);
    // The sprite at full size, fetched again when it was let go of; null when that fails.
    // `toDraw`: drawn at that size (not only copied from).
    SDL_Texture* FullTexture(std::string_view name, Sprite& sprite, bool toDraw);
    // The copy at the shown size when there is one, else what SizedFor gives.
    SDL_Texture* Shown(std::string_view name, Sprite& sprite, int width, int height);
    SDL_Texture* Upload(std::string_view name, Sprite& sprite);
    void StampFrame();
    void LetGoOfUnused();
    bool MayLetGo() const { return software_ && sprites_.reloadable; }
    std::optional<Frame> ReadPixels();
    void DrawNow(const DrawImageCommand& cmd);
    void DrawNow(const DrawTextCommand& cmd);
    // Draws within the command's clip as well as the frame's (the canvas or a damaged area).
    template <class Command>
    void DrawClipped(const Command& cmd);
    PixelRect ClipPixels(const ClipRect& clip) const;
    PixelRect CanvasRect() const;
    PixelRect Bounds(const Affine2& transform, float x0, float y0, float x1, float y1) const;
    struct TextPlacement {
        float world = 1, q = 1, px = 1;  // world scale, raster scale, texture pixels per unit
        int wrap = 0, outlinePx = 0;
        TextRequest req;
        TextTexture fill;
        float tw = 0, th = 0, x0 = 0;  // the fill's size and left edge in local units
    };
    std::optional<TextPlacement> PlaceText(const DrawTextCommand& cmd);
    PixelRect Bounds(const DrawTextCommand& cmd);
    void SetClip(const PixelRect& r);
    void RepaintDamage();
    struct Tint {
        Color color;
        const MeshEffect* effect = nullptr;  // per-vertex colours in place of `color`
        float groupAlpha = 1;
    };
    void DrawMesh(SDL_Texture* texture, const Mesh& mesh, const Affine2& transform, Tint tint,
                  bool premultiplied, bool snap = false);
    bool DrawQuadAsCopy(SDL_Texture* texture, const Mesh& mesh, const Affine2& transform,
                        SDL_Color color, bool snap);

    Window& window_;
    SpriteSource sprites_;
    TextCache text_;
    Letterbox box_;
    std::string lookup_;
    int clip_[4] = {0, 0, 0, 0};  // the canvas in pixels: x, y, w, h  // reused for name lookups,
                                  // so a frame makes no strings
    bool premultipliedBlend_ = true;  // false where the renderer lacks custom blend modes
    bool software_ = false;
    bool capture_ = false;
    uint64_t framesDrawn_ = 0;
    std::optional<Frame> captured_;
    std::unordered_map<std::string, Sprite> cache_;
    std::function<uint64_t()> nowMs_;
    uint64_t frameMs_ = 0;  // the clock at this frame's start
    // The software renderer keeps the last frame in the window surface and repaints only what
    // changed: the frame's commands are held until EndFrame (their strings live until then).
    struct Recorded {
        bool isText = false;
        DrawImageCommand image;
        DrawTextCommand text;
    };
    bool retained_ = false;
    std::vector<Recorded> recorded_;
    FrameDamage damage_;
    std::vector<PixelRect> repainted_;
    bool repaintedWhole_ = true;
    std::vector<DrawnItem> lastItems_;  // last frame's commands, to reuse their bounds
    PixelRect boundsCanvas_;            // the last frame repainted the whole drawable (bars too)
};

}  // namespace nebrix::platform::sdl
