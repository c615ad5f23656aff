// Resources: authored text (levels, config) by name, from the assets dir or from memory.
//
// Contract:
// - LoadText("Level/Level3") gives an in-memory override set with Override(name, text) if there
//   is one, else the file "<root>/Level/Level3.json", else nullopt.
// - Names are relative paths inside the root: an empty name, an absolute one, one holding ".."
//   or a NUL is refused (nullopt, with a warning), overrides included.
// - Files are read through BoundedInput: a file over BoundedInput::kMaxTextFileBytes or one that
//   is not a regular file (a link to a device, a FIFO) is refused with a warning naming it.
// - Load is LoadText with the reason: missing (and `missing` set), refused, unreadable.
// - FindAssetsDir: the --assets flag, else "assets/" next to the running binary, else the source
//   tree's assets (NEBRIX_SOURCE_ASSETS).
// Overrides may be set from any thread.
#pragma once

#include "platform/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace nebrix::platform {

class Resources {
public:
    static void SetRoot(std::string dir);
    static std::string Root();
    static std::optional<std::string> LoadText(std::string_view name);
    static Result<std::string> Load(std::string_view name, bool* missing = nullptr);
    static void Override(std::string_view name, std::string text);
    static void ClearOverrides();
    static bool IsSafeName(std::string_view name);
    static std::string FindAssetsDir(const char* argv0, std::optional<std::string> flag);
};

}  // namespace nebrix::platform
