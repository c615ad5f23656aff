#include "platform/sdl/TextCache.h"

#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nebrix::testing {
namespace {

using platform::sdl::TextCache;

// Without the font every text used to be drawn blank, with only a log line to say why.
TEST(FontCheck, AMissingFontIsNamedWithWhereItWasSought) {
    TempDir empty;
    auto missing = TextCache::CheckFonts({empty.path()});
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("DejaVuSans.ttf"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find(empty.path()), std::string::npos) << missing.error();

    TempDir fonts;
    std::ofstream(fonts.path() + "/DejaVuSans.ttf") << "glyphs";
    EXPECT_TRUE(TextCache::CheckFonts({empty.path(), fonts.path()}).ok());
    EXPECT_TRUE(TextCache::CheckFonts(TextCache::DefaultFontDirs()).ok())
        << "the game's own font dirs hold the font on this machine";
}

}  // namespace
}  // namespace nebrix::testing
