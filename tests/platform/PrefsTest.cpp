/*
 * Exercises the key-value store behind the static Prefs calls on two backends, in memory and in an
 * SQLite file. The PrefsTest cases run once per Backend value, so both backends must give the same
 * answers. PrefsFileTest covers what needs a real file: reopening, damaged files and a writer
 * killed between saves. Prefs is process-wide state, so both fixtures close it in TearDown, before
 * their temporary directory is destroyed. Several cases drop the returned Status of a write and
 * let the reads that follow show whether it took effect.
 */
#include "platform/Prefs.h"
#include "support/KilledWriter.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Debug.h"
#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedTempDir;

enum class Backend { Memory, File };

class PrefsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Debug::SetStderr(false);
        if (GetParam() == Backend::Memory) {
            Prefs::OpenInMemory();
        } else {
            // A fatal failure in SetUp makes gtest skip the test body, so no case runs against a
            // store that did not open.
            ASSERT_TRUE(Prefs::OpenFile(dir_.File("prefs.sqlite3")).ok());
        }
        ASSERT_TRUE(Prefs::IsOpen());
    }
    void TearDown() override {
        Prefs::Close();
        Debug::SetStderr(true);
    }
    ScopedTempDir dir_;
};

TEST_P(PrefsTest, SetGetHasAndDelete) {
    EXPECT_FALSE(Prefs::HasKey("gold"));
    EXPECT_EQ(Prefs::GetInt("gold"), 0);
    // A missing key reads as the caller's default, or as 0 when none is given; reading must not
    // create the key.
    EXPECT_EQ(Prefs::GetInt("gold", 7), 7);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");

    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would not give an int constant.
    EXPECT_TRUE(Prefs::SetInt("gold", -2147483647 - 1).ok());
    EXPECT_TRUE(Prefs::SetString("name", "Anonymous").ok());
    EXPECT_TRUE(Prefs::SetString("empty", "").ok());
    EXPECT_TRUE(Prefs::HasKey("gold"));
    EXPECT_EQ(Prefs::GetInt("gold", 7), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetString("name"), "Anonymous");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    // A stored empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(Prefs::GetString("empty", "def"), "");

    EXPECT_TRUE(Prefs::SetInt("gold", 12).ok());
    EXPECT_EQ(Prefs::GetInt("gold"), 12);
    EXPECT_TRUE(Prefs::DeleteKey("gold").ok());
    EXPECT_FALSE(Prefs::HasKey("gold"));
    EXPECT_TRUE(Prefs::HasKey("name"));

    EXPECT_TRUE(Prefs::DeleteAll().ok());
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(Prefs::HasKey("empty"));
    // DeleteAll empties the store but leaves it open, so new keys can be set without opening it
    // again.
    EXPECT_TRUE(Prefs::SetInt("after", 1).ok());
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_P(PrefsTest, AKeyHoldsOneKindAndTheOtherReadsTheDefault) {
    Prefs::SetInt("k", 5);
    EXPECT_EQ(Prefs::GetString("k", "def"), "def");
    // A set replaces the kind along with the value. The text "5" is not parsed when read as an
    // int, so GetInt gives its default of -1, and the earlier 5 must not show through either.
    Prefs::SetString("k", "5");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "5");
    Prefs::SetInt("k", 6);
    EXPECT_EQ(Prefs::GetString("k", "def"), "def");
    EXPECT_EQ(Prefs::GetInt("k"), 6);
}

TEST_P(PrefsTest, KeysAndTextsAreStoredExactly) {
    // Quotes and SQL in keys or values must be data, never statement text.
    const std::string evilKey = "x'); DELETE FROM prefs; --";
    // The explicit length is needed because the text holds a NUL as its second byte; building the
    // string from a plain C pointer would stop after "a".
    const std::string binary("a\0b\"c'\n\xF0\x9F\x9A\x80", 10);
    Prefs::SetString("keep", "me");
    Prefs::SetString(evilKey, binary);
    EXPECT_EQ(Prefs::GetString(evilKey), binary);
    EXPECT_EQ(Prefs::GetString("keep"), "me");
    Prefs::SetInt("", 3);
    EXPECT_EQ(Prefs::GetInt(""), 3);
    Prefs::SetInt("", 4);  // the empty key is one key, not a fresh row each time
    EXPECT_EQ(Prefs::GetInt(""), 4);
    // 200 KiB in one value, to show that long texts come back whole and are not cut at some buffer
    // size.
    std::string big(200 * 1024, 'z');
    Prefs::SetString("big", big);
    EXPECT_EQ(Prefs::GetString("big"), big);
}

TEST_P(PrefsTest, AKeySetOverAndOverIsMadeAgainAfterItsRowWentAway) {
    // The record is set again and again; whatever took its row away, the next set must make a
    // fresh one (and, on a file, store it).
    struct Case {
        const char* name;
        // A plain function pointer is enough here because the lambdas in the table capture
        // nothing.
        void (*remove)();
    };
    const Case cases[] = {
        {"delete the key", [] { Prefs::DeleteKey("record"); }},
        {"delete another key", [] { Prefs::DeleteKey("other"); }},
        {"delete all", [] { Prefs::DeleteAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetString("other", "x");
        // Several sets in a row bring the store to the state of updating an existing row before
        // that row is removed. A store that remembers "this row exists" would fail on the next set
        // if a delete did not clear that memory.
        for (const char* v : {"a", "bb", "ccc"}) ASSERT_TRUE(Prefs::SetString("record", v).ok());
        c.remove();
        EXPECT_TRUE(Prefs::SetString("record", "after").ok());
        EXPECT_TRUE(Prefs::HasKey("record"));
        EXPECT_EQ(Prefs::GetString("record"), "after");
        // Changing the kind straight after the row was remade checks that the int replaces the
        // text rather than sitting beside it.
        Prefs::SetInt("record", 7);
        EXPECT_EQ(Prefs::GetInt("record"), 7);
        // Leaves a text value behind, which the reopen check after the loop looks for.
        Prefs::SetString("record", "last");
    }
    // Reading back through a fresh connection shows that the last set reached the file and not
    // just some cached state. In memory the opposite holds: opening again starts an empty store.
    if (GetParam() == Backend::File) {
        Prefs::Close();
        ASSERT_TRUE(Prefs::OpenFile(dir_.File("prefs.sqlite3")).ok());
        EXPECT_EQ(Prefs::GetString("record"), "last");
    } else {
        Prefs::OpenInMemory();
        EXPECT_FALSE(Prefs::HasKey("record"));
    }
    EXPECT_TRUE(Prefs::SetString("record", "reopened").ok());
    EXPECT_EQ(Prefs::GetString("record"), "reopened");
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsTest, ::testing::Values(Backend::Memory, Backend::File),
                         [](const ::testing::TestParamInfo<Backend>& p) {
                             // The suffix becomes part of the test name, as in
                             // Backends/PrefsTest.SetGetHasAndDelete/File, and must be unique per
                             // value.
                             return p.param == Backend::Memory ? "Memory" : "File";
                         });

// Unlike PrefsTest, this fixture opens nothing itself, because each case chooses its own path and
// expects some opens to fail. TearDown therefore also calls Close when no store is open.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStderr(false); }
    void TearDown() override {
        Prefs::Close();
        Debug::SetStderr(true);
    }
    ScopedTempDir dir_;
};

TEST_F(PrefsFileTest, ReopenedStoreKeepsValues) {
    const std::string path = dir_.File("prefs.sqlite3");
    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    Prefs::SetInt("level", 42);
    Prefs::SetString("PlayerData", "{\"gold\":10000}");
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    // With the store closed, reads fall back to the default and writes return an error, so a
    // caller that is late in shutting down gets an answer instead of a crash.
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    EXPECT_FALSE(Prefs::SetInt("level", 1).ok());

    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    EXPECT_EQ(Prefs::GetInt("level"), 42);
    EXPECT_EQ(Prefs::GetString("PlayerData"), "{\"gold\":10000}");
}

TEST_F(PrefsFileTest, DamagedOrUnopenableFileIsAnErrorNotACrash) {
    // Two pages' worth of one repeated byte, so the file has no SQLite header at all.
    dir_.Write("junk.sqlite3", std::string(8192, '\x5a'));
    Status junk = Prefs::OpenFile(dir_.File("junk.sqlite3"));
    EXPECT_FALSE(junk.ok());
    EXPECT_FALSE(junk.error().empty());
    EXPECT_FALSE(Prefs::IsOpen());

    // A real store whose pages were overwritten past the header.
    const std::string path = dir_.File("prefs.sqlite3");
    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    // 200 values of 500 bytes are about 100,000 bytes of text, enough to spread the store over
    // many pages and to satisfy the size check below.
    for (int i = 0; i < 200; ++i) Prefs::SetString("k" + std::to_string(i), std::string(500, 'v'));
    Prefs::Close();
    std::string bytes = dir_.Read("prefs.sqlite3");
    ASSERT_GT(bytes.size(), 16384u);
    // The first 4096 bytes stay intact, so the header still looks right and the open has to check
    // further in to notice the damage. The pattern depends only on i, so each run damages the file
    // alike.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    dir_.Write("prefs.sqlite3", bytes);
    EXPECT_FALSE(Prefs::OpenFile(path).ok());
    EXPECT_FALSE(Prefs::IsOpen());

    EXPECT_EQ(dir_.Read("prefs.sqlite3"), bytes) << "a damaged store is never written to";

    // Cut short, or one page zeroed: the shapes a crash or a bad disk leave behind.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    for (int i = 0; i < 200; ++i) Prefs::SetString("k" + std::to_string(i), std::string(500, 'v'));
    Prefs::Close();
    const std::string sound = dir_.Read("prefs.sqlite3");
    std::string zeroed = sound;
    // Blanks bytes 8192 to 12287 and keeps the file's length, so neither the header nor the size
    // gives the damage away.
    std::fill(zeroed.begin() + 8192, zeroed.begin() + 12288, '\0');
    for (const std::string& damaged : {sound.substr(0, sound.size() / 2), zeroed}) {
        dir_.Write("prefs.sqlite3", damaged);
        Status st = Prefs::OpenFile(path);
        ASSERT_FALSE(st.ok());
        // The message has to say "damaged", so that this failure can be told from one such as a
        // missing directory.
        EXPECT_NE(st.error().find("damaged"), std::string::npos) << st.error();
        EXPECT_EQ(dir_.Read("prefs.sqlite3"), damaged);
    }

    // Two paths that cannot be opened as a file: one whose parent directory does not exist, and
    // one that is itself a directory.
    EXPECT_FALSE(Prefs::OpenFile(dir_.File("no/such/dir/prefs.sqlite3")).ok());
    EXPECT_FALSE(Prefs::OpenFile(dir_.path()).ok());

    // The caller's fallback works after a failure.
    Prefs::OpenInMemory();
    EXPECT_TRUE(Prefs::SetInt("x", 1).ok());
}

// A store killed in the middle of a burst of saves keeps the last save that was flushed.
TEST_F(PrefsFileTest, SurvivesAKillMidBurst) {
    const std::string path = dir_.File("prefs.sqlite3");
    const std::string padding(1500, 'p');
    // Save n stores the counter n + 1.
    auto open = [&path] { return Prefs::OpenFile(path).ok(); };
    // A save succeeds only once its Flush has succeeded too, so a save reported as done must
    // survive the kill. The padding makes each value long enough for a half-written one to show.
    auto save = [&padding](int64_t n) {
        return Prefs::SetString("counter", std::to_string(n + 1) + ":" + padding).ok() &&
               Prefs::Flush().ok();
    };
    testing::KilledWriter w =
        testing::KillMidWrite(open, save, 2000, std::chrono::milliseconds(1200));
    ASSERT_TRUE(w.killed) << "the writer stopped on its own";
    // The check needs at least one reported save; otherwise there is nothing to compare the store
    // with.
    ASSERT_GE(w.last, 0);
    // Turns the number of the last reported save into the counter it stored: save 41 wrote 42.
    const uint32_t last = static_cast<uint32_t>(w.last + 1);

    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    std::string stored = Prefs::GetString("counter");
    uint32_t value = static_cast<uint32_t>(std::stoul(stored.substr(0, stored.find(':'))));
    // The whole length must match, so a torn value is caught even if its counter is readable. For
    // 42 that is 2 digits, the colon and 1500 bytes of padding, 1503 in all.
    EXPECT_EQ(stored.size(), std::to_string(value).size() + 1 + 1500);
    // The kill may land after a commit and before its report, so one past the last report is
    // also a whole, committed save; anything older is a lost one.
    EXPECT_TRUE(value == last || value == last + 1) << "stored " << value << ", last " << last;
}

}  // namespace
}  // namespace nebrix::platform
