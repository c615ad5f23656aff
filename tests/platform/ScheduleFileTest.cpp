/*
 * Checks how scheduled notifications are kept in a JSON file, both through NotificationSchedule,
 * which hands out ids and writes changes, and through ScheduleFile, which reads and updates the
 * file directly. Changes must survive a new run and must not be lost when two writers overlap. A
 * file that cannot be parsed is refused to readers and moved aside by the next update, while
 * single bad entries are merely left out.
 */
#include "platform/services/NotificationSchedule.h"
#include "platform/services/ScheduleFile.h"

#include "platform/DateTime.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace nebrix::platform {
namespace {

namespace fs = std::filesystem;
using N = LocalNotifications;

class ScheduleFiles : public ::testing::Test {
protected:
    ScheduleFiles() {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's files. Leftovers under the same name are removed first.
        dir_ = fs::temp_directory_path() /
               ("nebrix-schedule-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Debug::SetStderr(false);
    }
    ~ScheduleFiles() override { fs::remove_all(dir_); }
    std::string Path() const { return (dir_ / "notifications.json").string(); }
    // Entries differ only in text and day, which is enough for the comparisons to tell them apart.
    static N::Notification At(const std::string& text, int day) {
        return {"Solitaire Nebrix", text, "icon_1", "icon_2",
                *DateTime::FromCivil(2026, 12, day, 10, 30, 0)};
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next read.
    void WriteRaw(const std::string& text) { std::ofstream(Path()) << text; }
    fs::path dir_;
};

TEST_F(ScheduleFiles, TheGamesChangesReachTheFileInOrderAndIdsGoOnAcrossRuns) {
    {
        // The inner scope destroys this schedule before another one opens the same path, standing
        // in for the end of a run.
        NotificationSchedule s;
        s.Open(Path());
        s.RegisterNotificationChannel(
            {"notice_1", "Default Channel", "Generic notifications", N::Importance::High});
        EXPECT_EQ(s.SendNotification(At("a", 24), "notice_1"), 1);
        EXPECT_EQ(s.SendNotification(At("b", 26), "notice_1"), 2);
        s.CancelAllNotifications();
        // Cancelling empties the list but does not start the ids over, so a cancelled id is not
        // handed out a second time.
        EXPECT_EQ(s.SendNotification(At("c", 27), "notice_1"), 3);
        // The file is read directly only after Flush, since changes need not have reached it
        // before then.
        ASSERT_TRUE(s.Flush());
        auto doc = ScheduleFile(Path()).Read();
        ASSERT_TRUE(doc) << doc.error();
        ASSERT_EQ(doc.value().notifications.size(), 1u);
        EXPECT_EQ(doc.value().notifications[0].notification, At("c", 27));
        EXPECT_EQ(doc.value().channels, s.Channels());
        EXPECT_EQ(doc.value().notifications, s.Pending());
    }
    NotificationSchedule again;
    again.Open(Path());
    EXPECT_EQ(again.Pending().size(), 1u);
    // The id follows on from the 3 used by the earlier schedule. Counting the single pending entry
    // instead would give 2.
    EXPECT_EQ(again.SendNotification(At("d", 28), "notice_1"), 4);
}

TEST_F(ScheduleFiles, ConcurrentChangersLoseNothing) {
    // The game's writer and a remind run change the file at once: the lock keeps every change.
    auto adder = [this](int from) {
        // Each thread has its own ScheduleFile on the shared path, so the exclusion has to work
        // between separate objects and cannot rely on a member mutex.
        ScheduleFile f(Path());
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(f.Update([&](ScheduleFile::Doc& d) {
                // The id ranges 0 to 39 and 1000 to 1039 do not overlap. If one thread wrote back
                // a document it had read before the other's change, fewer than 80 entries would
                // remain.
                d.notifications.push_back({from + i, "notice_1", At("x", 24)});
            }));
    };
    std::thread a(adder, 0), b(adder, 1000);
    a.join();
    b.join();
    auto doc = ScheduleFile(Path()).Read();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc.value().notifications.size(), 80u);
}

TEST_F(ScheduleFiles, AnUntrustworthyFileIsRefusedToReadersAndSetAsideByTheNextChange) {
    // JSON that breaks off, valid JSON whose top level is an array instead of an object, and 100
    // levels of unclosed nesting.
    const std::string bad[] = {"{\"channels\":", "[]", std::string(100, '[')};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 20));
        WriteRaw(text);
        EXPECT_FALSE(ScheduleFile(Path()).Read());
        // The update starts from an empty document, so exactly one entry is found afterwards. From
        // the second pass on a .bad file already exists, and setting the next one aside must still
        // succeed.
        ASSERT_TRUE(ScheduleFile(Path()).Update([&](ScheduleFile::Doc& d) {
            d.notifications.push_back({7, "notice_1", At("y", 25)});
        }));
        auto doc = ScheduleFile(Path()).Read();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc.value().notifications.size(), 1u);
        EXPECT_TRUE(fs::exists(Path() + ".bad"));
    }
    // A directory where the file should be is refused, not read.
    fs::remove(Path());
    fs::create_directory(Path());
    EXPECT_FALSE(ScheduleFile(Path()).Read());
}

TEST_F(ScheduleFiles, EntriesOfTheWrongShapeAreLeftOutAndTheRestKept) {
    ScheduleFile::Doc doc;
    doc.channels.push_back(
        {"notice_2", "Default Channel", "Generic notifications", N::Importance::High});
    doc.notifications.push_back({1, "notice_2", At("kept", 26)});
    std::string text = ScheduleFile::ToJson(doc);
    auto back = ScheduleFile::FromJson(text);
    ASSERT_TRUE(back);
    // Writing and parsing again must give an equal document, so no field may be lost on the way.
    EXPECT_EQ(back.value(), doc);
    // A fire time that is not stored time text, a missing field, an importance off the scale.
    text = R"({"channels":[{"id":"c","name":"n","description":"d","importance":9}],
               "notifications":[{"id":1,"channel":"c","title":"t","text":"x","smallIcon":"i",
                                 "largeIcon":"j","fireTime":"soon"},
                                {"id":2,"channel":"c","title":"t","smallIcon":"i",
                                 "largeIcon":"j","fireTime":"-8584035004854775808"},
                                {"id":3,"channel":"c","title":"t","text":"x","smallIcon":"i",
                                 "largeIcon":"j","fireTime":"-8584035004854775808"}]})";
    back = ScheduleFile::FromJson(text);
    // Bad entries do not fail the parse as a whole; they are just missing from the result.
    ASSERT_TRUE(back);
    EXPECT_TRUE(back.value().channels.empty());
    ASSERT_EQ(back.value().notifications.size(), 1u);
    // Entry 1 falls out for its fire time and entry 2 for its missing text. Entry 3 stays although
    // its channel "c" was dropped, so a notification is not checked against the list of channels
    // here.
    EXPECT_EQ(back.value().notifications[0].id, 3);
}

}  // namespace
}  // namespace nebrix::platform
