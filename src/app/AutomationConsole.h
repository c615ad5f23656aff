#pragma once

// The automation console: one JSON request in, one compact JSON answer out. Every answer starts
// with "ok"; a failed request answers "ok":false with an "error" text and leaves the session as
// it was, so a script can go on after a typo.

#include "platform/Engine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace nebrix {

class AutomationConsole {
public:
    explicit AutomationConsole(platform::Engine& engine) : engine_(engine) {}

    // Writes a PNG of the last drawn frame to the path and returns the answer's fields (path,
    // width, height); throws automation::CommandError when it cannot. Without one, "screenshot"
    // answers that the session does not render.
    using Screenshotter = std::function<nlohmann::ordered_json(const std::string& path)>;
    void SetScreenshotter(Screenshotter s) { screenshot_ = std::move(s); }

    struct Answer {
        std::string line;  // compact JSON, no newline
        bool quit = false;
    };
    // Blank lines give an empty answer line: nothing to write back.
    Answer Handle(std::string_view line);

private:
    nlohmann::ordered_json Dispatch(const nlohmann::json& request, bool& quit);
    nlohmann::ordered_json Screenshot(const nlohmann::json& request);
    platform::Engine& engine_;
    Screenshotter screenshot_;
};

}  // namespace nebrix
