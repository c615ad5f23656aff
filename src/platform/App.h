// App: what the game asks of the operating system around it.
//
// Contract:
// - OpenURL(url) always records {"type":"url","url":url} in the EventLog. When opening is on
//   (SetOpenUrls(true), which the window build does) it also starts `xdg-open url` with an
//   argument vector, never a shell; the child is reaped on a helper thread, so the frame never
//   waits. Empty URLs and URLs starting with '-' (which a launcher would read as an option) are
//   recorded but not opened.
// - ResolveDataDir(flag): the --data-dir flag, else $NEBRIX_DATA_DIR, else
//   $XDG_DATA_HOME/solitaire-nebrix, else ~/.local/share/solitaire-nebrix (empty variables count
//   as unset). The directory is created; failing that gives an error.
#pragma once

#include <optional>
#include <string>

#include "platform/Result.h"

namespace nebrix::platform {

class App {
public:
    static void OpenURL(std::string url);
    static void SetOpenUrls(bool on);
    static Result<std::string> ResolveDataDir(std::optional<std::string> flag);
};

}  // namespace nebrix::platform
