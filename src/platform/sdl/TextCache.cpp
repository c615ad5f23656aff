/*
 * Turns text into white textures through SDL_ttf and hands them out from a bounded list, so
 * repeated text is rasterised once. The constructor settles the font paths, and an empty regular
 * path switches off both drawing and fitting. Get builds a key from the request, looks it up, and
 * on a miss opens the font through Font, renders, stores the texture at the front and lets Evict
 * trim the back. FitPixelSize is a separate step for choosing a size before Get; it only measures,
 * but shares the open fonts.
 */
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
        // The error_code overload keeps an unreadable directory from throwing; the search just
        // moves on to the next one.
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
    // The program's own fonts come first, so they win over the system's copy.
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
    // Bold falls back to the regular path, so a missing bold file alone never makes ok() false.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) {
        Debug::LogWarning(
            "DejaVuSans.ttf not found (install fonts-dejavu-core); texts are not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Debug::LogWarning(std::string("SDL_ttf: ") + TTF_GetError());
        // Clearing the path is what makes ok() false, so no later call reaches SDL_ttf.
        regularPath_.clear();
        return;
    }
    ttfStarted_ = true;
}

TextCache::~TextCache() {
    // The renderer must still be alive here, since destroying an SDL renderer frees its textures
    // too. Fonts are closed before TTF_Quit.
    for (auto& e : entries_) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outlinePx) {
    auto key = std::make_tuple(pixelSize, bold, outlinePx);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failed open is not remembered, so the next request tries and logs again.
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) {
        Debug::LogWarning(std::string("SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The outline is set once, at opening; as it is part of the key, requests with other outlines
    // get their own font.
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    fonts_.emplace(key, f);
    return f;
}

void TextCache::Evict() {
    while (entries_.size() > limit_) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.tex.texture);
        // The index entry goes first, because `last` refers into the node that pop_back destroys.
        // The limit is at least 1, so the entry Get has just put in front survives.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

namespace {

// The widest run between spaces or newlines, in pixels.
int WidestWord(TTF_Font* font, std::string_view text) {
    int widest = 0;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of(" \n", i);
        std::string word(text.substr(i, end == std::string_view::npos ? text.npos : end - i));
        int w = 0, h = 0;
        if (!word.empty() && TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    return widest;
}

// Lines the text takes when wrapped greedily at spaces to `boxW`; 0 when a word is wider.
int WrappedLines(TTF_Font* font, std::string_view text, int boxW) {
    // An empty paragraph still counts as a line, so "a\n" gives 2.
    int lines = 0;
    auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        std::string line;
        ++lines;
        size_t i = 0;
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            std::string word(para.substr(i, sp == std::string_view::npos ? para.npos : sp - i));
            if (width(word) > boxW) return 0;
            std::string joined = line.empty() ? word : line + " " + word;
            if (!line.empty() && width(joined) > boxW) {
                ++lines;
                line = word;
            } else {
                line = joined;
            }
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

int TextCache::FitPixelSize(std::string_view text, int pixelSize, bool bold, int boxW, int boxH) {
    if (!ok() || text.empty() || pixelSize <= 1 || boxW <= 0 || boxH <= 0) return pixelSize;
    // The text goes last, after the "|", so nothing in it can be mistaken for the numbers, as in
    // "36b200x80|Hello".
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(boxW) + "x" +
                      std::to_string(boxH) + "|";
    key.append(text);
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    // Only plain sizes are held here, so dropping them all costs nothing but measuring again.
    if (fits_.size() > 4096) fits_.clear();
    int size = pixelSize;
    const int floor = std::max(1, pixelSize / 2);
    // Each step takes off about a sixteenth: 36 is followed by 33, 30, 28, 26, 24, 22 and 20, then
    // 18, the floor, is accepted unmeasured.
    for (; size > floor; size = std::min(size - 1, size * 15 / 16)) {
        TTF_Font* font = Font(size, bold, 0);
        if (!font) break;
        int lines = WrappedLines(font, text, boxW);
        // A result of 0 lines means a word is too wide, so the loop goes on shrinking.
        if (lines == 1 || (lines > 1 && lines * TTF_FontLineSkip(font) <= boxH)) break;
    }
    // A step can jump past the floor: from 40 the sizes run down to 21, then 19, which is raised
    // to 20.
    size = std::max(size, floor);
    fits_.emplace(std::move(key), size);
    return size;
}

const TextTexture* TextCache::Get(const TextRequest& r) {
    if (!ok() || r.text.empty() || r.pixelSize <= 0) return nullptr;
    std::string key = std::to_string(r.pixelSize) + (r.bold ? "b" : "r") +
                      std::to_string(r.outlinePx) + "/" + std::to_string(r.wrapPx) + "/" +
                      std::to_string(static_cast<int>(r.align)) + "|";
    key.append(r.text);
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without copying it, so the iterators in index_ stay valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front().tex;
    }
    TTF_Font* font = Font(r.pixelSize, r.bold, r.outlinePx);
    if (!font) return nullptr;
    // The font is shared by requests that differ only in alignment, so this must be set before
    // every render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(r.align));
    std::string text(r.text);
    // A word wider than the box (a small window holds texts at a least size) runs past it on
    // its line rather than breaking in the middle ("x20" over "0").
    int wrap = std::max(r.wrapPx, 0);
    // With wrapPx 40 and a word 55 pixels wide, the wrap width becomes 55. Zero is left alone,
    // since it means breaking at newlines only.
    if (wrap > 0) wrap = std::max(wrap, WidestWord(font, text));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    // The size is read before the surface is freed, and the surface is freed even when no texture
    // could be made.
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
