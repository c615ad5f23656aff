/*
 * Checks the small text and byte helpers: URL-safe base64, percent-encoding, the S256 challenge,
 * text comparison and random bytes. Each test stands alone and, apart from the random bytes,
 * compares with fixed results.
 */
#include "codec/Base64Url.h"
#include "codec/RandomBytes.h"
#include "codec/SameText.h"
#include "codec/Sha256.h"
#include "codec/UrlEncode.h"

#include <gtest/gtest.h>

#include <string>

namespace nebrix::codec {
namespace {

// Base64Url takes a pointer and a length, so the input may hold bytes of any value.
std::string B64(std::string_view s) {
    return Base64Url(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// RFC 4648's vectors, without padding, and the two digits that differ from plain base64.
TEST(Codec, Base64UrlDropsPaddingAndUsesTheUrlDigits) {
    // The last pair covers both special digits: the bytes fb ff split into the six-bit groups 62,
    // 63 and 60, which are '-', '_' and '8'.
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(B64(in), out) << in;
}

TEST(Codec, UrlEncodeKeepsOnlyTheUnreservedBytes) {
    // A space becomes %20 and not '+', and a two-byte UTF-8 letter is encoded byte by byte. The
    // last input needs its explicit length, since a plain literal would end at the NUL.
    const std::pair<std::string, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"http://127.0.0.1:80/x?y", "http%3A%2F%2F127.0.0.1%3A80%2Fx%3Fy"},
        {"\xc3\xa9", "%C3%A9"},
        {std::string("\0+", 2), "%00%2B"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(UrlEncode(in), out);
}

// The example of RFC 7636, appendix B.
TEST(Codec, S256IsThePkceChallengeOfTheVerifier) {
    EXPECT_EQ(S256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Codec, SameTextNeedsTheSameLengthAndBytes) {
    EXPECT_TRUE(SameText("", ""));
    EXPECT_TRUE(SameText("st-42", "st-42"));
    EXPECT_FALSE(SameText("st-42", "st-4"));
    EXPECT_FALSE(SameText("st-42", "st-43"));
    // The texts differ only after a NUL, so a comparison that stops there would wrongly call them
    // equal.
    EXPECT_FALSE(SameText(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
}

TEST(Codec, RandomBytesFillsWhatIsAskedFor) {
    EXPECT_TRUE(RandomBytes(0).empty());
    auto a = RandomBytes(32), b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two honest draws of 32 bytes match with a chance of 1 in 2 to the power 256, so a match
    // means the bytes are not random.
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace nebrix::codec
