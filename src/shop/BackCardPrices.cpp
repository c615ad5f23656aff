/*
 * Turns the card back price list into a vector with exactly the requested number of entries,
 * whatever the text holds. Parsing only collects its complaints in the result; loading fetches the
 * text, parses it and logs them. Callers can therefore index the backs up to the count without
 * looking at the problems first.
 */
#include "shop/BackCardPrices.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace nebrix {

using nlohmann::json;

BackCardPrices ParseBackCardPrices(std::string_view text, size_t count) {
    BackCardPrices out;
    out.backs.resize(count);
    auto fail = [&](const std::string& what) { out.problems.push_back("cardbacks.json: " + what); };
    if (!platform::BoundedInput::CheckNesting(text)) {
        fail("nested too deeply");
        return out;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // fails the next test.
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("backs") || !doc["backs"].is_array()) {
        fail("\"backs\" must be a list");
        return out;
    }
    const json& list = doc["backs"];
    // A wrong length is reported but not fatal. With 3 entries for 5 backs, the first 3 are read
    // and the last 2 stay not for sale; surplus entries are ignored.
    if (list.size() != count)
        fail("lists " + std::to_string(list.size()) + " backs, the table has " +
             std::to_string(count));
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        const json& b = list[i];
        auto whole = [&](const char* key, int64_t lo, int64_t hi, int32_t& v) {
            if (!b.is_object() || !b.contains(key) || !b[key].is_number_integer()) return false;
            // Compared as unsigned first, because a value beyond the int64_t range would change in
            // the conversion below.
            if (b[key].is_number_unsigned() && b[key].get<uint64_t>() > uint64_t(hi)) return false;
            int64_t n = b[key].get<int64_t>();
            if (n < lo || n > hi) return false;
            v = int32_t(n);
            return true;
        };
        // Filled apart and stored only when both fields pass, so a valid currency beside a bad
        // price does not leave a back on sale for 0.
        BackCardPrice p;
        if (!whole("currencyType", 1, 2, p.currencyType) ||
            !whole("price", 0, BackCardPrices::kMaxPrice, p.price)) {
            fail("back " + std::to_string(i + 1) +
                 ": needs \"currencyType\" 1 or 2 and a \"price\" from 0; not for sale");
            continue;
        }
        out.backs[i] = p;
    }
    return out;
}

BackCardPrices LoadBackCardPrices(size_t count) {
    auto text = platform::Resources::LoadText("config/cardbacks");
    BackCardPrices prices;
    if (!text) {
        prices.backs.resize(count);
        prices.problems.push_back("cardbacks.json: the file is missing; no back is for sale");
    } else {
        prices = ParseBackCardPrices(*text, count);
    }
    for (const std::string& line : prices.problems) platform::Debug::LogError(line);
    return prices;
}

}  // namespace nebrix
