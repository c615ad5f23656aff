#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/Debug.h"

#ifndef NEBRIX_SOURCE_ASSETS
#define NEBRIX_SOURCE_ASSETS "assets"
#endif

namespace nebrix::platform {
namespace {

struct ResourceState {
    std::mutex mutex;
    std::string root;
    std::map<std::string, std::string, std::less<>> overrides;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

bool IsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

}  // namespace

void Resources::SetRoot(std::string dir) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = std::move(dir);
}

std::string Resources::Root() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.root;
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos) return false;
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
    if (!IsSafeName(name)) {
        Debug::LogWarning("refused resource name: " + std::string(name.substr(0, 200)));
        return std::nullopt;
    }
    std::string root;
    {
        ResourceState& s = State();
        std::lock_guard lock(s.mutex);
        if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
        root = s.root;
    }
    std::filesystem::path path = std::filesystem::path(root) / (std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::string Resources::FindAssetsDir(const char* argv0, std::optional<std::string> flag) {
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
