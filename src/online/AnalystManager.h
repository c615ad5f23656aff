#pragma once

// The game's way to analytics: named events without parameters. Each event also goes to the
// automation record, so a script sees what a dashboard would. At its start (once a run) it checks
// that the services are usable and starts the remote values; while it lives it lets the sender
// carry the waiting events to the backend.

#include "foundation/Singleton.h"
#include "foundation/Types.h"

#include <string>

namespace nebrix {

class AnalystManager : public Singleton<AnalystManager> {
    NEBRIX_CLASS(AnalystManager)
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    double NextUnscaledDeadline() const override;
    void Describe(platform::Describer& d) override;

    void LogEvent(const std::string& EventName);
    void LogEvent(AdsEvent event);
    void WinLevel(int level);
    void LoseLevel(int level);
};

// The ad and offer code logs through this: a missing manager makes it a no-op.
void LogAnalytics(AdsEvent event);

}  // namespace nebrix
