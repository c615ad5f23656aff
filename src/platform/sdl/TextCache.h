// TextCache: SDL2_ttf text rasterised white (tinted when drawn), one texture per distinct
// (text, pixel size, bold, outline, wrap width, alignment), kept in a least-recently-used list.
//
// Contract:
// - Made with the renderer that draws the textures; owns every texture and font it opens.
// - Get() returns nothing for empty text or when the font is missing (ok() false); the pointer
//   stays valid until the next Get().
// - Fonts: "DejaVuSans.ttf" and "DejaVuSans-Bold.ttf", searched in the given directories in order.
#pragma once

#include "platform/Result.h"
#include "platform/Text.h"

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace nebrix::platform::sdl {

struct TextRequest {
    std::string_view text;
    int pixelSize = 36;
    bool bold = false;
    int outlinePx = 0;  // 0: the glyphs themselves; > 0: glyphs grown by that many pixels
    int wrapPx = 0;     // 0: break at newlines only
    TextAlign align = TextAlign::Center;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::vector<std::string> fontDirs, size_t limit = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ok() const { return !regularPath_.empty(); }
    const TextTexture* Get(const TextRequest& request);
    // The largest pixel size up to `pixelSize` at which the text fits a box of boxW x boxH pixels:
    // no word wider than the box, and, once it wraps, no more lines than the box holds. One line
    // may stand taller than its box. Never below half the asked size.
    int FitPixelSize(std::string_view text, int pixelSize, bool bold, int boxW, int boxH);
    size_t size() const { return entries_.size(); }

    static std::vector<std::string> DefaultFontDirs();
    // Whether the regular font is there to be found; the failure names the file, where it was
    // sought and the package that brings it. Anything that draws checks this at start, since
    // without it every text is blank. (A missing bold font draws bold texts in the regular one.)
    static Status CheckFonts(const std::vector<std::string>& fontDirs);

private:
    TTF_Font* Font(int pixelSize, bool bold, int outlinePx);
    void Evict();

    struct Entry {
        std::string key;
        TextTexture tex;
    };
    SDL_Renderer* renderer_;
    size_t limit_;
    std::string regularPath_, boldPath_;
    bool ttfStarted_ = false;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, int> fits_;
};

}  // namespace nebrix::platform::sdl
