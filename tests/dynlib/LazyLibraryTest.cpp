#include "dynlib/LazyLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nebrix::dynlib {
namespace {

TEST(LazyLibrary, CallsThroughToTheOpenedLibrary) {
    auto cosine = reinterpret_cast<double (*)(double)>(Symbol("libm.so.6", "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    // Opened once: the second lookup answers the same address.
    EXPECT_EQ(Symbol("libm.so.6", "cos"), reinterpret_cast<void*>(cosine));
}

TEST(LazyLibrary, MissingLibrariesNamesEachFileThatFails) {
    EXPECT_EQ(MissingLibraries({"libm.so.6"}), "");
    std::string missing =
        MissingLibraries({"libm.so.6", "libnebrix-absent.so.1", "libnebrix-gone.so.2"});
    EXPECT_NE(missing.find("cannot load libnebrix-absent.so.1: "), std::string::npos) << missing;
    EXPECT_NE(missing.find("\ncannot load libnebrix-gone.so.2: "), std::string::npos) << missing;
    // dlerror's own words come along.
    EXPECT_NE(missing.find("No such file"), std::string::npos) << missing;
    EXPECT_EQ(missing.find("libm"), std::string::npos) << missing;
}

// A call into a library that is gone ends the process the way the loader would have at start,
// with the file named, instead of calling through a null address.
TEST(LazyLibraryDeathTest, ACallIntoAMissingLibraryExitsNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Symbol("libnebrix-absent.so.1", "f"), testing::ExitedWithCode(127),
                "cannot load libnebrix-absent.so.1: .*No such file");
    EXPECT_EXIT(Symbol("libm.so.6", "nebrix_no_such_function"), testing::ExitedWithCode(127),
                "cannot find nebrix_no_such_function in libm.so.6");
}

}  // namespace
}  // namespace nebrix::dynlib
