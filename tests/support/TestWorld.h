#pragma once

// The headless test world: a fresh engine with a virtual clock, in-memory preferences, recording
// audio, a seeded random engine and the event log on. Tests step it with Advance().

#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StoredTime.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace nebrix::testing {

class TestWorld : public ::testing::Test {
protected:
    TestWorld() {
        platform::Prefs::OpenInMemory();
        platform::Random::Seed(12345);
        platform::Clock::SetFixed(*platform::DateTime::ParseIso("2026-12-23T10:00:00"));
        platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
        platform::Resources::ClearOverrides();
        platform::EventLog::SetEnabled(true);
        platform::EventLog::Drain();
        engine_.SetAudio(&audio_);
        platform::Debug::SetStderr(false);
    }
    ~TestWorld() override {
        platform::EventLog::Drain();
        platform::EventLog::SetEnabled(false);
    }

    // Runs frames of 1/60 s for `seconds` of game time.
    void Advance(double seconds) { engine_.Advance(seconds); }
    void Frame() { engine_.Tick(platform::Time::kFrameStep); }
    platform::Engine& engine() { return engine_; }
    // Today's quests count as drawn already, so a Home arrival neither saves the record nor logs
    // a new list (for tests that watch the record or the log lines of something else).
    static void QuestsDrawnToday() {
        platform::Prefs::SetString("last_time_reset_quest",
                                   platform::StoredTime::ToText(platform::Clock::Now()));
    }
    platform::RecordingAudio& audio() { return audio_; }

    platform::Engine engine_;
    platform::RecordingAudio audio_;
};

}  // namespace nebrix::testing
