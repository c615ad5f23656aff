// SpriteBaker: makes every sprite's pixels ahead of need, on worker threads, so the frame thread
// only uploads them. A disk cache keeps the pixels between runs.
//
// Contract:
// - The workers start in the constructor and take the names in order: `first` (what the first
//   screens show), then the source's other names. The source's draw must be thread-safe.
// - Take(name) hands a sprite's pixels out once, waiting while a worker is on it and drawing it on
//   the calling thread when no worker has started it yet. A name taken again is read back from
//   its cache file (drawn when there is none); one not in the list is drawn anew. Pixels handed
//   out leave the baker (memory goes with them). With a cache dir the source is `reloadable`.
// - Cache: with a cache dir, a sprite is read from `<dir>/<name>.sprite` when that file is whole
//   (magic, sizes and checksum agree) and a plain file (not a link, FIFO or device) of at most
//   4096 x 4096 pixels, checked before its pixels are read; it is drawn and written otherwise (to a
//   temporary file, then renamed, so a reader never sees half a file). Any cache failure only costs
//   a redraw. Pixels of sprites outside `first` are not held once their file is written (or found
//   whole, read through a small buffer): Take reads them back, so art a session never shows costs
//   no memory.
// - The destructor lets each worker finish its sprite and joins them.
#pragma once

#include "platform/sdl/SpriteSource.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace nebrix::platform::sdl {

struct SpriteBakerOptions {
    std::string cacheDir;  // empty: no disk cache
    int threads = 0;       // 0: one fewer than the machine's cores, at most 8
};

struct SpriteBakerStats {
    int fromCache = 0, drawn = 0, written = 0, rejected = 0;
};

class SpriteBaker {
public:
    SpriteBaker(SpriteSource source, std::vector<std::string> first,
                SpriteBakerOptions options = {});
    ~SpriteBaker();
    SpriteBaker(const SpriteBaker&) = delete;
    SpriteBaker& operator=(const SpriteBaker&) = delete;

    SpriteBitmap Take(std::string_view name);
    // A source that takes from this baker (it must outlive the source's users).
    SpriteSource Source();
    // Waits until every listed sprite is made (benches, tests).
    void WaitAll();
    SpriteBakerStats stats() const;

    // The cache file format, exposed for tests.
    static std::string CachePath(const std::string& dir, std::string_view name);
    static bool WriteCacheFile(const std::string& path, const SpriteBitmap& bmp);
    static bool ReadCacheFile(const std::string& path, SpriteBitmap& out);
    // Whether ReadCacheFile would succeed, without holding the pixels.
    static bool CheckCacheFile(const std::string& path);

private:
    enum class State { Queued, Working, Done, Stored, Taken };
    struct Entry {
        State state = State::Queued;
        SpriteBitmap bitmap;
    };
    // `stored`: the pixels are in a whole cache file now. Without `pixels` a whole cache file is
    // only checked, and nothing is handed back for it.
    SpriteBitmap Make(const std::string& name, bool* stored = nullptr, bool pixels = true);
    void WorkerLoop();

    SpriteSource source_;
    SpriteBakerOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> order_;
    size_t next_ = 0;  // first name in order_ no one has claimed yet
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, bool> first_;
    bool stopping_ = false;
    SpriteBakerStats stats_;
    std::vector<std::thread> workers_;
};

// Removes cache directories of other versions under `root`, keeping `keep` (a name in root).
// Only entries named like a cache version ("v" then the version) are touched.
void PruneSpriteCaches(const std::string& root, const std::string& keep);

// Where sprite caches live: $NEBRIX_CACHE_DIR (set but empty: no cache), else
// $XDG_CACHE_HOME/solitaire-nebrix, else ~/.cache/solitaire-nebrix; then "/sprites".
std::string DefaultSpriteCacheRoot();
// This build's cache version: the game version and the running executable's size and time, so a
// rebuild with other art never reads the old pixels.
std::string SpriteCacheKey();

}  // namespace nebrix::platform::sdl
