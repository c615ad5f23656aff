/*
 * Turns JSON text into a ShopConfig, with one Reader appending a line to config.problems for
 * whatever it refuses. ParseShopConfig stops early with an empty shop when the nesting, syntax or
 * top-level type is wrong; past those gates each list is read on its own, so a missing one leaves
 * the others intact. LoadShopConfig runs the resource text through the parser, keeps the last text
 * and result in statics, and logs the problems on each call, including calls answered from the
 * cache.
 */
#include "shop/ShopConfig.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace nebrix {

using nlohmann::json;

namespace {

constexpr size_t kMaxCategories = 6;
constexpr size_t kMaxTitle = 24;

struct Reader {
    ShopConfig& config;

    void Problem(const std::string& where, const std::string& what) {
        config.problems.push_back("shop.json: " + where + ": " + what);
    }

    // Writes out only on success; each refusal records one problem and returns false, so callers
    // just pass the failure on. The range test relies on max being non-negative, because it is
    // converted to uint64_t: 4294967297, which would narrow to 1, is compared as it stands and
    // refused.
    bool Int(const json& obj, const char* key, int32_t min, int32_t max, int32_t& out,
             const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            Problem(where, std::string("\"") + key + "\" is missing");
            return false;
        }
        // Accepts signed and unsigned integers alike, while 5.0 is held as a float and refused.
        if (!it->is_number_integer()) {
            Problem(where, std::string("\"") + key + "\" must be a whole number");
            return false;
        }
        // Compare wide so a huge number is refused rather than wrapped; the reader keeps
        // non-negative numbers unsigned, so those are compared as such.
        const bool inRange =
            it->is_number_unsigned()
                ? it->get<uint64_t>() <= uint64_t(max) && int64_t(it->get<uint64_t>()) >= min
                : it->get<int64_t>() >= min && it->get<int64_t>() <= max;
        if (!inRange) {
            Problem(where, std::string("\"") + key + "\" must be from " + std::to_string(min) +
                               " to " + std::to_string(max));
            return false;
        }
        out = int32_t(it->get<int64_t>());
        return true;
    }

    // goldOnly: a gold-for-crystals offer, whose kind is Gold whether written or not.
    bool Offer(const json& j, bool goldOnly, ShopOffer& out, const std::string& where) {
        if (!j.is_object()) {
            Problem(where, "an offer must be an object");
            return false;
        }
        int32_t type = int32_t(Types::RewardType::Gold);
        if (goldOnly) {
            // rewardType may be left out here, but if written it must be the integer 1. The
            // contains test has to come first, since operator[] on a const object requires the key
            // to exist.
            if (j.contains("rewardType") &&
                !(j["rewardType"].is_number_integer() && j["rewardType"].get<int64_t>() == 1)) {
                Problem(where, "a crystal offer sells gold (rewardType 1) only");
                return false;
            }
        } else if (!Int(j, "rewardType", 1, 12, type, where)) {
            return false;
        }
        int32_t quantity = 0, price = 0;
        if (!Int(j, "quantity", 1, ShopConfig::kMaxQuantity, quantity, where)) return false;
        if (!Int(j, "price", 1, ShopConfig::kMaxPrice, price, where)) return false;
        bool confirm = true;
        if (auto it = j.find("confirm"); it != j.end()) {
            // With goldOnly even a "confirm" of true is refused; the key may not appear at all.
            if (!it->is_boolean() || goldOnly) {
                Problem(where, goldOnly ? "a crystal offer always asks first"
                                        : "\"confirm\" must be true or false");
                return false;
            }
            confirm = it->get<bool>();
        }
        // Reached only when each field has passed, so a rejected entry never leaves a half-filled
        // offer.
        out = ShopOffer{Types::RewardType(type), quantity, price, confirm};
        return true;
    }

    // The cap counts accepted offers, not entries. With 30 entries of which only the first 3 are
    // bad, indexes 3 to 26 fill the 24 places and index 27 adds one problem and ends the loop.
    std::vector<ShopOffer> Offers(const json& root, const char* key, bool goldOnly,
                                  const std::string& prefix) {
        std::vector<ShopOffer> out;
        auto it = root.find(key);
        if (it == root.end()) {
            Problem(prefix, "the list is missing");
            return out;
        }
        if (!it->is_array()) {
            Problem(prefix, "must be a list of offers");
            return out;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            std::string where = prefix + "[" + std::to_string(i) + "]";
            if (out.size() == ShopConfig::kMaxOffersPerPage) {
                Problem(where, "more than " + std::to_string(ShopConfig::kMaxOffersPerPage) +
                                   " offers on one page; the rest are left out");
                break;
            }
            ShopOffer offer;
            if (Offer((*it)[i], goldOnly, offer, where)) out.push_back(offer);
        }
        return out;
    }

    // Keeps categories in file order. One with a bad title is skipped whole, so its products are
    // neither read nor reported; one whose products are all refused stays, with an empty list.
    void Sale(const json& root) {
        auto it = root.find("sale");
        if (it == root.end() || !it->is_array()) {
            Problem("sale",
                    it == root.end() ? "the list is missing" : "must be a list of categories");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            std::string where = "sale[" + std::to_string(i) + "]";
            const json& c = (*it)[i];
            if (config.sale.size() == kMaxCategories) {
                Problem(where, "more than " + std::to_string(kMaxCategories) +
                                   " categories; the rest are left out");
                break;
            }
            // The order matters: contains guards operator[], and is_string guards the string
            // reads, which throw on another type.
            if (!c.is_object() || !c.contains("title") || !c["title"].is_string() ||
                c["title"].get<std::string>().empty() ||
                c["title"].get<std::string>().size() > kMaxTitle) {
                Problem(where, "a category needs a \"title\" of 1 to " + std::to_string(kMaxTitle) +
                                   " characters");
                continue;
            }
            config.sale.push_back(
                {c["title"].get<std::string>(), Offers(c, "products", false, where + ".products")});
        }
    }
};

}  // namespace

ShopConfig ParseShopConfig(std::string_view text) {
    ShopConfig config;
    Reader reader{config};
    if (platform::Status shape = platform::BoundedInput::CheckNesting(text); !shape) {
        reader.Problem("file", shape.error() + "; the shop stays empty");
        return config;
    }
    // With exceptions off, malformed text comes back as a discarded value, which keeps the
    // no-throw promise.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        reader.Problem("file", "not valid JSON; the shop stays empty");
        return config;
    }
    // find on an array or number finds nothing, so without this test a root of [] would report six
    // missing lists instead of one problem.
    if (!root.is_object()) {
        reader.Problem("file", "must be an object; the shop stays empty");
        return config;
    }
    config.crystal = reader.Offers(root, "crystal", true, "crystal");
    reader.Sale(root);
    config.wild = reader.Offers(root, "wild", false, "wild");
    config.rocket = reader.Offers(root, "rocket", false, "rocket");
    config.nebrix = reader.Offers(root, "nebrix", false, "nebrix");
    config.buyItem = reader.Offers(root, "buyItem", false, "buyItem");
    return config;
}

ShopConfig LoadShopConfig() {
    auto text = platform::Resources::LoadText("config/shop");
    ShopConfig config;
    // Each scene build asks again; the same text parses to the same shop.
    static std::string lastText;
    static ShopConfig lastConfig;
    // Tells the first call apart from a text that happens to equal the initial lastText.
    static bool parsed = false;
    if (!text) {
        config.problems.push_back("shop.json: the file is missing; the shop stays empty");
    } else if (parsed && *text == lastText) {
        config = lastConfig;
    } else {
        config = ParseShopConfig(*text);
        lastText = *text;
        lastConfig = config;
        parsed = true;
    }
    for (const std::string& line : config.problems) platform::Debug::LogError(line);
    return config;
}

}  // namespace nebrix
