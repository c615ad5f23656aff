/*
 * Checks that log lines reach the registered sinks and the log file whole, in order and with their
 * level, also when several threads log or a sink logs itself. Sinks, log file and the stderr
 * switch are global state, so the fixture silences stderr first and undoes all three after each
 * test.
 */
#include "platform/Debug.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStderr(false); }
    void TearDown() override {
        for (int id : sinks_) Debug::RemoveSink(id);
        Debug::CloseLogFile();
        Debug::SetStderr(true);
    }
    // Registers a sink and keeps its id for TearDown. The sinks capture locals of the test body by
    // reference, so none may still be registered when a later test logs.
    int Add(Debug::Sink sink) {
        sinks_.push_back(Debug::AddSink(std::move(sink)));
        return sinks_.back();
    }
    std::vector<int> sinks_;
};

TEST_F(DebugTest, SinksGetEachLineWithItsLevelUntilRemoved) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    int id = Add([&](LogLevel level, std::string_view text) { seen.emplace_back(level, text); });
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    // TearDown removes this id a second time, so removing an id that is already gone must do no
    // harm.
    Debug::RemoveSink(id);
    Debug::Log("after");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Log, std::string("one")));
    EXPECT_EQ(seen[1], std::make_pair(LogLevel::Warning, std::string("two")));
    EXPECT_EQ(seen[2], std::make_pair(LogLevel::Error, std::string("three")));
}

TEST_F(DebugTest, ASinkMayLogWithoutDeadlock) {
    int depth = 0;
    std::vector<std::string> seen;
    Add([&](LogLevel, std::string_view text) {
        seen.emplace_back(text);
        // Only the first call logs again, or the sink would call itself without end. It stores its
        // text before that, so the outer line comes first.
        if (depth++ == 0) Debug::LogWarning("from inside");
    });
    Debug::Log("outside");
    EXPECT_EQ(seen, (std::vector<std::string>{"outside", "from inside"}));
}

TEST_F(DebugTest, ConcurrentLoggingDeliversEveryLineWhole) {
    std::mutex m;
    std::vector<std::string> seen;
    Add([&](LogLevel, std::string_view text) {
        // The lock belongs to the sink because four threads log at once and the vector is not safe
        // for concurrent writes.
        std::lock_guard lock(m);
        seen.emplace_back(text);
    });
    test::ScopedTempDir dir;
    ASSERT_TRUE(Debug::OpenLogFile(dir.File("nebrix.log")).ok());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) Debug::Log("thread " + std::to_string(t) + " line");
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(seen.size(), 1000u);
    Debug::CloseLogFile();
    std::string file = dir.Read("nebrix.log");
    size_t lines = 0;
    // Counts the line endings of the 4 times 250 messages; a newline written apart from its text
    // would lower the count. The step of one moves the search past the match just found.
    for (size_t pos = 0; (pos = file.find(" line\n", pos)) != std::string::npos; ++pos) ++lines;
    EXPECT_EQ(lines, 1000u);
}

TEST_F(DebugTest, LogFileAppendsAndRotatesPastOneMebibyte) {
    test::ScopedTempDir dir;
    const std::string path = dir.File("nebrix.log");
    dir.Write("nebrix.log", "earlier run\n");
    ASSERT_TRUE(Debug::OpenLogFile(path).ok());
    Debug::LogWarning("first of this run");
    EXPECT_NE(dir.Read("nebrix.log").find("[warning] first of this run\n"), std::string::npos)
        << "lines are flushed as written";
    // A search backwards from position 0 can match only at the start, so this checks that the
    // earlier text was kept and the new line went after it.
    EXPECT_EQ(dir.Read("nebrix.log").rfind("earlier run\n", 0), 0u);

    const std::string chunk(1000, 'x');
    // 1,100 lines of 1,000 characters and a newline make over 1.1 million bytes, enough to pass
    // the limit once and leave a small new file.
    for (int i = 0; i < 1100; ++i) Debug::Log(chunk);
    Debug::Log("newest");
    Debug::CloseLogFile();
    auto size = std::filesystem::file_size(path);
    auto rotated = std::filesystem::file_size(path + ".1");
    EXPECT_LE(size, static_cast<uintmax_t>(Debug::kMaxLogFileBytes));
    // The old file is moved away only after it has passed the limit, so it is larger than the
    // limit, but by less than 2,000 bytes, which leaves room for one long line.
    EXPECT_GT(rotated, static_cast<uintmax_t>(Debug::kMaxLogFileBytes));
    EXPECT_LT(rotated, static_cast<uintmax_t>(Debug::kMaxLogFileBytes) + 2000);
    EXPECT_NE(dir.Read("nebrix.log").find("newest"), std::string::npos);

    // Missing parent directories are not created; opening fails instead.
    EXPECT_FALSE(Debug::OpenLogFile(dir.File("missing/dir/nebrix.log")).ok());
}

}  // namespace
}  // namespace nebrix::platform
