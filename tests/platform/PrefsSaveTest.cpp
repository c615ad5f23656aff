// Saving in the background: slow, locked, full or read-only stores never block a caller, never
// harm the last good commit, and are never reported as saved.
#include "platform/Prefs.h"

#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Debug.h"
#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedTempDir;

// Another program on the same file, through its own connection.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) {
        // Opened without the create flag, so the store must already exist at this path.
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram() { sqlite3_close_v2(db_); }
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
    std::string Text(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        // Remains the answer when the key has no row or its text is NULL, which keeps both apart
        // from a stored empty string.
        std::string out = "<none>";
        sqlite3_prepare_v2(db_, "SELECT text_value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Ends the read; a statement left open could hold a lock that gets in the way of the
        // store's next write.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStderr(false);
        ASSERT_TRUE(Prefs::OpenFile(path_).ok());
        ASSERT_TRUE(Prefs::SetString("PlayerData", "good").ok());
        // Flushed, so each test starts with "good" committed in the file as the last good record.
        ASSERT_TRUE(Prefs::Flush().ok());
    }
    void TearDown() override {
        // The injected failure is static and would otherwise carry over into the next test.
        Prefs::InjectWriteFailure(std::nullopt);
        Prefs::Close();
        Debug::SetStderr(true);
    }
    ScopedTempDir dir_;
    // Declared after dir_, because it is built from it.
    const std::string path_ = dir_.File("prefs.sqlite3");
};

TEST_F(PrefsSaveTest, ALockedStoreNeitherBlocksNorClaimsSuccessAndTheNewestValueLands) {
    OtherProgram other(path_);
    // Holds the whole database until the COMMIT below, so the store's own connection cannot write
    // meanwhile.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    for (int i = 1; i <= 50; ++i) Prefs::SetString("PlayerData", "gold " + std::to_string(i));
    // Returned while the file is still locked: the write is only on its way.
    EXPECT_NE(Prefs::GetSaveStatus().state, SaveState::Saved);
    // The file cannot have this value yet, so reads are answered from memory with the newest
    // change.
    EXPECT_EQ(Prefs::GetString("PlayerData"), "gold 50");

    Status flushed = Prefs::Flush(0.6);
    ASSERT_FALSE(flushed.ok());
    EXPECT_NE(flushed.error().find("locked"), std::string::npos) << flushed.error();
    SaveStatus failing = Prefs::GetSaveStatus();
    EXPECT_EQ(failing.state, SaveState::Failing);
    // While saving fails, a set reports the failure but still keeps the value: "gold 51" is what
    // reaches the file once the lock is gone.
    EXPECT_FALSE(Prefs::SetString("PlayerData", "gold 51").ok());

    ASSERT_TRUE(other.Exec("COMMIT"));
    ASSERT_TRUE(Prefs::Flush().ok());
    SaveStatus saved = Prefs::GetSaveStatus();
    EXPECT_EQ(saved.state, SaveState::Saved);
    // The generation differs between the two reports, so a caller can tell a new status from one
    // already seen.
    EXPECT_NE(saved.generation, failing.generation);
    EXPECT_EQ(other.Text("PlayerData"), "gold 51");
}

TEST_F(PrefsSaveTest, AFullDiskKeepsTheLastGoodRecordUntilAWriteSucceeds) {
    Prefs::InjectWriteFailure("database or disk is full");
    // Either outcome is right: the call may return before the background write has failed, or
    // after it, when the state is already Failing.
    EXPECT_TRUE(Prefs::SetString("PlayerData", "new").ok() ||
                Prefs::GetSaveStatus().state == SaveState::Failing);
    Status flushed = Prefs::Flush(0.3);
    ASSERT_FALSE(flushed.ok());
    EXPECT_NE(flushed.error().find("disk is full"), std::string::npos) << flushed.error();
    EXPECT_EQ(Prefs::GetSaveStatus().reason, "database or disk is full");
    Prefs::DeleteKey("PlayerData");
    Prefs::SetString("PlayerData", "newest");
    OtherProgram other(path_);
    // Neither the delete nor the newer value may have touched the file while writes fail.
    EXPECT_EQ(other.Text("PlayerData"), "good");

    Prefs::InjectWriteFailure(std::nullopt);
    ASSERT_TRUE(Prefs::Flush().ok());
    EXPECT_EQ(other.Text("PlayerData"), "newest");
}

// A delete-all that failed must not come back over the values set after it.
TEST_F(PrefsSaveTest, AFailedBatchIsRetriedUnderTheChangesMadeSince) {
    Prefs::SetString("keep", "old");
    // Puts "keep" into the file first, so that its absence at the end proves the delete-all was
    // carried out there.
    ASSERT_TRUE(Prefs::Flush().ok());
    Prefs::InjectWriteFailure("I/O error");
    Prefs::DeleteAll();
    ASSERT_FALSE(Prefs::Flush(0.2).ok());
    // Set between the failed batch and its retry. The retry must apply the delete first and this
    // value after it, or "after" would be wiped.
    Prefs::SetString("after", "yes");
    Prefs::InjectWriteFailure(std::nullopt);
    ASSERT_TRUE(Prefs::Flush().ok());
    // Closing and opening again makes the checks below read what the file holds rather than values
    // left in memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(path_).ok());
    EXPECT_FALSE(Prefs::HasKey("keep"));
    EXPECT_FALSE(Prefs::HasKey("PlayerData"));
    EXPECT_EQ(Prefs::GetString("after"), "yes");
}

// Root writes anywhere, so the read-only player is a child that gives up root first.
TEST_F(PrefsSaveTest, AReadOnlyDataDirIsNeverReportedAsSaved) {
    // An SQLite connection must not be carried across fork, and the child keeps only the thread
    // that called fork.
    Prefs::Close();
    // Others may enter and read the directory but only its owner may write, so the child can reach
    // the store after it gives up root.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit ends the child without running the exit handlers and buffered output it inherited
        // from the test program. Code 9 marks a failed change of user, which the parent's check
        // for 0 also rejects.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(9);
        if (!Prefs::OpenFile(path_).ok()) _exit(0);  // refused at open: honest
        // Only a set and a flush that both report success count as a claim; a refusal at either
        // step is a correct answer.
        bool claimed = Prefs::SetString("PlayerData", "lost").ok() && Prefs::Flush(1).ok();
        _exit(claimed ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save into a read-only dir was called a success";
    OtherProgram other(path_);
    EXPECT_EQ(other.Text("PlayerData"), "good");
}

}  // namespace
}  // namespace nebrix::platform
