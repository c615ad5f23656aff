/*
 * Serves authored text by name from two sources: texts set in memory, which win, and JSON files
 * under the root. Load does the work and reports failures as an error text; LoadText wraps it and
 * turns them into nullopt with a warning, staying silent when the file is simply missing. File
 * texts are cached and checked against the file's size and modification time at each load. One
 * mutex guards the shared state, but it is released around the disk work, so a slow read does not
 * block other callers.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/BoundedInput.h"
#include "platform/Debug.h"

#ifndef NEBRIX_SOURCE_ASSETS
#define NEBRIX_SOURCE_ASSETS "assets"
#endif

namespace nebrix::platform {
namespace {

// A file read once is kept while its size and modification time stay the same: every scene
// build reads the shop and its level again, and a stat costs far less than a read.
struct CachedFile {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    std::string text;
};

struct ResourceState {
    std::mutex mutex;
    std::string root;
    std::map<std::string, std::string, std::less<>> overrides;
    std::map<std::string, CachedFile, std::less<>> files;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// The error_code overload makes a path that doesn't exist or can't be read come out as false
// instead of throwing.
bool IsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

}  // namespace

void Resources::SetRoot(std::string dir) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = std::move(dir);
    // Cache entries are keyed by full path, so those of the old root would only take up memory.
    // Overrides are keyed by name and stay.
    s.files.clear();
}

std::string Resources::Root() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.root;
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // This is stricter than a check per path segment: "a..b" is refused as well as "../a".
    if (name.find("..") != std::string_view::npos) return false;
    return true;
}

void Resources::Override(std::string_view name, std::string text) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.insert_or_assign(std::string(name), std::move(text));
}

void Resources::ClearOverrides() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    bool missing = false;
    Result<std::string> text = Load(name, &missing);
    if (text) return std::move(text).value();
    if (!missing) Debug::LogWarning(text.error());
    return std::nullopt;
}

Result<std::string> Resources::Load(std::string_view name, bool* missing) {
    if (missing) *missing = false;
    if (!IsSafeName(name))
        return Result<std::string>::Fail("refused resource name: " +
                                         std::string(name.substr(0, 200)));
    // The root is copied under the lock, so a SetRoot during the read below can't change the path
    // halfway.
    std::string root;
    {
        ResourceState& s = State();
        std::lock_guard lock(s.mutex);
        if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
        root = s.root;
    }
    std::filesystem::path path = std::filesystem::path(root) / (std::string(name) + ".json");
    std::error_code ec;
    auto mtime = std::filesystem::last_write_time(path, ec);
    std::uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
    // If either query fails, the cache is skipped both ways and ReadFile is left to find the
    // reason and set `missing`.
    bool known = !ec;
    if (known) {
        ResourceState& s = State();
        std::lock_guard lock(s.mutex);
        if (auto it = s.files.find(path.string());
            it != s.files.end() && it->second.mtime == mtime && it->second.size == size)
            return it->second.text;
    }
    Result<std::string> text =
        BoundedInput::ReadFile(path.string(), BoundedInput::kMaxTextFileBytes, missing);
    if (!text) return text;
    // A file that grew or shrank between the size query and the read is returned but not kept.
    // With 100 bytes reported and 120 read, storing it would pair the new text with old file data.
    if (known && text.value().size() == size) {
        ResourceState& s = State();
        std::lock_guard lock(s.mutex);
        s.files.insert_or_assign(path.string(), CachedFile{mtime, size, text.value()});
    }
    return text;
}

std::string Resources::FindAssetsDir(const char* argv0, std::optional<std::string> flag) {
    // The flag is taken as given, without checking that the directory exists; so is the fallback
    // at the end.
    if (flag && !flag->empty()) return *flag;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && IsDir(exe.parent_path() / "assets")) return (exe.parent_path() / "assets").string();
    if (argv0 && *argv0) {
        std::filesystem::path beside = std::filesystem::path(argv0).parent_path() / "assets";
        if (IsDir(beside)) return beside.string();
    }
    return NEBRIX_SOURCE_ASSETS;
}

}  // namespace nebrix::platform
