/*
 * Checks that Utf8::Length counts code points, not bytes, and returns nullopt for malformed input,
 * and that HasControl finds control characters. An empty string is well formed and has length 0.
 */
#include <gtest/gtest.h>

#include "backend/Utf8.h"

namespace nebrix::backend {
namespace {

TEST(Utf8, CountsCodePointsAndRefusesMalformedBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::size_t> length;
    } cases[] = {
        {"ascii", "Anonymous", 9},
        {"two-byte", "\xC3\xA9t\xC3\xA9", 3},
        {"four-byte", "\xF0\x9F\x9A\x80", 1},
        {"empty", "", 0},
        {"lone continuation", "\x80", std::nullopt},
        {"cut short", "\xE2\x82", std::nullopt},
        {"overlong slash", "\xC0\xAF", std::nullopt},
        {"surrogate", "\xED\xA0\x80", std::nullopt},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"latin-1 byte", "caf\xE9", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Length(c.bytes), c.length) << c.what;
    EXPECT_TRUE(Utf8::HasControl("a\nb"));
    EXPECT_TRUE(Utf8::HasControl("\xC2\x85"));  // NEL, a C1 control
    // The last letter but one is encoded as E1 BB 85. Its final byte equals the second byte of
    // NEL, so a search for bare 85 bytes would wrongly report a control character.
    EXPECT_FALSE(Utf8::HasControl("Nguy\xE1\xBB\x85n"));
}

}  // namespace
}  // namespace nebrix::backend
