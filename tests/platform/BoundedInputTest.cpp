/*
 * Checks the two guards on text input: a cap on how many bytes are read from a file, and a cap on
 * how deeply brackets may nest. Both report a refusal as a failed result with a message and do not
 * throw, so the tests look at the result and, for files, at the error text.
 */
#include "platform/BoundedInput.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedTempDir;

// The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. The error has to name
// both the file and the limit.
TEST(BoundedInput, ReadsAFileUpToTheLimitAndRefusesOneByteMore) {
    ScopedTempDir dir;
    dir.Write("ten.json", "0123456789");
    auto ok = BoundedInput::ReadFile(dir.File("ten.json"), 10);
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok.value(), "0123456789");
    auto big = BoundedInput::ReadFile(dir.File("ten.json"), 9);
    ASSERT_FALSE(big);
    EXPECT_NE(big.error().find("ten.json"), std::string::npos) << big.error();
    EXPECT_NE(big.error().find("limit of 9 bytes"), std::string::npos) << big.error();
}

// Each must fail at once: reading any of them whole would hang or fill the memory.
TEST(BoundedInput, EndlessAndSpecialFilesAreRefusedWithoutReading) {
    ScopedTempDir dir;
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.json"));
    // Opening a FIFO for reading normally blocks until a writer appears, and here none ever does.
    ASSERT_EQ(mkfifo(dir.File("fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("dir.json"));
    for (const char* name : {"zero.json", "fifo.json", "dir.json"}) {
        auto r = BoundedInput::ReadFile(dir.File(name), BoundedInput::kMaxTextFileBytes);
        ASSERT_FALSE(r) << name;
        EXPECT_NE(r.error().find(name), std::string::npos) << r.error();
    }
    // The flag tells an absent file from one that exists but is refused. It is still true when the
    // last call starts, so that call has to set it back to false.
    bool missing = false;
    EXPECT_FALSE(BoundedInput::ReadFile(dir.File("none.json"), 100, &missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(BoundedInput::ReadFile(dir.File("zero.json"), 100, &missing));
    EXPECT_FALSE(missing);
}

// The limit is 3. The first row just fits, with one brace and two square brackets open at once,
// and the width row opens seven brackets but holds no more than three open together.
TEST(BoundedInput, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {"{\"a\":[[1]]}", true},
        {std::string(3, '[') + std::string(3, ']'), true},
        {std::string(4, '[') + std::string(4, ']'), false},
        {"[\"[[[[[[\"]", true},             // brackets inside a string
        {"[\"\\\"[[[[[[\"]", true},         // an escaped quote does not end it
        {"[[[]],[[]],[[]]]", true},         // width is not depth
        {std::string(300000, '{'), false},  // unbalanced and deep
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedInput::CheckNesting(c.text, 3).ok(), c.ok) << c.text.substr(0, 40);
    // Without a second argument the default limit applies, and it too must stop this text.
    EXPECT_FALSE(BoundedInput::CheckNesting(std::string(300000, '[')).ok());
}

}  // namespace
}  // namespace nebrix::platform
