#include "platform/sdl/TextCache.h"

#include "platform/Debug.h"
#include "platform/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace nebrix::platform::sdl {
namespace {

constexpr const char* kRegularFont = "DejaVuSans.ttf";

// A font that cannot be read is as missing as one that is not there.
std::string FindFont(const std::vector<std::string>& dirs, const char* file) {
    for (const auto& d : dirs) {
        std::error_code ec;
        auto p = std::filesystem::path(d) / file;
        if (std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), R_OK) == 0)
            return p.string();
    }
    return {};
}

int WrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::vector<std::string> TextCache::DefaultFontDirs() {
    std::vector<std::string> dirs;
    std::string root = Resources::Root();
    if (!root.empty()) dirs.push_back(root + "/fonts");
    dirs.push_back("/usr/share/fonts/truetype/dejavu");
    return dirs;
}

Status TextCache::CheckFonts(const std::vector<std::string>& fontDirs) {
    if (!FindFont(fontDirs, kRegularFont).empty()) return Status::Ok();
    std::string where;
    for (const auto& d : fontDirs) where += (where.empty() ? "" : ", ") + d;
    return Status::Fail(std::string("font file ") + kRegularFont + " not found (looked in " +
                        where + "); install the Debian package fonts-dejavu-core");
}

TextCache::TextCache(SDL_Renderer* renderer, std::vector<std::string> fontDirs, size_t limit)
    : renderer_(renderer), limit_(std::max<size_t>(limit, 1)) {
    regularPath_ = FindFont(fontDirs, kRegularFont);
    boldPath_ = FindFont(fontDirs, "DejaVuSans-Bold.ttf");
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) {
        Debug::LogWarning(
            "DejaVuSans.ttf not found (install fonts-dejavu-core); texts are not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Debug::LogWarning(std::string("SDL_ttf: ") + TTF_GetError());
        regularPath_.clear();
        return;
    }
    ttfStarted_ = true;
}

TextCache::~TextCache() {
    for (auto& e : entries_) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outlinePx) {
    auto key = std::make_tuple(pixelSize, bold, outlinePx);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) {
        Debug::LogWarning(std::string("SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    fonts_.emplace(key, f);
    return f;
}

void TextCache::Evict() {
    while (entries_.size() > limit_) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.tex.texture);
        index_.erase(last.key);
        entries_.pop_back();
    }
}

const TextTexture* TextCache::Get(const TextRequest& r) {
    if (!ok() || r.text.empty() || r.pixelSize <= 0) return nullptr;
    std::string key = std::to_string(r.pixelSize) + (r.bold ? "b" : "r") +
                      std::to_string(r.outlinePx) + "/" + std::to_string(r.wrapPx) + "/" +
                      std::to_string(static_cast<int>(r.align)) + "|";
    key.append(r.text);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front().tex;
    }
    TTF_Font* font = Font(r.pixelSize, r.bold, r.outlinePx);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, WrappedAlign(r.align));
    std::string text(r.text);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(r.wrapPx, 0)));
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    TextTexture tex{t, s->w, s->h};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    entries_.push_front(Entry{key, tex});
    index_[key] = entries_.begin();
    Evict();
    return &entries_.front().tex;
}

}  // namespace nebrix::platform::sdl
