// The software renderer's sprite textures: held while frames list them, let go of when they
// have not been shown for a while, fetched again (the same pixels) when they come back.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nebrix::platform::sdl {
namespace {

// Freeing this much is worth handing the pages back to the system at once.
constexpr size_t kTrimBytes = 1 << 20;

size_t TextureBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

}  // namespace

size_t SdlRenderer::SpriteTextureCount() const {
    return static_cast<size_t>(
        std::count_if(cache_.begin(), cache_.end(), [](auto& kv) { return kv.second.texture; }));
}

size_t SdlRenderer::SpriteTextureBytes() const {
    size_t bytes = 0;
    for (const auto& [name, s] : cache_) {
        if (s.texture) bytes += TextureBytes(s.width, s.height);
        for (const Variant& v : s.variants) bytes += TextureBytes(v.width, v.height);
    }
    return bytes;
}

SDL_Texture* SdlRenderer::FullTexture(std::string_view name, Sprite& sprite, bool toDraw) {
    if (!sprite.texture) {
        if (!Upload(name, sprite)) return nullptr;
        // Wanted at full size again after it was let go of: this one is shown at both sizes.
        if (toDraw) sprite.kept = true;
    }
    if (toDraw) {
        sprite.drawnFull = true;
        sprite.fullDrawnMs = frameMs_;
    }
    return sprite.texture;
}

SDL_Texture* SdlRenderer::Shown(std::string_view name, Sprite& sprite, int width, int height) {
    for (const Variant& v : sprite.variants)
        if (v.width == width && v.height == height) return v.texture;
    const bool had = sprite.texture != nullptr;
    if (!FullTexture(name, sprite, false)) return nullptr;
    SDL_Texture* t = SizedFor(sprite, width, height);
    if (t == sprite.texture) FullTexture(name, sprite, true);
    if (t == sprite.texture && !had) sprite.kept = true;
    return t;
}

void SdlRenderer::StampFrame() {
    if (!MayLetGo()) return;
    frameMs_ = nowMs_ ? nowMs_() : SDL_GetTicks64();
    // Every sprite this frame lists: the repaint draws some of them, the rest stay on screen.
    for (const Recorded& rec : recorded_) {
        if (rec.isText || rec.image.sprite.empty()) continue;
        lookup_.assign(rec.image.sprite);
        auto it = cache_.find(lookup_);
        if (it != cache_.end()) it->second.listedMs = frameMs_;
    }
}

void SdlRenderer::LetGoOfUnused() {
    if (!MayLetGo()) return;
    size_t freed = 0;
    for (auto& [name, s] : cache_) {
        if (!s.known) continue;
        const bool unlisted = frameMs_ >= s.listedMs + kIdleMs;
        if (unlisted) {
            for (const Variant& v : s.variants) {
                freed += TextureBytes(v.width, v.height);
                SDL_DestroyTexture(v.texture);
            }
            s.variants.clear();
            s.kept = false;
        }
        // Shown only through its smaller copies, the full size waits for the next new size; one
        // that was never drawn at full size goes at once.
        const bool fullUnused =
            !s.kept && !s.variants.empty() && (!s.drawnFull || frameMs_ >= s.fullDrawnMs + kIdleMs);
        if (s.texture && (unlisted || fullUnused)) {
            freed += TextureBytes(s.width, s.height);
            SDL_DestroyTexture(s.texture);
            s.texture = nullptr;
            s.drawnFull = false;
        }
    }
#if defined(__GLIBC__)
    // Large freed blocks otherwise stay in the heap for the next allocation that fits.
    if (freed >= kTrimBytes) malloc_trim(0);
#endif
}

}  // namespace nebrix::platform::sdl
