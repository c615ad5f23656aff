/*
 * Feeds layout texts to ParseLevelLayout and checks both outcomes of the result it returns.
 * Accepted texts are checked field by field through value(); refused ones through error(), which
 * must name the resource and point at the cause. The refused texts are built as strings first,
 * then listed in a table that a single loop runs through.
 */
#include "board/LevelLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace nebrix {
namespace {

// The first card has a bot list and the second has none; the second stack card has suit 0. Both
// are accepted forms that the first test relies on.
const char* kGood = R"({"isRandomCard": false,
  "cards": [{"x": 0, "y": 10, "solvingType": 3, "number": 5, "suit": 1, "isFlip": false, "bot": [1]},
            {"x": 20.5, "y": 0, "solvingType": 1, "number": 13, "suit": 4, "isFlip": true}],
  "stack": [{"number": 7, "suit": 2, "funcType": 1}, {"number": 1, "suit": 0, "funcType": 10}]})";

TEST(LayoutParse, ReadsCardsCoverAndAuthoredStack) {
    auto r = ParseLevelLayout(kGood, "Level/Level3");
    ASSERT_TRUE(r.ok()) << r.error();
    const auto& l = r.value();
    EXPECT_FALSE(l.isRandomCard);
    ASSERT_EQ(l.cards.size(), 2u);
    EXPECT_EQ(l.cards[0].solvingType, Types::SolvingType::Bom);
    EXPECT_EQ(l.cards[0].bot, std::vector<int>{1});
    // A card without a bot field is no error: it gets an empty list and so lies on nothing.
    EXPECT_TRUE(l.cards[1].bot.empty());
    EXPECT_FLOAT_EQ(l.cards[1].x, 20.5f);
    ASSERT_TRUE(l.hasStack);
    ASSERT_EQ(l.stack.size(), 2u);
    EXPECT_EQ(l.stack[1].funcType, Types::FuncType::Wild);
    EXPECT_EQ(l.stack[1].suit, 0);
}

TEST(LayoutParse, NoStackMeansGenerated) {
    auto r = ParseLevelLayout(
        R"({"isRandomCard": true, "cards": [{"x":0,"y":0,"solvingType":1,"number":1,"suit":1,"isFlip":true}]})",
        "Level/Level1");
    ASSERT_TRUE(r.ok());
    // hasStack tells a layout without a stack from one that brings its own; the text here has no
    // "stack" field at all.
    EXPECT_FALSE(r.value().hasStack);
}

// Holds bare pointers, so the strings behind json must outlive the table. They are locals of the
// test and are not changed once the table is built.
struct BadCase {
    const char* what;
    const char* json;
    const char* mustMention;  // besides the resource name
};

TEST(LayoutParse, RefusesMalformedLayoutsNamingFileCardAndField) {
    const char* card0 = R"("x":0,"y":0,"solvingType":1,"number":1,"suit":1,"isFlip":true)";
    // Builds a two-card layout with the extra text added to card 0, which is why card0 has no
    // braces. Valid indices are 0 and 1, so a bot of [2] is the first one out of range and [0] is
    // the card itself.
    auto one = [&](const std::string& extra) {
        return std::string(R"({"isRandomCard":false,"cards":[{)") + card0 + extra +
               R"(},{"x":0,"y":0,"solvingType":1,"number":2,"suit":1,"isFlip":true}]})";
    };
    std::string unknownKind =
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":12,"number":1,"suit":1,"isFlip":true}]})";
    std::string rank =
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":1,"number":14,"suit":1,"isFlip":true}]})";
    std::string rank0 =
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":1,"number":0,"suit":1,"isFlip":true}]})";
    std::string outOfRange = one(R"(,"bot":[2])");
    std::string self = one(R"(,"bot":[0])");
    // Card 0 lies on 1, 1 on 2 and 2 on 0. Each index is in range and no card names itself, so
    // only following the whole chain finds the fault.
    std::string cycle = R"({"isRandomCard":false,"cards":[
        {"x":0,"y":0,"solvingType":1,"number":1,"suit":1,"isFlip":true,"bot":[1]},
        {"x":0,"y":0,"solvingType":1,"number":2,"suit":1,"isFlip":true,"bot":[2]},
        {"x":0,"y":0,"solvingType":1,"number":3,"suit":1,"isFlip":true,"bot":[0]}]})";
    std::string missing =
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":1,"suit":1,"isFlip":true}]})";
    std::string noFlag =
        R"({"cards":[{"x":0,"y":0,"solvingType":1,"number":1,"suit":1,"isFlip":true}]})";
    std::string badStack =
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":1,"number":1,"suit":1,"isFlip":true}],
        "stack":[{"number":3,"suit":1,"funcType":13}]})";
    std::string wrongType =
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":1,"number":"5","suit":1,"isFlip":true}]})";
    // A valid JSON number, but far beyond what a float can hold (about 3.4e38).
    std::string farAway =
        R"({"isRandomCard":false,"cards":[{"x":1e300,"y":0,"solvingType":1,"number":1,"suit":1,"isFlip":true}]})";
    // Joins n copies with commas and none at the end: "1" three times gives 1,1,1.
    auto many = [](const std::string& entry, int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? "," : "") + entry;
        return list;
    };
    std::string card = std::string("{") + card0 + "}";
    std::string tooManyCards = R"({"isRandomCard":true,"cards":[)" + many(card, 70000) + "]}";
    std::string tooManyStack = R"({"isRandomCard":true,"cards":[)" + card + R"(],"stack":[)" +
                               many(R"({"number":1,"suit":1,"funcType":1})", 10000) + "]}";
    // Index 1 is in range for card 0, so the range of the indices cannot be the reason for the
    // refusal.
    std::string tooManyCovers = one(R"(,"bot":[)" + many("1", 17) + "]");
    // The brackets balance, so the text is well formed and only its depth is wrong. A reader that
    // recurses without a limit could run out of call stack here instead of returning an error.
    std::string deep = R"({"isRandomCard":false,"cards":)" + std::string(300000, '[') +
                       std::string(300000, ']') + "}";
    const BadCase cases[] = {
        {"position far off the table", farAway.c_str(), "\"x\": 1e+300 is outside"},
        {"70,000 cards", tooManyCards.c_str(), "\"cards\": 70000 entries"},
        {"10,000 stack cards", tooManyStack.c_str(), "\"stack\": 10000 entries"},
        {"17 covers", tooManyCovers.c_str(), "card 0: field \"bot\""},
        {"nested 300,000 deep", deep.c_str(), "nested deeper"},
        {"unknown kind", unknownKind.c_str(), "\"solvingType\""},
        {"rank above 13", rank.c_str(), "\"number\""},
        {"rank 0", rank0.c_str(), "\"number\""},
        {"bot out of range", outOfRange.c_str(), "\"bot\""},
        {"bot on itself", self.c_str(), "\"bot\""},
        {"cover cycle", cycle.c_str(), "cycle"},
        {"missing rank", missing.c_str(), "\"number\" is missing"},
        {"missing isRandomCard", noFlag.c_str(), "\"isRandomCard\" is missing"},
        {"unknown function", badStack.c_str(), "stack card 0"},
        {"rank as text", wrongType.c_str(), "\"number\""},
        {"not JSON", "{\"cards\": [", "not valid JSON"},
        {"no cards", R"({"isRandomCard":true,"cards":[]})", "\"cards\""},
    };
    for (const auto& c : cases) {
        auto r = ParseLevelLayout(c.json, "Level/Level7");
        // Stops the test at the first layout that is accepted, because the lines below read an
        // error that would not be there.
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error().find("Level/Level7"), std::string::npos) << c.what << ": " << r.error();
        EXPECT_NE(r.error().find(c.mustMention), std::string::npos) << c.what << ": " << r.error();
    }
    // The table has room for one expected text per case, so the card index is checked here for two
    // of them.
    auto r = ParseLevelLayout(rank, "Level/Level7");
    EXPECT_NE(r.error().find("card 0"), std::string::npos) << r.error();
    r = ParseLevelLayout(outOfRange, "Level/Level7");
    EXPECT_NE(r.error().find("card 0"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace nebrix
