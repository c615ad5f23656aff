/*
 * Draws image and text commands through an SDL renderer, with box_ turning canvas units into
 * pixels. A frame is BeginFrame, the Draw calls, then EndFrame. With retained_ set, as on the
 * software renderer, Draw records commands and the painting waits for EndFrame; otherwise commands
 * are drawn as they come. Images pass through the sprite cache and text through text_, and both
 * end in DrawMesh, which copies rectangles on the software renderer where it can and draws
 * triangles elsewhere. premultipliedBlend_, probed once, settles how sprite pixels are stored and
 * tinted.
 */
#include "platform/sdl/SdlRenderer.h"

#include "platform/Debug.h"
#include "platform/Pictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nebrix::platform::sdl {
namespace {

// Below this a label stops being readable, whatever the window size.
constexpr int kMinTextPixels = 12;

// Gives source + destination * (1 - source alpha), for colour and alpha alike. Half-transparent
// red stored as 128 over a red of 100 gives 128 + 50 = 178.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Clamps before rounding, since an effect or a tween may leave 0..1: 0.5 gives 128 and 1.2 gives
// 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Renderers without custom blend modes get straight alpha instead.
void Unpremultiply(std::vector<uint32_t>& px) {
    for (uint32_t& p : px) {
        uint32_t a = p >> 24;
        // Alpha 0 would divide by zero, and at 255 both forms are the same.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // holds a channel larger than its alpha within a byte.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
}

// Text is rasterised at the object's scale rounded to quarters, so a scale tween reuses a few
// textures instead of making one per frame.
float RasterScale(float worldScale) {
    // A scale of 1.1 gives 1.0 and 1.13 gives 1.25. The floor of 0.25 keeps tiny scales from
    // rounding to zero, which would leave PlaceText dividing by zero.
    return std::max(0.25f, std::round(worldScale * 4) / 4);
}

}  // namespace

SdlRenderer::SdlRenderer(Window& window, SpriteSource sprites)
    : window_(window),
      sprites_(std::move(sprites)),
      text_(window.renderer(), TextCache::DefaultFontDirs()) {
    box_ = window_.CurrentLetterbox();
    // Probe once: the software renderer refuses custom blend modes.
    SDL_Texture* probe = SDL_CreateTexture(window_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, 1, 1);
    // Stays false when the probe texture can't be made, which falls back to straight alpha.
    premultipliedBlend_ = probe && SDL_SetTextureBlendMode(probe, PremultipliedBlend()) == 0;
    if (probe) SDL_DestroyTexture(probe);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(window_.renderer(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    retained_ = software_;
}

// The textures belong to the window's renderer, which must still exist at this point.
SdlRenderer::~SdlRenderer() {
    for (auto& [name, s] : cache_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        for (auto& v : s.variants) SDL_DestroyTexture(v.texture);
    }
}

SdlRenderer::Sprite* SdlRenderer::GetSprite(std::string_view name) {
    // lookup_ is a reused buffer, so a cache hit normally needs no new string.
    lookup_.assign(name);
    auto it = cache_.find(lookup_);
    if (it != cache_.end()) return &it->second;
    Sprite& s = cache_.emplace(std::string(name), Sprite{}).first->second;
    s.listedMs = frameMs_;
    // A failed upload leaves the entry in the cache with known false. Later lookups return it as
    // it is, so the warning isn't repeated each frame.
    if (Upload(name, s)) s.known = true;
    return &s;
}

// Fills s from a fetched picture if there is one, else from the sprite source. s.texture is
// overwritten, so the caller must have let go of a texture it still holds. Null means that nothing
// could be uploaded.
SDL_Texture* SdlRenderer::Upload(std::string_view name, Sprite& s) {
    SpriteBitmap bmp;
    // Pictures fetched at run time (players' avatars) are sprites too.
    if (auto picture = Pictures::Find(name))
        bmp = SpriteBitmap{picture->width, picture->height, picture->argb};
    else if (sprites_.draw)
        bmp = sprites_.draw(name);
    // Also refuses a bitmap with fewer pixels than its size claims, because SDL_UpdateTexture
    // would read past the end of the buffer.
    if (bmp.width <= 0 || bmp.height <= 0 ||
        bmp.argb.size() < static_cast<size_t>(bmp.width) * bmp.height) {
        Debug::LogWarning("Sprite '" + std::string(name) + "' is not in the content library");
        return nullptr;
    }
    if (!premultipliedBlend_) Unpremultiply(bmp.argb);
    s.texture = SDL_CreateTexture(window_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STATIC, bmp.width, bmp.height);
    if (!s.texture) {
        Debug::LogWarning("Sprite '" + std::string(name) +
                          "' couldn't be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(s.texture, nullptr, bmp.argb.data(), bmp.width * 4);
    SDL_SetTextureBlendMode(s.texture,
                            premultipliedBlend_ ? PremultipliedBlend() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
    if (bmp.width != s.width || bmp.height != s.height) {
        // Another picture under the name since: the smaller copies were of the old one.
        for (const Variant& v : s.variants) SDL_DestroyTexture(v.texture);
        s.variants.clear();
    }
    s.width = bmp.width;
    s.height = bmp.height;
    return s.texture;
}

// Splits the loading of sprites into steps that the caller can spread out: 10 names at 4 a step
// give steps of 4, 4 and 2. Each step holds its own copy of the names but a plain pointer to this
// renderer, which must outlive it.
std::vector<std::function<void()>> SdlRenderer::PrepareSteps(size_t perStep) {
    std::vector<std::function<void()>> steps;
    if (!sprites_.names) return steps;
    std::vector<std::string> names = sprites_.names();
    // A step of 0 would keep the loop below from advancing.
    perStep = std::max<size_t>(perStep, 1);
    for (size_t i = 0; i < names.size(); i += perStep) {
        std::vector<std::string> chunk(
            names.begin() + static_cast<long>(i),
            names.begin() + static_cast<long>(std::min(names.size(), i + perStep)));
        steps.push_back([this, chunk] {
            for (const auto& n : chunk) GetSprite(n);
        });
    }
    return steps;
}

void SdlRenderer::BeginFrame() {
    SDL_Renderer* r = window_.renderer();
    box_ = window_.CurrentLetterbox();
    // Nothing is painted yet: the commands recorded from here on are dealt with in EndFrame.
    if (retained_) {
        recorded_.clear();
        return;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Drawing is held to the canvas so that nothing spills into the bars. On a 1280 x 1024
    // drawable the scale is 2/3 and the canvas 1280 x 720, starting 152 pixels down.
    SDL_Rect canvas{static_cast<int>(std::lround(box_.left)),
                    static_cast<int>(std::lround(box_.top)),
                    static_cast<int>(std::lround(box_.CanvasPixelWidth())),
                    static_cast<int>(std::lround(box_.CanvasPixelHeight()))};
    // Remembered as the clip that SizedFor falls back to.
    clip_[0] = canvas.x;
    clip_[1] = canvas.y;
    clip_[2] = canvas.w;
    clip_[3] = canvas.h;
    SDL_RenderSetClipRect(r, &canvas);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// Returns a copy of the sprite filtered to the given pixel size, made on first use and kept with
// the sprite. Whenever a copy isn't worthwhile or can't be made, the full texture comes back, so
// the caller can draw either in the same way.
SDL_Texture* SdlRenderer::SizedFor(Sprite& sprite, int width, int height) {
    constexpr size_t kMaxVariants = 4;
    // Only a real reduction pays for a copy; near the sprite's own size it is drawn as it is.
    if (width <= 0 || height <= 0 || width * 10 > sprite.width * 9 ||
        height * 10 > sprite.height * 9)
        return sprite.texture;
    for (const Variant& v : sprite.variants)
        if (v.width == width && v.height == height) return v.texture;
    // Past four sizes the full texture is scaled at each draw instead, which bounds the memory one
    // sprite can take.
    if (sprite.variants.size() >= kMaxVariants) return sprite.texture;
    SDL_Renderer* r = window_.renderer();
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return sprite.texture;
    // Called mid-command: the command's own clip comes back afterwards.
    SDL_Rect was{clip_[0], clip_[1], clip_[2], clip_[3]};
    if (SDL_RenderIsClipEnabled(r)) SDL_RenderGetClipRect(r, &was);
    // Filtered once here instead of in every frame's blit.
    SDL_SetRenderTarget(r, t);
    // Without blending, the pixels replace the new target's undefined contents, alpha included.
    // The colour and alpha mods are reset because the last draw's tint would otherwise be baked
    // into the copy.
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, 255);
    SDL_RenderCopy(r, sprite.texture, nullptr, nullptr);
    // Plain blending fits the straight alpha that Upload stores when custom blend modes are
    // refused.
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, &was);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    sprite.variants.push_back({width, height, t});
    return t;
}

// Draws a four-vertex mesh as one rectangle copy or fill. True means done, false that the caller
// must draw triangles. The corners must run top left, top right, bottom right, bottom left, as the
// edges and texture corners are read from fixed vertices.
bool SdlRenderer::DrawQuadAsCopy(SDL_Texture* texture, const Mesh& mesh, const Affine2& transform,
                                 SDL_Color c, bool snap) {
    const MeshVertex* v = mesh.vertices.data();
    Vec2 p0 = box_.ToPixels(transform.Apply(v[0].pos.x, v[0].pos.y)),
         p1 = box_.ToPixels(transform.Apply(v[1].pos.x, v[1].pos.y)),
         p2 = box_.ToPixels(transform.Apply(v[2].pos.x, v[2].pos.y)),
         p3 = box_.ToPixels(transform.Apply(v[3].pos.x, v[3].pos.y));
    Vec2 ex{p1.x - p0.x, p1.y - p0.y}, ey{p3.x - p0.x, p3.y - p0.y};
    float w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
    // Counts as done, so the caller doesn't go on to draw triangles for it.
    if (w < 0.5f || h < 0.5f) return true;  // nothing to see
    // Positive for an unmirrored quad, since pixel y runs down.
    float cross = ex.x * ey.y - ex.y * ey.x;
    // The dot product is w * h * cos of the corner angle, so the test is the same at any size: a
    // corner more than about 0.06 degrees off square is refused.
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * h) return false;  // sheared
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // One horizontal flip covers both kinds of mirroring. A quad mirrored top to bottom has its
    // top edge pointing right; negating that edge turns it by 180 degrees, and the flip and the
    // turn together give the vertical mirror.
    if (cross < 0) {
        flip = SDL_FLIP_HORIZONTAL;
        ex = {-ex.x, -ex.y};
    }
    double angle = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
    bool straight = std::fabs(angle) < 1e-3;
    int tw = 0, th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = v[0].uv.x, t0 = v[0].uv.y, u1 = v[2].uv.x, t1 = v[2].uv.y;
    bool whole = u0 == 0 && t0 == 0 && u1 == 1 && t1 == 1;
    // A 100 pixel texture due to cover 100.7 pixels is drawn at 100, which spares the scaling and
    // its blur.
    if (texture && whole && straight && std::fabs(w - tw) < 1.01f && std::fabs(h - th) < 1.01f) {
        // Within a pixel of the texture's own size: drawn unscaled, on whole pixels.
        w = static_cast<float>(tw);
        h = static_cast<float>(th);
        snap = true;
    }
    // Built around the midpoint of the diagonal, because SDL turns the rectangle about its centre
    // and the centre is the same at every angle.
    SDL_FRect dst{(p0.x + p2.x) / 2 - w / 2, (p0.y + p2.y) / 2 - h / 2, w, h};
    if (snap && straight) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    SDL_Renderer* r = window_.renderer();
    if (!texture) {
        // A fill can't be rotated, so a turned plain quad goes back to triangles.
        if (!straight) return false;
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }
    // A source rectangle can't run backwards or be empty.
    if (u1 <= u0 || t1 <= t0) return false;
    // Texture fractions become whole texels: 0.25 to 0.75 of a 64 texel width gives 16 and a width
    // of 32. A thin slice still gets one texel.
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
                 std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                 std::max(1, static_cast<int>(std::lround((t1 - t0) * th)))};
    // The mods stay with the texture between draws, so both are set each time, even for plain
    // white.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(r, texture, &src, &dst, straight ? 0.0 : angle, nullptr, flip);
    return true;
}

// Common end of image and text drawing. premultiplied has to match the texture's pixels, as it
// decides whether the tint's alpha is multiplied into its colour as well.
void SdlRenderer::DrawMesh(SDL_Texture* texture, const Mesh& mesh, const Affine2& transform,
                           Tint tint, bool premultiplied, bool snap) {
    if (mesh.vertices.empty()) return;
    auto toSdl = [premultiplied](Color col) {
        // White at alpha 0.5 becomes 128, 128, 128, 128 when premultiplied and 255, 255, 255, 128
        // otherwise.
        float k = premultiplied ? col.a : 1.f;
        return SDL_Color{Channel(col.r * k), Channel(col.g * k), Channel(col.b * k),
                         Channel(col.a)};
    };
    SDL_Color c = toSdl(tint.color);
    // SDL's software renderer fills triangles pixel by pixel but copies rectangles with its
    // blitters, several times faster; most of what the game draws is one quad.
    if (software_ && !tint.effect && mesh.vertices.size() == 4 &&
        DrawQuadAsCopy(texture, mesh, transform, c, snap))
        return;
    std::vector<SDL_Vertex> v;
    v.reserve(mesh.vertices.size());
    for (const MeshVertex& m : mesh.vertices) {
        Vec2 p = box_.ToPixels(transform.Apply(m.pos.x, m.pos.y));
        v.push_back(SDL_Vertex{{p.x, p.y}, c, {m.uv.x, m.uv.y}});
    }
    if (tint.effect) {
        // The effect sees the graphic's own colour; the fade above it multiplies in afterwards.
        Color base = tint.color;
        // The tint's alpha already holds the group's fade, so it is divided out here: 0.4 in a
        // group at 0.5 shows the effect 0.8, and the multiplication below brings it back to 0.4. A
        // group at 0 would divide by zero.
        base.a = tint.groupAlpha > 0 ? std::min(1.f, base.a / tint.groupAlpha) : 0.f;
        std::vector<UIVertex> ui;
        ui.reserve(mesh.vertices.size());
        for (const MeshVertex& m : mesh.vertices) ui.push_back({m.pos, base});
        tint.effect->ModifyMesh(ui);
        // Colours alone are taken back from the effect; positions it moves and vertices it adds
        // are ignored, so the mesh's indices stay valid.
        for (size_t i = 0; i < v.size() && i < ui.size(); ++i) {
            Color col = ui[i].color;
            col.a *= tint.groupAlpha;
            v[i].color = toSdl(col);
        }
    }
    // One offset, taken from the first vertex, moves the whole mesh, so its shape is kept: a
    // corner at 10.3 shifts everything by -0.3.
    if (snap) {
        // Whole-pixel placement keeps unscaled text crisp under nearest sampling.
        float dx = std::round(v[0].position.x) - v[0].position.x,
              dy = std::round(v[0].position.y) - v[0].position.y;
        for (auto& p : v) {
            p.position.x += dx;
            p.position.y += dy;
        }
    }
    SDL_RenderGeometry(window_.renderer(), texture, v.data(), static_cast<int>(v.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void SdlRenderer::DrawNow(const DrawImageCommand& cmd) {
    // With an effect the command goes on even at zero alpha, since the effect may set colours of
    // its own.
    if (cmd.color.a <= 0 && !cmd.effect) return;
    Tint tint{cmd.color, cmd.effect, cmd.groupAlpha};
    // No sprite means a plain coloured rectangle, with no aspect to preserve.
    if (cmd.sprite.empty()) {
        Mesh m = BuildImageMesh(cmd.size, {}, cmd.fillAmount, cmd.fillMethod, false);
        DrawMesh(nullptr, m, cmd.transform, tint, false);
        return;
    }
    Sprite* s = GetSprite(cmd.sprite);
    if (!s->known) return;
    std::string_view name = cmd.sprite;
    Mesh m = BuildImageMesh(cmd.size, {static_cast<float>(s->width), static_cast<float>(s->height)},
                            cmd.fillAmount, cmd.fillMethod, cmd.preserveAspect);
    SDL_Texture* texture = nullptr;
    // Just an uncut image qualifies: a partly filled one shows a part of the texture, while the
    // sized copies are made from the whole sprite.
    if (software_ && m.vertices.size() == 4 && m.vertices[0].uv.x == 0 && m.vertices[0].uv.y == 0 &&
        m.vertices[2].uv.x == 1 && m.vertices[2].uv.y == 1) {
        // The size the image has on screen at its own scale; its parents' scales come and go
        // with animations and must not make new copies.
        int w =
            static_cast<int>(std::lround((m.vertices[1].pos.x - m.vertices[0].pos.x) * box_.scale));
        int h =
            static_cast<int>(std::lround((m.vertices[0].pos.y - m.vertices[3].pos.y) * box_.scale));
        texture = Shown(name, *s, w, h);
    } else {
        texture = FullTexture(name, *s, true);
    }
    if (!texture) return;
    if (cmd.textureOffset.x != 0 || cmd.textureOffset.y != 0) {
        // SDL has no repeating textures: the wrapped sprite is drawn as up to four pieces, each a
        // plain quad (so the software renderer still copies them as rectangles).
        for (const Mesh& piece : WrappedPieces(m, cmd.textureOffset))
            DrawMesh(texture, piece, cmd.transform, tint, premultipliedBlend_);
        return;
    }
    DrawMesh(texture, m, cmd.transform, tint, premultipliedBlend_);
}

// Works out size, wrapping and position for both Bounds and DrawNow, so the measured area and the
// drawn text agree. Nothing comes back when there is nothing to show. For font size 40, a box
// scale of 0.5 and an object scale of 1.5, rest is 20, q 1.5, px 0.75 and the pixel size 30, if
// fitting leaves the size alone.
std::optional<SdlRenderer::TextPlacement> SdlRenderer::PlaceText(const DrawTextCommand& cmd) {
    if (cmd.text.empty() ||
        (cmd.color.a <= 0 && cmd.outline.a <= 0 && cmd.shadow.a <= 0 && !cmd.effect))
        return std::nullopt;
    TextPlacement p;
    p.world = cmd.transform.ScaleY();
    if (p.world <= 1e-4f) return std::nullopt;
    p.q = RasterScale(p.world);
    p.px = box_.scale * p.q;  // texture pixels per local unit
    // The size is settled at rest (without the object's own scale), so a scale tween keeps it:
    // shrunk to fit its box, then held to a readable least size in small windows.
    int rest = static_cast<int>(std::lround(cmd.fontSize * box_.scale));
    if (rest < 1) return std::nullopt;
    rest = text_.FitPixelSize(cmd.text, rest, cmd.bold,
                              static_cast<int>(std::floor(cmd.size.x * box_.scale)),
                              static_cast<int>(std::floor(cmd.size.y * box_.scale)));
    // Comes after the fitting, so in a small window legibility wins and the text may outgrow its
    // box.
    rest = std::max(rest, kMinTextPixels);
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(rest) * p.q));
    if (pixelSize < 1) return std::nullopt;
    p.wrap = cmd.size.x > 0 ? static_cast<int>(std::floor(cmd.size.x * p.px)) : 0;
    // A visible outline is at least one pixel wide, however small the window.
    p.outlinePx =
        cmd.outline.a > 0
            ? std::max(1, static_cast<int>(std::lround(std::max(0.f, cmd.outlineWidth) * p.px)))
            : 0;
    p.req = TextRequest{cmd.text, pixelSize, cmd.bold, 0, p.wrap, cmd.align};
    const TextTexture* got = text_.Get(p.req);
    if (!got) return std::nullopt;
    p.fill = *got;
    // Dividing by px turns texture pixels back into local units: 60 pixels at 0.75 are 80 units.
    p.tw = p.fill.width / p.px;
    p.th = p.fill.height / p.px;
    // For a box 200 wide and text 80 wide, the left edge is -100, 20 or -40 for left, right and
    // centre.
    p.x0 = cmd.align == TextAlign::Left    ? -cmd.size.x / 2
           : cmd.align == TextAlign::Right ? cmd.size.x / 2 - p.tw
                                           : -p.tw / 2;
    return p;
}

// Builds the text's box in local units, y up, from the fill, the outline and the shadow, then
// turns it into pixels. It must cover all that DrawNow paints, so a change to the placement there
// belongs here too.
PixelRect SdlRenderer::Bounds(const DrawTextCommand& cmd) {
    std::optional<TextPlacement> p = PlaceText(cmd);
    if (!p) return {};
    float grow = static_cast<float>(p->outlinePx) / p->px;
    float x1 = p->x0 + p->tw + grow, y0 = -p->th / 2 - grow;
    if (p->outlinePx > 0) {
        // Placed as DrawNow places it: from the fill's top left corner, grown.
        TextRequest outline = p->req;
        outline.outlinePx = p->outlinePx;
        outline.wrapPx = p->wrap > 0 ? p->wrap + 2 * p->outlinePx : 0;
        // The outline's texture is measured as well, because its real size can exceed the fill
        // plus the margin.
        if (const TextTexture* o = text_.Get(outline)) {
            x1 = std::max(x1, p->x0 - grow + o->width / p->px);
            y0 = std::min(y0, p->th / 2 + grow - o->height / p->px);
        }
    }
    float x0 = p->x0 - grow, y1 = p->th / 2 + grow;
    // The shadow widens the box just on the side it falls: an x offset of 4 moves the right edge
    // by 4 and leaves the left one.
    if (cmd.shadow.a > 0) {
        x0 += std::min(0.f, cmd.shadowOffset.x);
        x1 += std::max(0.f, cmd.shadowOffset.x);
        y0 += std::min(0.f, cmd.shadowOffset.y);
        y1 += std::max(0.f, cmd.shadowOffset.y);
    }
    return Bounds(cmd.transform, x0, y0, x1, y1);
}

// Paints from back to front: shadow, outline, fill.
void SdlRenderer::DrawNow(const DrawTextCommand& cmd) {
    std::optional<TextPlacement> placed = PlaceText(cmd);
    if (!placed) return;
    float world = placed->world, q = placed->q, px = placed->px, tw = placed->tw, th = placed->th,
          x0 = placed->x0;
    int wrap = placed->wrap, outlinePx = placed->outlinePx;
    TextRequest req = placed->req;
    TextTexture fill = placed->fill;
    // True when the text is upright, unmirrored and shown at the very scale it was rasterised for,
    // so one texel covers one pixel. At a scale of 1.1 the raster is made for 1.0, and linear
    // filtering has to bridge the rest.
    bool axisAligned = std::fabs(cmd.transform.b) < 1e-5f && std::fabs(cmd.transform.c) < 1e-5f &&
                       cmd.transform.a > 0 && cmd.transform.d > 0 && std::fabs(world - q) < 1e-3f &&
                       std::fabs(cmd.transform.ScaleX() - q) < 1e-3f;
    SDL_ScaleMode mode = axisAligned ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

    // The shadow has the outline's shape when there is one, drawn first so everything covers it.
    Affine2 shadowAt = cmd.transform * Affine2{1, 0, 0, 1, cmd.shadowOffset.x, cmd.shadowOffset.y};
    if (outlinePx > 0) {
        req.outlinePx = outlinePx;
        // Widened by the outline on both sides, so the lines have the same room as in the fill: a
        // wrap of 150 with a 3 pixel outline becomes 156.
        req.wrapPx = wrap > 0 ? wrap + 2 * outlinePx : 0;
        if (const TextTexture* o = text_.Get(req)) {
            float ow = o->width / px, oh = o->height / px, grow = outlinePx / px;
            Mesh m;
            // Anchored at the fill's top left corner, moved out by the outline's width, which
            // keeps the glyphs of both textures on top of each other.
            m.AddQuad({x0 - grow, th / 2 + grow - oh}, {x0 - grow + ow, th / 2 + grow}, {0, 0},
                      {1, 1});
            SDL_SetTextureScaleMode(o->texture, mode);
            if (cmd.shadow.a > 0)
                DrawMesh(o->texture, m, shadowAt, {cmd.shadow}, false, axisAligned);
            DrawMesh(o->texture, m, cmd.transform, {cmd.outline}, false, axisAligned);
        }
        // The outline may have evicted the fill texture; ask again (a cache hit or a redraw).
        req.outlinePx = 0;
        req.wrapPx = wrap;
        const TextTexture* got = text_.Get(req);
        if (!got) return;
        fill = *got;
    }
    Mesh m;
    m.AddQuad({x0, -th / 2}, {x0 + tw, th / 2}, {0, 0}, {1, 1});
    SDL_SetTextureScaleMode(fill.texture, mode);
    // With an outline the shadow has been drawn already.
    if (cmd.shadow.a > 0 && outlinePx == 0)
        DrawMesh(fill.texture, m, shadowAt, {cmd.shadow}, false, axisAligned);
    // A transparent fill may still have had a shadow or an outline, so this check comes last.
    if (cmd.color.a <= 0 && !cmd.effect) return;
    DrawMesh(fill.texture, m, cmd.transform, {cmd.color, cmd.effect, cmd.groupAlpha}, false,
             axisAligned);
}

std::optional<Frame> SdlRenderer::ReadPixels() {
    SDL_Renderer* r = window_.renderer();
    Frame f;
    SDL_GetRendererOutputSize(r, &f.width, &f.height);
    f.argb.resize(static_cast<size_t>(f.width) * f.height);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, f.argb.data(), f.width * 4) !=
        0) {
        Debug::LogWarning(std::string("Reading the frame back failed: ") + SDL_GetError());
        return std::nullopt;
    }
    return f;
}

void SdlRenderer::Draw(const DrawImageCommand& cmd) {
    if (!retained_) return DrawClipped(cmd);
    // The flag tells images from text. One shared list keeps the order of the calls, on which
    // overlapping depends.
    recorded_.push_back({false, cmd, {}});
}

void SdlRenderer::Draw(const DrawTextCommand& cmd) {
    if (!retained_) return DrawClipped(cmd);
    recorded_.push_back({true, {}, cmd});
}

void SdlRenderer::EndFrame() {
    SDL_Renderer* r = window_.renderer();
    StampFrame();
    if (retained_) RepaintDamage();
    SDL_RenderSetClipRect(r, nullptr);
    // Read before presenting, because the back buffer's contents are undefined afterwards.
    // Clearing the flag makes one request yield one frame.
    if (capture_) {
        capture_ = false;
        captured_ = ReadPixels();
    }
    // Sending parts of the frame needs a real window and a frame not repainted as a whole. When
    // nothing was repainted, nothing is sent.
    if (retained_ && !repaintedWhole_ && window_.handle() && !window_.surface()) {
        // Only the repainted rectangles go to the window system: sending the whole surface costs
        // more than drawing a small change.
        SDL_RenderFlush(r);
        if (!repainted_.empty()) {
            std::vector<SDL_Rect> rects;
            rects.reserve(repainted_.size());
            for (const PixelRect& p : repainted_) rects.push_back({p.x, p.y, p.w, p.h});
            SDL_UpdateWindowSurfaceRects(window_.handle(), rects.data(),
                                         static_cast<int>(rects.size()));
        }
    } else {
        SDL_RenderPresent(r);
    }
    ++framesDrawn_;
    LetGoOfUnused();
}

std::optional<Frame> SdlRenderer::ReadLastFrame() {
    // Works for drawing into a surface, and not before a first frame has been finished.
    if (!window_.surface() || framesDrawn_ == 0) return std::nullopt;
    return ReadPixels();
}

std::optional<Frame> SdlRenderer::TakeCapture() {
    std::optional<Frame> f = std::move(captured_);
    // A moved-from optional still counts as holding a value, so without the reset a second call
    // would hand out an emptied frame.
    captured_.reset();
    return f;
}

}  // namespace nebrix::platform::sdl
