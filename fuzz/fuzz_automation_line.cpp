// Feeds arbitrary lines to the automation console: every line must be answered with one JSON
// object and the session must go on.
#include "app/AutomationConsole.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "scenes/Scenes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        nebrix::platform::Prefs::OpenInMemory();
        nebrix::platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
        nebrix::RegisterAllScenes();
        return true;
    }();
    (void)ready;
    nebrix::platform::Engine engine;
    nebrix::platform::EventLog::SetEnabled(true);
    engine.scenes().SwitchNow("Start");
    nebrix::AutomationConsole console(engine);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The console runs one request a line; quit is answered and ends only the process loop.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        auto answer = console.Handle(text.substr(start, end - start));
        if (!answer.line.empty() && !nlohmann::json::accept(answer.line)) std::abort();
        start = end + 1;
    }
    nebrix::platform::EventLog::Drain();
    return 0;
}
