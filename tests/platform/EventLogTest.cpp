/*
 * Checks a log that collects events as JSON and hands them over through Drain. Entries are stamped
 * from a replaceable time source, and Debug messages join the same list while the log is enabled.
 * All of this state is static, so the fixture drains it before and after each test.
 */
#include "platform/EventLog.h"

#include <gtest/gtest.h>

#include "platform/Debug.h"

namespace nebrix::platform {
namespace {

using nlohmann::ordered_json;

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStderr(false);
        EventLog::SetEnabled(true);
        EventLog::SetTimeSource([this] { return now_; });
        EventLog::Drain();
    }
    void TearDown() override {
        EventLog::SetEnabled(false);
        // The source captured this fixture's address; left in place, it would read now_ after the
        // fixture is gone.
        EventLog::SetTimeSource(nullptr);
        EventLog::Drain();
        Debug::SetStderr(true);
    }
    double now_ = 0;
};

TEST_F(EventLogTest, RecordsStampedEventsInOrderAndDrainClears) {
    now_ = 1.25;
    EventLog::Record({{"type", "sound"}, {"name", "Click"}, {"volume", 1}});
    now_ = 2.5;
    Debug::LogWarning("low gold");
    EventLog::Record({{"type", "scene"}, {"t", 99}, {"name", "Home"}});

    ordered_json events = EventLog::Drain();
    // The caller's own t of 99 gives way to the stamp of 2.5. Comparing text works because
    // ordered_json keeps keys in insertion order.
    EXPECT_EQ(events.dump(), R"([{"t":1.25,"type":"sound","name":"Click","volume":1},)"
                             R"({"t":2.5,"type":"log","level":"warning","text":"low gold"},)"
                             R"({"t":2.5,"type":"scene","name":"Home"}])");
    EXPECT_EQ(EventLog::Drain(), ordered_json::array());
}

TEST_F(EventLogTest, LogLevelsAreNamed) {
    Debug::Log("a");
    Debug::LogError("b");
    ordered_json events = EventLog::Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["level"], "log");
    EXPECT_EQ(events[1]["level"], "error");
}

TEST_F(EventLogTest, DisabledRecordsNothingAndStopsCapturingTheLog) {
    EventLog::Record({{"type", "kept"}});
    EventLog::SetEnabled(false);
    EventLog::Record({{"type", "url"}, {"url", "x"}});
    Debug::Log("not captured");
    EventLog::SetEnabled(true);
    Debug::Log("captured once");
    ordered_json events = EventLog::Drain();
    // Disabling kept the earlier entry, and enabling again captured the message once rather than
    // twice.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["type"], "kept");
    EXPECT_EQ(events[1]["text"], "captured once");
}

}  // namespace
}  // namespace nebrix::platform
