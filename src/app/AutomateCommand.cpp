#include "app/AutomationConsole.h"
#include "app/Boot.h"
#include "app/Commands.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "scenes/Scenes.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace nebrix {

int RunAutomate(const AppOptions& options) {
    // stdout carries the protocol only: log lines go to the event capture.
    platform::Debug::SetStderr(false);
    platform::EventLog::SetEnabled(true);
    platform::EventLog::SetTimeSource([] { return platform::Time::time; });

    platform::Status booted = Boot(options, BootMode::Headless);
    if (!booted) {
        std::fprintf(stderr, "nebrix automate: %s\n", booted.error().c_str());
        return 1;
    }
    // A script's wall clock moves only when it says so.
    if (!platform::Clock::IsFixed()) platform::Clock::SetFixed(platform::Clock::Now());

    RegisterAllScenes();
    platform::Engine engine;
    engine.scenes().SwitchNow(kStartupScene);

    AutomationConsole console(engine);
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        AutomationConsole::Answer answer = console.Handle(line);
        if (!answer.line.empty()) {
            std::fwrite(answer.line.data(), 1, answer.line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
        if (answer.quit) break;
    }
    return 0;
}

}  // namespace nebrix
