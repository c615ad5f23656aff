/*
 * Turns the JSON text of a level layout into checked LevelLayoutData. Parse walks the document
 * from the root down and fetches fields through the Need helpers, which throw a Fail with a
 * finished message at the first problem. ParseLevelLayout catches that, and the JSON library's own
 * exceptions, and returns a failed Result, so a half-filled layout never gets out. Order matters:
 * cover positions are range-checked before the cycle search uses them as indexes.
 */
#include "board/LevelLayout.h"

#include "platform/BoundedInput.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace nebrix {

namespace {

using platform::Result;
using json = nlohmann::json;

// Carries the message from any depth up to ParseLevelLayout. It does not derive from
// std::exception, so only a handler for Fail itself stops it.
struct Fail {
    std::string message;
};

// Builds the front part of a message: "Level/Level7", "card 3" and "suit" give Level/Level7: card
// 3: field "suit". An empty `what` drops the middle part, as for fields of the root.
std::string Where(std::string_view resource, std::string_view what, std::string_view field) {
    std::string s(resource);
    if (!what.empty()) s += ": " + std::string(what);
    s += ": field \"" + std::string(field) + "\"";
    return s;
}

// The returned reference points into obj, so it is good only while the parsed document lives.
// Callers check that obj is an object first; otherwise the message would call the field missing.
const json& Need(const json& obj, const char* field, std::string_view resource,
                 std::string_view what) {
    auto it = obj.find(field);
    if (it == obj.end()) throw Fail{Where(resource, what, field) + " is missing"};
    return *it;
}

// Both bounds are allowed values. A number written as 3.0 is refused, because the library holds it
// as floating point.
int NeedInt(const json& obj, const char* field, std::string_view resource, std::string_view what,
            int lo, int hi) {
    const json& v = Need(obj, field, resource, what);
    if (!v.is_number_integer())
        throw Fail{Where(resource, what, field) + " must be a whole number"};
    // Read wide and narrowed only after the range check, so 3000000000 is reported as out of range
    // instead of wrapping to some other int.
    long long n = v.get<long long>();
    if (n < lo || n > hi)
        throw Fail{Where(resource, what, field) + ": " + std::to_string(n) + " is outside " +
                   std::to_string(lo) + ".." + std::to_string(hi)};
    return static_cast<int>(n);
}

// Whole numbers are accepted as well as fractions. The limit holds in both directions and is
// itself allowed, and it is checked on the double before narrowing to float.
float NeedFloat(const json& obj, const char* field, std::string_view resource,
                std::string_view what, double limit) {
    const json& v = Need(obj, field, resource, what);
    if (!v.is_number()) throw Fail{Where(resource, what, field) + " must be a number"};
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit)
        throw Fail{Where(resource, what, field) + ": " + v.dump() + " is outside -" +
                   std::to_string(static_cast<int>(limit)) + ".." +
                   std::to_string(static_cast<int>(limit))};
    return static_cast<float>(d);
}

// Far beyond any table that fits the 1920 x 1080 canvas, and small enough that a hostile file
// cannot make dealing, the cover checks or the bot take seconds.
constexpr double kMaxPosition = 4000;
constexpr size_t kMaxCards = 200;
// This limit is per card, so with 200 cards the cycle search follows at most 200 * 16 = 3200 cover
// links.
constexpr size_t kMaxCovers = 16;
constexpr size_t kMaxStackCards = 200;

// Called before the entries are read, so an oversized list is refused without building any of it.
// Exactly `most` entries still pass.
void NeedAtMost(const json& list, size_t most, std::string_view resource, std::string_view what,
                std::string_view field) {
    if (list.size() > most)
        throw Fail{Where(resource, what, field) + ": " + std::to_string(list.size()) +
                   " entries, at most " + std::to_string(most)};
}

bool NeedBool(const json& obj, const char* field, std::string_view resource,
              std::string_view what) {
    const json& v = Need(obj, field, resource, what);
    if (!v.is_boolean()) throw Fail{Where(resource, what, field) + " must be true or false"};
    return v.get<bool>();
}

// A card lying (through its bot chain) on itself could never be uncovered.
void CheckNoCoverCycle(const std::vector<LevelLayoutCard>& cards, std::string_view resource) {
    // Open means the card is on the path being walked now; Done means everything below it was
    // searched without finding a cycle.
    enum class Mark { None, Open, Done };
    std::vector<Mark> mark(cards.size(), Mark::None);
    // The walk keeps its own stack instead of recursing. Each entry holds a card and the index of
    // the next bot entry to look at, so the walk resumes there after a child is finished.
    std::vector<std::pair<int, size_t>> stack;
    for (size_t start = 0; start < cards.size(); ++start) {
        if (mark[start] != Mark::None) continue;
        stack.push_back({static_cast<int>(start), 0});
        mark[start] = Mark::Open;
        while (!stack.empty()) {
            // These names refer into the stack's storage, which push_back may move. The push must
            // stay the last step of the loop body, after `next` has been advanced and `node` used.
            auto& [node, next] = stack.back();
            const auto& bot = cards[static_cast<size_t>(node)].bot;
            if (next >= bot.size()) {
                mark[static_cast<size_t>(node)] = Mark::Done;
                stack.pop_back();
                continue;
            }
            int child = bot[next++];
            // Meeting an Open card closes a loop. If card 0 lies on 1 and 1 on 0, the walk opens
            // 0, then 1, then meets 0 again and reports card 1. A Done child is skipped, so two
            // cards may share a card beneath them.
            if (mark[static_cast<size_t>(child)] == Mark::Open)
                throw Fail{Where(resource, "card " + std::to_string(node), "bot") +
                           ": cover cycle through card " + std::to_string(child)};
            if (mark[static_cast<size_t>(child)] == Mark::None) {
                mark[static_cast<size_t>(child)] = Mark::Open;
                stack.push_back({child, 0});
            }
        }
    }
}

LevelLayoutData Parse(std::string_view text, std::string_view resource) {
    // Runs on the raw text, before the parser builds a tree from it.
    if (platform::Status shape = platform::BoundedInput::CheckNesting(text); !shape)
        throw Fail{std::string(resource) + ": " + shape.error()};
    // With exceptions turned off, bad syntax comes back as a discarded value, which has to be
    // tested before root is used.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw Fail{std::string(resource) + ": not valid JSON"};
    if (!root.is_object()) throw Fail{std::string(resource) + ": the layout must be an object"};

    LevelLayoutData out;
    out.isRandomCard = NeedBool(root, "isRandomCard", resource, "");
    const json& cards = Need(root, "cards", resource, "");
    if (!cards.is_array() || cards.empty())
        throw Fail{Where(resource, "", "cards") + " must be a non-empty list"};
    NeedAtMost(cards, kMaxCards, resource, "", "cards");
    // Taken from the whole list before any card is read, so a bot entry may name a card further
    // down.
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        const json& c = cards[static_cast<size_t>(i)];
        std::string what = "card " + std::to_string(i);
        if (!c.is_object()) throw Fail{std::string(resource) + ": " + what + " must be an object"};
        LevelLayoutCard card;
        card.x = NeedFloat(c, "x", resource, what, kMaxPosition);
        card.y = NeedFloat(c, "y", resource, what, kMaxPosition);
        // The range check comes before the cast, so the enum never receives a number outside
        // 1..11.
        card.solvingType =
            static_cast<Types::SolvingType>(NeedInt(c, "solvingType", resource, what, 1, 11));
        card.number = NeedInt(c, "number", resource, what, 1, 13);
        card.suit = NeedInt(c, "suit", resource, what, 0, 4);
        card.isFlip = NeedBool(c, "isFlip", resource, what);
        // A card that lies on nothing may leave "bot" out.
        if (auto it = c.find("bot"); it != c.end()) {
            if (!it->is_array()) throw Fail{Where(resource, what, "bot") + " must be a list"};
            NeedAtMost(*it, kMaxCovers, resource, what, "bot");
            for (const json& b : *it) {
                if (!b.is_number_integer())
                    throw Fail{Where(resource, what, "bot") + " must hold card positions"};
                long long p = b.get<long long>();
                if (p < 0 || p >= n)
                    throw Fail{Where(resource, what, "bot") + ": position " + std::to_string(p) +
                               " is out of range 0.." + std::to_string(n - 1)};
                // The cycle search would refuse this too, but here the message can say plainly
                // what is wrong.
                if (p == i) throw Fail{Where(resource, what, "bot") + ": the card lies on itself"};
                card.bot.push_back(static_cast<int>(p));
            }
        }
        out.cards.push_back(std::move(card));
    }
    // Has to wait until every card is read, since covers may point forward, and it relies on each
    // position being within 0..n-1.
    CheckNoCoverCycle(out.cards, resource);

    if (auto it = root.find("stack"); it != root.end()) {
        if (!it->is_array()) throw Fail{Where(resource, "", "stack") + " must be a list"};
        NeedAtMost(*it, kMaxStackCards, resource, "", "stack");
        // Set by the presence of the list, not its length: an empty "stack" still counts as
        // authored.
        out.hasStack = true;
        for (size_t k = 0; k < it->size(); ++k) {
            const json& s = (*it)[k];
            std::string what = "stack card " + std::to_string(k);
            if (!s.is_object())
                throw Fail{std::string(resource) + ": " + what + " must be an object"};
            LevelLayoutStackCard sc;
            sc.number = NeedInt(s, "number", resource, what, 1, 13);
            sc.suit = NeedInt(s, "suit", resource, what, 0, 4);
            sc.funcType =
                static_cast<Types::FuncType>(NeedInt(s, "funcType", resource, what, 1, 12));
            out.stack.push_back(sc);
        }
    }
    return out;
}

}  // namespace

// The parameter `json` hides the alias of the same name, which is why the second handler spells
// out the library type.
Result<LevelLayoutData> ParseLevelLayout(std::string_view json, std::string_view resourceName) {
    try {
        return Parse(json, resourceName);
    } catch (const Fail& f) {
        return Result<LevelLayoutData>::Fail(f.message);
    } catch (const nlohmann::json::exception& e) {
        return Result<LevelLayoutData>::Fail(std::string(resourceName) + ": " + e.what());
    }
}

}  // namespace nebrix
