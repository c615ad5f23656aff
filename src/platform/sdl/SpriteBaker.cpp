/*
 * Makes sprite bitmaps on worker threads and keeps them in checksummed cache files, so a later run
 * can read them instead of drawing. Workers go through the queued names in order, and Make either
 * uses a sprite's file or draws the sprite and writes one. An entry goes from Queued through
 * Working to Done, with its pixels in memory, or to Stored, with only the file. Take hands the
 * pixels over and marks the entry Taken. The states are guarded by mutex_, and changed_ announces
 * each result.
 */
#include "platform/sdl/SpriteBaker.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nebrix::platform::sdl {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'N', 'B', 'X', 'S'};
// Raise this when the layout changes: files with another number are refused and their sprites
// drawn again.
constexpr uint32_t kFormat = 1;
// Magic at byte 0, format at 4, width at 8, height at 12 and checksum at 16, 24 bytes in all; the
// packed pixels follow.
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 4 + 8;
// Far above the largest sprite the game draws (a 1920 x 1080 background): anything bigger is not
// a sprite of ours, and is refused before a byte of its pixels is read.
constexpr uint32_t kMaxSide = 4096;
// 16777216 pixels, or 64 MiB at 4 bytes each, which also caps the file size OpenCacheFile accepts.
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

// FNV-1a over 32-bit words: cheap next to reading the file, and enough to catch a torn or
// flipped cache file.
constexpr uint64_t kChecksumStart = 1469598103934665603ull;
// Takes the running hash and returns it, so hashing an image in chunks gives the same sum as
// hashing it in one go, provided the first chunk starts from kChecksumStart.
uint64_t Checksum(const uint32_t* px, size_t n, uint64_t h) {
    for (size_t i = 0; i < n; ++i) {
        h ^= px[i];
        h *= 1099511628211ull;
    }
    return h;
}
uint64_t Checksum(const std::vector<uint32_t>& px) {
    return Checksum(px.data(), px.size(), kChecksumStart);
}

// Copies bytes in the machine's own order and needs no alignment; GetU32 is its exact counterpart.
void PutU32(char* at, uint32_t v) {
    std::memcpy(at, &v, 4);
}
uint32_t GetU32(const char* at) {
    uint32_t v = 0;
    std::memcpy(&v, at, 4);
    return v;
}

// The name becomes a file name, so a slash is refused and so is a leading dot, which rules out
// "..". The ranges are spelled out to keep the result independent of the locale.
bool SafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// A single read may return fewer bytes than asked for, so it goes on until all have arrived. An
// interrupted call is repeated; end of file before the last byte is a failure.
bool ReadAll(int fd, char* to, size_t bytes) {
    while (bytes > 0) {
        ssize_t n = ::read(fd, to, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

int DefaultThreads() {
    // Leaves one core free and stays within 1 to 8: 4 cores give 3 threads, 16 give 8, and an
    // unknown count, reported as 0, gives 1.
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u));
}

}  // namespace

// An empty result means the sprite has no cache file; Make then neither reads nor writes one.
std::string SpriteBaker::CachePath(const std::string& dir, std::string_view name) {
    if (dir.empty() || !SafeFileName(name)) return {};
    return (fs::path(dir) / (std::string(name) + ".sprite")).string();
}

bool SpriteBaker::WriteCacheFile(const std::string& path, const SpriteBitmap& bmp) {
    // An empty bitmap, such as a sprite the source could not draw, is never cached, nor is one
    // whose pixel count disagrees with its size.
    if (path.empty() || bmp.width <= 0 || bmp.height <= 0 ||
        bmp.argb.size() != static_cast<size_t>(bmp.width) * bmp.height)
        return false;
    char header[kHeaderBytes];
    std::memcpy(header, kMagic, 4);
    PutU32(header + 4, kFormat);
    PutU32(header + 8, static_cast<uint32_t>(bmp.width));
    PutU32(header + 12, static_cast<uint32_t>(bmp.height));
    uint64_t sum = Checksum(bmp.argb);
    std::memcpy(header + 16, &sum, 8);
    // Unique per process and thread, so two runs filling the cache never share a temporary.
    std::string tmp = path + "." + std::to_string(::getpid()) + "." +
                      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) +
                      ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(header, kHeaderBytes);
        out.write(reinterpret_cast<const char*>(bmp.argb.data()),
                  static_cast<std::streamsize>(bmp.argb.size() * 4));
        // Closed before the test, because the last buffered bytes may fail to be written only now.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    // The rename puts the finished file in place in one step, so a reader does not meet a
    // half-written one.
    fs::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return false;
    }
    return true;
}

namespace {

// An open cache file whose header and size agree; its pixels are next. fd < 0: none.
struct CacheFile {
    int fd = -1;
    uint32_t width = 0, height = 0;
    uint64_t sum = 0;
    CacheFile() = default;
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;
    // Closes the file on every way out, so OpenCacheFile and its callers can simply return on
    // failure.
    ~CacheFile() {
        if (fd >= 0) ::close(fd);
    }
};

bool OpenCacheFile(const std::string& path, CacheFile& f) {
    if (path.empty()) return false;
    // Not blocking on a FIFO, not following a link: only a plain file of a sprite's size is read.
    f.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (f.fd < 0) return false;
    // Asks about the open descriptor and not the path, so the file that is checked is the one that
    // is read.
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size < kHeaderBytes || size > kHeaderBytes + kMaxPixels * 4) return false;
    char header[kHeaderBytes];
    if (!ReadAll(f.fd, header, kHeaderBytes) || std::memcmp(header, kMagic, 4) != 0 ||
        GetU32(header + 4) != kFormat)
        return false;
    f.width = GetU32(header + 8);
    f.height = GetU32(header + 12);
    if (f.width == 0 || f.height == 0 || f.width > kMaxSide || f.height > kMaxSide ||
        static_cast<uint64_t>(f.width) * f.height > kMaxPixels)
        return false;
    // The size must match exactly, so a cut or overlong file is refused before its pixels are
    // read: 100 x 50 needs 24 + 20000 = 20024 bytes.
    if (size != kHeaderBytes + static_cast<uint64_t>(f.width) * f.height * 4) return false;
    std::memcpy(&f.sum, header + 16, 8);
    return true;
}

}  // namespace

bool SpriteBaker::ReadCacheFile(const std::string& path, SpriteBitmap& out) {
    CacheFile f;
    if (!OpenCacheFile(path, f)) return false;
    SpriteBitmap bmp{static_cast<int>(f.width), static_cast<int>(f.height),
                     std::vector<uint32_t>(static_cast<size_t>(f.width) * f.height)};
    if (!ReadAll(f.fd, reinterpret_cast<char*>(bmp.argb.data()), bmp.argb.size() * 4)) return false;
    // out is assigned only after the sum agrees, so a failed read leaves the caller's bitmap
    // untouched.
    if (Checksum(bmp.argb) != f.sum) return false;
    out = std::move(bmp);
    return true;
}

bool SpriteBaker::CheckCacheFile(const std::string& path) {
    CacheFile f;
    if (!OpenCacheFile(path, f)) return false;
    // Read through a small buffer: checking the art at start must not hold it.
    std::vector<uint32_t> chunk(16384);
    uint64_t left = static_cast<uint64_t>(f.width) * f.height;
    uint64_t h = kChecksumStart;
    while (left > 0) {
        // The last chunk may be short: 30000 pixels are read as 16384 and then 13616.
        size_t n = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
        if (!ReadAll(f.fd, reinterpret_cast<char*>(chunk.data()), n * 4)) return false;
        h = Checksum(chunk.data(), n, h);
        left -= n;
    }
    return h == f.sum;
}

// Removes the cache directories of other keys under root. keep is compared with the bare directory
// name, so it has to be a name such as SpriteCacheKey gives, not a path. A root that cannot be
// opened ends the loop before it starts.
void PruneSpriteCaches(const std::string& root, const std::string& keep) {
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name == keep || name.size() < 2 || name[0] != 'v' || !it->is_directory(ec)) continue;
        // A separate error code, so a directory that cannot be removed does not end the loop.
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

std::string DefaultSpriteCacheRoot() {
    std::string base;
    // This variable wins even when it is set but empty, and the result is then empty; the other
    // two are passed over when empty.
    if (const char* own = std::getenv("NEBRIX_CACHE_DIR")) {
        base = own;
    } else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        base = (fs::path(xdg) / "solitaire-nebrix").string();
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = (fs::path(home) / ".cache" / "solitaire-nebrix").string();
    }
    if (base.empty()) return {};
    return (fs::path(base) / "sprites").string();
}

// Mixes the executable's size and modification time into the key, so a rebuilt program normally
// gets a new cache directory. If the executable's link cannot be read the id stays 0 and only the
// version tells keys apart. PruneSpriteCaches recognises these directories by the leading v.
std::string SpriteCacheKey() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    uint64_t id = 0;
    if (!ec) {
        uintmax_t size = fs::file_size(exe, ec);
        if (!ec) id = size;
        auto when = fs::last_write_time(exe, ec);
        if (!ec) id = id * 1000003u ^ static_cast<uint64_t>(when.time_since_epoch().count());
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(id));
    return std::string("v") + NEBRIX_VERSION + "-" + hex;
}

SpriteBaker::SpriteBaker(SpriteSource source, std::vector<std::string> first,
                         SpriteBakerOptions options)
    : source_(std::move(source)), options_(std::move(options)) {
    std::unordered_set<std::string> seen;
    // Keeps the first occurrence of a name, so the wanted-first sprites hold their place when the
    // full list is added after them.
    auto add = [&](const std::string& n) {
        if (seen.insert(n).second) order_.push_back(n);
    };
    std::vector<std::string> all = source_.names ? source_.names() : std::vector<std::string>{};
    std::unordered_set<std::string> known(all.begin(), all.end());
    // Names the source does not list are dropped here.
    for (const auto& n : first)
        if (known.count(n)) {
            add(n);
            first_[n] = true;
        }
    for (const auto& n : all) add(n);
    // Every entry exists before a thread starts, so later lookups of these names change states but
    // do not add to the map.
    for (const auto& n : order_) entries_.emplace(n, Entry{});
    if (!options_.cacheDir.empty()) {
        std::error_code ec;
        fs::create_directories(options_.cacheDir, ec);
        // Without a usable directory the baker works from memory alone: CachePath gives empty
        // paths and each finished bitmap is kept until it is taken.
        if (ec) options_.cacheDir.clear();
    }
    int threads = options_.threads > 0 ? options_.threads : DefaultThreads();
    threads = std::min<int>(threads, static_cast<int>(std::max<size_t>(order_.size(), 1)));
    // Started last, since the workers use the order, the entries and the options set up above.
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

SpriteBaker::~SpriteBaker() {
    {
        // A worker looks at the flag only between sprites, so the joins below may wait for the
        // ones being made.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& t : workers_) t.join();
}

// Locks mutex_ itself to count, so the caller must have released it. With pixels false a good
// cache file is only verified and the bitmap comes back empty; a sprite that had to be drawn is
// returned in full either way. stored, when given, reports whether the file now holds the sprite.
SpriteBitmap SpriteBaker::Make(const std::string& name, bool* stored, bool pixels) {
    std::string path = CachePath(options_.cacheDir, name);
    SpriteBitmap bmp;
    bool hadFile = false;
    if (!path.empty()) {
        std::error_code ec;
        hadFile = fs::exists(path, ec);
        if (hadFile && (pixels ? ReadCacheFile(path, bmp) : CheckCacheFile(path))) {
            if (stored) *stored = true;
            std::lock_guard lock(mutex_);
            ++stats_.fromCache;
            return bmp;
        }
    }
    bmp = source_.draw ? source_.draw(name) : SpriteBitmap{};
    // A failed write is no error: the pixels are still returned, and stored tells the worker to
    // keep them.
    bool written = !path.empty() && WriteCacheFile(path, bmp);
    if (stored) *stored = written;
    std::lock_guard lock(mutex_);
    ++stats_.drawn;
    // A file was there but failed its check; it is counted apart from a sprite that had none.
    if (hadFile) ++stats_.rejected;
    if (written) ++stats_.written;
    return bmp;
}

void SpriteBaker::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        while (next_ < order_.size() && entries_[order_[next_]].state != State::Queued) ++next_;
        // No entry ever goes back to Queued, so next_ only moves forward and a worker that reaches
        // the end is done for good.
        if (next_ >= order_.size()) return;
        const std::string name = order_[next_++];
        entries_[name].state = State::Working;
        lock.unlock();
        bool stored = false;
        // Art the first screens do not show is only checked: Take reads it when it is wanted.
        const bool first = first_.count(name) > 0;
        SpriteBitmap bmp = Make(name, &stored, first);
        // Pixels stay in memory when no file holds them or when the sprite is among the first
        // wanted; the rest are dropped and read back by Take.
        bool keep = !stored || first;
        if (!keep) bmp = SpriteBitmap{};  // freed outside the lock
        lock.lock();
        Entry& e = entries_[name];
        e.bitmap = std::move(bmp);
        e.state = keep ? State::Done : State::Stored;
        changed_.notify_all();
    }
}

SpriteBitmap SpriteBaker::Take(std::string_view name) {
    std::string key(name);
    std::unique_lock lock(mutex_);
    auto it = entries_.find(key);
    // Makes the sprite on this thread (drawn, or read back from its file) and hands it over.
    auto makeHere = [&] {
        // Marked before the lock is released, so no worker picks up the same sprite meanwhile.
        entries_[key].state = State::Working;
        lock.unlock();
        SpriteBitmap bmp = Make(key);
        lock.lock();
        entries_[key].state = State::Taken;
        changed_.notify_all();
        return bmp;
    };
    // A name outside the list has no entry and is drawn directly, without the cache.
    if (it == entries_.end()) {
        lock.unlock();
        return source_.draw ? source_.draw(name) : SpriteBitmap{};
    }
    if (it->second.state == State::Taken) {
        // Asked again (a renderer let go of it): its file, when whole, spares a redraw.
        lock.unlock();
        return Make(key);
    }
    if (it->second.state == State::Queued || it->second.state == State::Stored) {
        // Nobody has started it: drawing it here beats waiting for a worker to get to it. A
        // stored one is read back from its file.
        return makeHere();
    }
    changed_.wait(lock, [&] {
        State st = entries_[key].state;
        return st == State::Done || st == State::Stored;
    });
    // The worker may have kept only the file, in which case the pixels are read back here.
    if (entries_[key].state == State::Stored) return makeHere();
    Entry& e = entries_[key];
    e.state = State::Taken;
    // The pixels are moved out, so the baker holds no second copy.
    return std::move(e.bitmap);
}

// The functions capture this, so the source must not be used after the baker is gone. It counts as
// reloadable only with a cache directory, since fetching a sprite again would otherwise mean
// drawing it again.
SpriteSource SpriteBaker::Source() {
    SpriteSource s;
    s.draw = [this](std::string_view name) { return Take(name); };
    s.names = [this] { return order_; };
    s.reloadable = !options_.cacheDir.empty();
    return s;
}

// Returns once no sprite is queued or being made, whether its pixels are in memory, in a file or
// already taken.
void SpriteBaker::WaitAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        for (const auto& [n, e] : entries_)
            if (e.state == State::Queued || e.state == State::Working) return false;
        return true;
    });
}

// Copied under the lock, so the counters belong to one moment even while workers run.
SpriteBakerStats SpriteBaker::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

}  // namespace nebrix::platform::sdl
