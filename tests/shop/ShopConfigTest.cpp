/*
 * Checks how shop text becomes lists of offers, and that a shop built from a damaged text still
 * works. The parser gives back the usable offers together with a list of problems, so most tests
 * look at both: what was kept, and whether the reason names the page, the position and the fault.
 * The authored file is also held to rules on pack sizes and price per piece. The last test builds
 * a whole scene and reads the logged errors.
 */
#include "shop/ItemProduct.h"
#include "shop/PopupBuyItem.h"
#include "shop/ShopConfig.h"
#include "shop/ShopWorld.h"

#include "platform/Debug.h"
#include "platform/Resources.h"

#include <set>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using RT = Types::RewardType;

// The other pages are present but empty, because a missing list is a problem of its own and would
// mix with those of buyItem.
std::string With(const std::string& buyItem) {
    return R"({"crystal":[],"sale":[],"wild":[],"rocket":[],"nebrix":[],"buyItem":)" + buyItem +
           "}";
}

// Looks for a part of a message, so the tests depend on the telling words and not on the full
// text.
bool Mentions(const ShopConfig& c, const std::string& part) {
    for (const auto& p : c.problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(ShopConfigParse, TheAuthoredFileIsCleanAndOffersPacksOfOneAndFiveOfEveryItem) {
    // Reads the assets from the source tree, so the test judges the file as it was authored.
    platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    auto text = platform::Resources::LoadText("config/shop");
    ASSERT_TRUE(text);
    ShopConfig c = ParseShopConfig(*text);
    // The message is evaluated only when the check fails, and then the list has a first element to
    // show.
    EXPECT_TRUE(c.problems.empty()) << c.problems.front();
    for (RT type : {RT::ItemSee, RT::ItemDouble, RT::ItemLucky, RT::ItemClearBomb, RT::ItemUnlock,
                    RT::ItemClearUpDown}) {
        std::set<int32_t> packs;
        for (const ShopOffer& o : c.buyItem)
            if (o.rewardType == type) packs.insert(o.quantity);
        EXPECT_TRUE(packs.count(1) && packs.count(5)) << int(type);
    }
    EXPECT_FALSE(c.crystal.empty());
    EXPECT_FALSE(c.sale.empty());
    for (auto* page : {&c.wild, &c.rocket, &c.nebrix}) EXPECT_FALSE(page->empty());
    // A bigger pack never costs more a piece than the smallest of the same goods.
    for (const auto* page : {&c.buyItem, &c.wild, &c.rocket, &c.nebrix})
        for (const ShopOffer& big : *page)
            for (const ShopOffer& small : *page)
                if (big.rewardType == small.rewardType && big.quantity > small.quantity) {
                    // Divides as double, since whole number division would hide small differences.
                    // A pack of 5 for 1200 costs 240 a piece, so a single one at 230 would fail.
                    EXPECT_LE(double(big.price) / big.quantity,
                              double(small.price) / small.quantity);
                }
}

TEST(ShopConfigParse, ABadOfferIsDroppedWithItsReasonAndTheGoodOnesStay) {
    // The two huge prices guard against wrapping: 99999999999 does not fit in 32 bits, and
    // 18446744073709551615 would become -1 if taken as a signed 64-bit number. Both must be
    // reported as out of range.
    struct Case {
        const char* offer;
        const char* reason;
    } cases[] = {
        {R"(3)", "must be an object"},
        {R"({"quantity":1,"price":300})", "\"rewardType\" is missing"},
        {R"({"rewardType":0,"quantity":1,"price":300})", "\"rewardType\" must be from 1 to 12"},
        {R"({"rewardType":13,"quantity":1,"price":300})", "\"rewardType\" must be from 1"},
        {R"({"rewardType":"8","quantity":1,"price":300})", "whole number"},
        {R"({"rewardType":8,"quantity":0,"price":300})", "\"quantity\" must be from 1"},
        {R"({"rewardType":8,"quantity":-5,"price":300})", "\"quantity\" must be from 1"},
        {R"({"rewardType":8,"quantity":1.5,"price":300})", "whole number"},
        {R"({"rewardType":8,"quantity":1,"price":0})", "\"price\" must be from 1"},
        {R"({"rewardType":8,"quantity":1,"price":99999999999})", "\"price\" must be from 1"},
        {R"({"rewardType":8,"quantity":1,"price":18446744073709551615})", "\"price\" must be"},
        {R"({"rewardType":8,"quantity":1})", "\"price\" is missing"},
        {R"({"rewardType":8,"quantity":1,"price":300,"confirm":"no"})", "true or false"},
    };
    const std::string good = R"({"rewardType":10,"quantity":5,"price":1200})";
    for (const Case& c : cases) {
        // The bad offer comes first, so its message must name index 0, and the good one after it
        // shows that reading goes on.
        ShopConfig config = ParseShopConfig(With("[" + std::string(c.offer) + "," + good + "]"));
        EXPECT_TRUE(Mentions(config, "buyItem[0]")) << c.offer;
        EXPECT_TRUE(Mentions(config, c.reason))
            << c.offer << " -> " << ::testing::PrintToString(config.problems);
        // The good offer does not mention "confirm", so the true expected here is the default.
        EXPECT_EQ(config.buyItem, (std::vector<ShopOffer>{{RT::ItemLucky, 5, 1200, true}}));
    }
}

TEST(ShopConfigParse, CrystalOffersSellGoldOnlyAndAlwaysAsk) {
    // The reward type may be left out or given as 1, and both become Gold. Offer 2 names another
    // type and offer 3 turns the question off, so each is dropped with a problem instead of being
    // corrected.
    ShopConfig c = ParseShopConfig(R"({"crystal":[
        {"quantity":1000,"price":10},
        {"rewardType":1,"quantity":2750,"price":25},
        {"rewardType":8,"quantity":1,"price":1},
        {"quantity":1000,"price":10,"confirm":false}],
      "sale":[],"wild":[],"rocket":[],"nebrix":[],"buyItem":[]})");
    EXPECT_EQ(c.crystal,
              (std::vector<ShopOffer>{{RT::Gold, 1000, 10, true}, {RT::Gold, 2750, 25, true}}));
    EXPECT_TRUE(Mentions(c, "crystal[2]"));
    EXPECT_TRUE(Mentions(c, "crystal[3]"));
}

TEST(ShopConfigParse, BrokenOrEmptyFilesGiveAnEmptyShopAndSayWhy) {
    // With 300000 open brackets, a parser that recurses without a limit could run out of stack.
    // The expected answer is a message about the depth. The string must outlive cases, which holds
    // only a pointer to its characters.
    const std::string deep = "{\"crystal\":" + std::string(300000, '[') + "]}";
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"crystal\": [", "not valid JSON"},
        {"[]", "must be an object"},
        {"{}", "crystal: the list is missing"},
        {R"({"crystal":{},"sale":[],"wild":[],"rocket":[],"nebrix":[],"buyItem":[]})",
         "crystal: must be a list"},
        {R"({"crystal":[],"sale":[{"products":[]}],"wild":[],"rocket":[],"nebrix":[],"buyItem":[]})",
         "sale[0]: a category needs a \"title\""},
        {deep.c_str(), "nested deeper than"},
    };
    for (const Case& c : cases) {
        ShopConfig config = ParseShopConfig(c.text);
        EXPECT_TRUE(Mentions(config, c.reason)) << c.text;
        EXPECT_TRUE(config.crystal.empty() && config.sale.empty() && config.buyItem.empty());
    }
    // A list that is present but empty is valid, unlike one that is missing.
    ShopConfig empty = ParseShopConfig(With("[]"));
    EXPECT_TRUE(empty.problems.empty());
}

TEST(ShopConfigParse, APageKeepsItsFirstOffersUpToTheCap) {
    std::string list = "[";
    // Makes three offers more than the cap, priced 100, 101, 102 and so on. The price tells them
    // apart, so a first price of 100 shows that the surplus was cut from the end.
    for (size_t i = 0; i < ShopConfig::kMaxOffersPerPage + 3; ++i)
        list += std::string(i ? "," : "") + R"({"rewardType":8,"quantity":1,"price":)" +
                std::to_string(100 + i) + "}";
    ShopConfig c = ParseShopConfig(With(list + "]"));
    ASSERT_EQ(c.buyItem.size(), ShopConfig::kMaxOffersPerPage);
    EXPECT_EQ(c.buyItem.front().price, 100);
    EXPECT_TRUE(Mentions(c, "the rest are left out"));
}

// A scene built over a damaged file logs what it dropped and sells what is left.
class ShopBadFileTest : public testing::ShopWorld {
protected:
    // Gives the scene a buyItem page whose first offer has a negative price and whose second is
    // good.
    std::string ConfigText() const override {
        return With(R"([{"rewardType":10,"quantity":1,"price":-1},
                        {"rewardType":10,"quantity":5,"price":1200}])");
    }
    void SetUp() override {
        // The sink is added before the base SetUp, so errors logged while the scene is being built
        // are caught.
        sink_ = platform::Debug::AddSink([this](platform::LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied into a string to be kept after the call.
            if (level == platform::LogLevel::Error) errors.emplace_back(text);
        });
        ShopWorld::SetUp();
    }
    // The sink holds a pointer to this fixture, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override { platform::Debug::RemoveSink(sink_); }
    std::vector<std::string> errors;
    int sink_ = 0;
};

TEST_F(ShopBadFileTest, LogsTheDroppedOfferAndSellsTheRest) {
    // Exactly one error for two offers: the good one is not logged. Stopping here also protects
    // the access to errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("buyItem[0]"), std::string::npos);
    registry->OpenPopupBuyItem(RT::ItemLucky);
    // The popup shows one product, the pack of 5 for 1200, since the dropped offer leaves no empty
    // place in the list.
    ASSERT_EQ(PopupBuyItem::Instance()->listItemProduct.size(), 1u);
    EXPECT_EQ(PopupBuyItem::Instance()->listItemProduct[0]->price, 1200);
    registry->OpenShop(ShopTab::WILD);  // an empty page still opens
    EXPECT_TRUE(Shown(PopupName::SHOP));
}

}  // namespace
}  // namespace nebrix
