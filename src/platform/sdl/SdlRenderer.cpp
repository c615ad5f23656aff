#include "platform/sdl/SdlRenderer.h"

#include "platform/Debug.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace nebrix::platform::sdl {
namespace {

constexpr float kOutlineUnits = 2;  // outline thickness in canvas units

SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Renderers without custom blend modes get straight alpha instead.
void Unpremultiply(std::vector<uint32_t>& px) {
    for (uint32_t& p : px) {
        uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
}

// Text is rasterised at the object's scale rounded to quarters, so a scale tween reuses a few
// textures instead of making one per frame.
float RasterScale(float worldScale) {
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
    premultipliedBlend_ = probe && SDL_SetTextureBlendMode(probe, PremultipliedBlend()) == 0;
    if (probe) SDL_DestroyTexture(probe);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, s] : cache_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

const SdlRenderer::Sprite* SdlRenderer::GetSprite(std::string_view name) {
    auto it = cache_.find(std::string(name));
    if (it != cache_.end()) return &it->second;
    Sprite s;
    SpriteBitmap bmp = sprites_.draw ? sprites_.draw(name) : SpriteBitmap{};
    if (bmp.width <= 0 || bmp.height <= 0 ||
        bmp.argb.size() < static_cast<size_t>(bmp.width) * bmp.height) {
        Debug::LogWarning("Sprite '" + std::string(name) + "' is not in the content library");
    } else {
        if (!premultipliedBlend_) Unpremultiply(bmp.argb);
        s.texture = SDL_CreateTexture(window_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, bmp.width, bmp.height);
        if (s.texture) {
            SDL_UpdateTexture(s.texture, nullptr, bmp.argb.data(), bmp.width * 4);
            SDL_SetTextureBlendMode(
                s.texture, premultipliedBlend_ ? PremultipliedBlend() : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
            s.width = bmp.width;
            s.height = bmp.height;
        } else {
            Debug::LogWarning("Sprite '" + std::string(name) +
                              "' couldn't be uploaded: " + SDL_GetError());
        }
    }
    return &cache_.emplace(std::string(name), s).first->second;
}

size_t SdlRenderer::SpriteTextureCount() const {
    return static_cast<size_t>(
        std::count_if(cache_.begin(), cache_.end(), [](auto& kv) { return kv.second.texture; }));
}

std::vector<std::function<void()>> SdlRenderer::PrepareSteps(size_t perStep) {
    std::vector<std::function<void()>> steps;
    if (!sprites_.names) return steps;
    std::vector<std::string> names = sprites_.names();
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
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect canvas{static_cast<int>(std::lround(box_.left)),
                    static_cast<int>(std::lround(box_.top)),
                    static_cast<int>(std::lround(box_.CanvasPixelWidth())),
                    static_cast<int>(std::lround(box_.CanvasPixelHeight()))};
    SDL_RenderSetClipRect(r, &canvas);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawMesh(SDL_Texture* texture, const Mesh& mesh, const Affine2& transform,
                           Color color, bool premultiplied, bool snap) {
    if (mesh.vertices.empty()) return;
    float k = premultiplied ? color.a : 1.f;
    SDL_Color c{Channel(color.r * k), Channel(color.g * k), Channel(color.b * k), Channel(color.a)};
    std::vector<SDL_Vertex> v;
    v.reserve(mesh.vertices.size());
    for (const MeshVertex& m : mesh.vertices) {
        Vec2 p = box_.ToPixels(transform.Apply(m.pos.x, m.pos.y));
        v.push_back(SDL_Vertex{{p.x, p.y}, c, {m.uv.x, m.uv.y}});
    }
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

void SdlRenderer::Draw(const DrawImageCommand& cmd) {
    if (cmd.color.a <= 0) return;
    if (cmd.sprite.empty()) {
        Mesh m = BuildImageMesh(cmd.size, {}, cmd.fillAmount, cmd.fillMethod, false);
        DrawMesh(nullptr, m, cmd.transform, cmd.color, false);
        return;
    }
    const Sprite* s = GetSprite(cmd.sprite);
    if (!s->texture) return;
    Mesh m = BuildImageMesh(cmd.size, {static_cast<float>(s->width), static_cast<float>(s->height)},
                            cmd.fillAmount, cmd.fillMethod, cmd.preserveAspect);
    DrawMesh(s->texture, m, cmd.transform, cmd.color, premultipliedBlend_);
}

void SdlRenderer::Draw(const DrawTextCommand& cmd) {
    if (cmd.text.empty() || (cmd.color.a <= 0 && cmd.outline.a <= 0)) return;
    float world = cmd.transform.ScaleY();
    if (world <= 1e-4f) return;
    float q = RasterScale(world);
    float px = box_.scale * q;  // texture pixels per local unit
    int pixelSize = static_cast<int>(std::lround(cmd.fontSize * px));
    if (pixelSize < 1) return;
    int wrap = cmd.size.x > 0 ? static_cast<int>(std::floor(cmd.size.x * px)) : 0;
    int outlinePx =
        cmd.outline.a > 0 ? std::max(1, static_cast<int>(std::lround(kOutlineUnits * px))) : 0;

    TextRequest req{cmd.text, pixelSize, cmd.bold, 0, wrap, cmd.align};
    const TextTexture* got = text_.Get(req);
    if (!got) return;
    TextTexture fill = *got;
    float tw = fill.width / px, th = fill.height / px;
    float x0 = cmd.align == TextAlign::Left    ? -cmd.size.x / 2
               : cmd.align == TextAlign::Right ? cmd.size.x / 2 - tw
                                               : -tw / 2;
    bool axisAligned = std::fabs(cmd.transform.b) < 1e-5f && std::fabs(cmd.transform.c) < 1e-5f &&
                       cmd.transform.a > 0 && cmd.transform.d > 0 && std::fabs(world - q) < 1e-3f &&
                       std::fabs(cmd.transform.ScaleX() - q) < 1e-3f;
    SDL_ScaleMode mode = axisAligned ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

    if (outlinePx > 0) {
        req.outlinePx = outlinePx;
        req.wrapPx = wrap > 0 ? wrap + 2 * outlinePx : 0;
        if (const TextTexture* o = text_.Get(req)) {
            float ow = o->width / px, oh = o->height / px, grow = outlinePx / px;
            Mesh m;
            m.AddQuad({x0 - grow, th / 2 + grow - oh}, {x0 - grow + ow, th / 2 + grow}, {0, 0},
                      {1, 1});
            SDL_SetTextureScaleMode(o->texture, mode);
            DrawMesh(o->texture, m, cmd.transform, cmd.outline, false, axisAligned);
        }
        // The outline may have evicted the fill texture; ask again (a cache hit or a redraw).
        req.outlinePx = 0;
        req.wrapPx = wrap;
        got = text_.Get(req);
        if (!got) return;
        fill = *got;
    }
    if (cmd.color.a <= 0) return;
    Mesh m;
    m.AddQuad({x0, -th / 2}, {x0 + tw, th / 2}, {0, 0}, {1, 1});
    SDL_SetTextureScaleMode(fill.texture, mode);
    DrawMesh(fill.texture, m, cmd.transform, cmd.color, false, axisAligned);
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

void SdlRenderer::EndFrame() {
    SDL_Renderer* r = window_.renderer();
    SDL_RenderSetClipRect(r, nullptr);
    if (capture_) {
        capture_ = false;
        captured_ = ReadPixels();
    }
    SDL_RenderPresent(r);
    ++framesDrawn_;
}

std::optional<Frame> SdlRenderer::ReadLastFrame() {
    if (!window_.surface() || framesDrawn_ == 0) return std::nullopt;
    return ReadPixels();
}

std::optional<Frame> SdlRenderer::TakeCapture() {
    std::optional<Frame> f = std::move(captured_);
    captured_.reset();
    return f;
}

Status SdlRenderer::SavePng(const Frame& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return Status::Fail("empty frame");
    std::vector<uint32_t> copy = frame.argb;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return Status::Fail(SDL_GetError());
    std::string part = path + ".part";
    int rc = IMG_SavePNG(s, part.c_str());
    SDL_FreeSurface(s);
    std::error_code ec;
    if (rc != 0) {
        std::string why = IMG_GetError();
        std::filesystem::remove(part, ec);
        return Status::Fail("couldn't write " + path + ": " + why);
    }
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return Status::Fail("couldn't write " + path + ": " + ec.message());
    }
    return Status::Ok();
}

}  // namespace nebrix::platform::sdl
