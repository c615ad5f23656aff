// Remote values and analytics events.

#include "backend/ServiceApi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "backend/Api.h"
#include "backend/ApiError.h"
#include "backend/CountryLookup.h"
#include "backend/Limits.h"
#include "backend/Player.h"
#include "backend/RequestBody.h"

namespace nebrix::backend {

using nlohmann::json;

namespace {

constexpr std::size_t kConfigValueBytes = 4096;
// Bounds both the clientId of a config fetch and the source of an event batch.
constexpr std::size_t kClientIdBytes = 128;
constexpr std::size_t kEventsPerCall = 100;
constexpr std::size_t kEventNameBytes = 128;
// Microseconds in a second, the unit of the now_ clock and of the times stored from it.
constexpr std::int64_t kMicros = 1000000;

// "YYYY-MM-DDTHH:MM:SS", with up to seven digits of a second after it: the day is what the
// counts group by, so nothing else is taken.
bool LocalTimeShape(const std::string& t) {
    // A 'd' stands for one digit; each other character must match itself.
    static const char* kShape = "dddd-dd-ddTdd:dd:dd";
    // 19 characters are the time in whole seconds. 20 would be a dot with no digit after it, and
    // 27 is the dot plus seven digits.
    if (t.size() < 19 || t.size() == 20 || t.size() > 27) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(t[i]));
        // The first 19 characters follow the pattern, index 19 must be the dot and the rest must
        // be digits. Testing i < 19 first also keeps the pattern from being read past its end.
        if (i < 19 ? (kShape[i] == 'd' ? !digit : t[i] != kShape[i])
                   : (i == 19 ? t[i] != '.' : !digit))
            return false;
    }
    return true;
}

// "Level_<n>_win" / "Level_<n>_lose": the level, or 0.
int LevelOf(const std::string& name, bool& won) {
    if (name.rfind("Level_", 0) != 0) return 0;
    // 6 is the length of "Level_", so the search finds the underscore that closes the number.
    std::size_t end = name.find('_', 6);
    // Refuses a missing or empty number and one of more than six digits. The largest result is
    // 999999, so the sum below cannot overflow an int.
    if (end == std::string::npos || end == 6 || end - 6 > 6) return 0;
    // Takes the whole rest of the name, so "Level_3_win_fast" is not counted as a win.
    std::string suffix = name.substr(end);
    if (suffix != "_win" && suffix != "_lose") return 0;
    int level = 0;
    for (std::size_t i = 6; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        level = level * 10 + (name[i] - '0');
    }
    // Written only for a name that matched, so the caller must set won beforehand. "Level_007_win"
    // gives level 7 and won true.
    won = suffix == "_win";
    return level;
}

// Walks both names together, comparing runs of digits by value and other characters one by one.
// For "Level_2_win" and "Level_10_win" the runs are "2" and "10", and the shorter one is the
// smaller number.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            // A run of zeros makes find_first_not_of return npos; the min turns that into the
            // run's length, so "0" and "000" both become empty and compare equal.
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            // Without leading zeros, more digits means a larger number, and equal lengths compare
            // correctly as text. No conversion to an integer is needed, so a run of any length
            // works.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out: the one with less left goes first. "Level_07" and "Level_7" leave
    // nothing on either side, so neither is less and a stable sort keeps their order.
    return a.size() - i < b.size() - j;
}

}  // namespace

// CountryLookup is built from options_, not from the parameter, which has been moved from by then.
// This relies on options_ being declared before country_ in the class.
ServiceApi::ServiceApi(Store& store, NowMicros now, ServiceOptions options)
    : store_(store),
      now_(std::move(now)),
      options_(std::move(options)),
      country_(std::make_unique<CountryLookup>(options_.geoDatabaseDir)) {}

// Defined here because the header only forward-declares CountryLookup, and unique_ptr needs the
// full type to delete it.
ServiceApi::~ServiceApi() = default;

// Throttles over a sliding window: each granted fetch leaves a row, and the rows younger than the
// window are counted. Count and insert share one write transaction, so that parallel fetches do
// not each pass on the same count.
Response ServiceApi::FetchConfig(const json& raw, const std::string& peer) {
    RequestBody body(raw);
    // The device's id when it sends one; else its address, so a client cannot dodge the
    // throttle by sending nothing.
    std::string client =
        body.Text("clientId", kClientIdBytes, Presence::Optional).value_or("peer:" + peer);
    const std::int64_t now = now_();
    const std::int64_t window = std::int64_t{options_.configFetchWindowSeconds} * kMicros;
    std::int64_t retryAfter = 0;
    json values = json::object();
    store_.Transact(TxKind::Write, [&](Tx& tx) {
        // Expired rows go first, so the count below covers just the window and the table does not
        // keep a client's old fetches. A row exactly one window old has expired.
        tx.Run("DELETE FROM config_fetches WHERE client_id = $1 AND fetched_at <= $2",
               {client, now - window});
        Rows recent = tx.Run(
            "SELECT COUNT(*), MIN(fetched_at) FROM config_fetches WHERE client_id = $1", {client});
        std::int64_t count = recent.empty() ? 0 : recent[0].Int(0);
        // A refused fetch returns before the insert, so retrying while throttled does not lengthen
        // the wait.
        if (count >= options_.configFetchLimit) {
            // MIN is NULL when the client has no rows, which gets here only with a limit of zero
            // or less; the wait is then a full window.
            std::int64_t oldest = recent[0].IsNull(1) ? now : recent[0].Int(1);
            // Time until the oldest fetch leaves the window, rounded up to whole seconds. With a
            // 3600 s window and an oldest fetch 10.5 s ago, 3589.5 becomes 3590. It must be at
            // least 1, since a positive value is what marks the call as throttled after the
            // transaction.
            retryAfter = std::max<std::int64_t>(1, (oldest + window - now + kMicros - 1) / kMicros);
            return;
        }
        tx.Run("INSERT INTO config_fetches (client_id, fetched_at) VALUES ($1, $2)", {client, now});
        for (const Row& row : tx.Run("SELECT key, value FROM remote_config ORDER BY key"))
            values[row.Text(0)] = row.Text(1);
    });
    if (retryAfter > 0) {
        return Response{429,
                        {{"error", "Throttled"},
                         {"errorMessage", "too many fetches of the remote values: try again in " +
                                              std::to_string(retryAfter) + " s"},
                         {"retryAfterSeconds", retryAfter}}};
    }
    // The clock counts microseconds; fetchedAt goes out in milliseconds.
    return Response{200, {{"values", values}, {"fetchedAt", now / 1000}}};
}

// Runs inside the caller's transaction and is made to be repeated: a batch sent again adds nothing
// and is reported as duplicates.
json ServiceApi::WriteEvents(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    std::string source = *body.Text("source", kClientIdBytes);
    const json* events = body.Find("events");
    if (!events || !events->is_array())
        throw ApiError::Invalid("events must be a list of {id, name, localTime}");
    if (events->size() > kEventsPerCall)
        throw ApiError::TooLarge("at most " + std::to_string(kEventsPerCall) +
                                 " events go in one call");
    struct Parsed {
        std::int64_t id;
        std::string name, localTime;
    };
    // The whole batch is checked before the first insert, so one malformed event refuses the call
    // without storing the events ahead of it.
    std::vector<Parsed> parsed;
    for (const json& e : *events) {
        if (!e.is_object()) throw ApiError::Invalid("an event must be an object");
        RequestBody event(e);
        // Zero lies outside the accepted range of 1 to INT64_MAX, so as the fallback it can only
        // mean that the id is absent. The limit of 27 is the longest time LocalTimeShape accepts.
        Parsed p{event.Int("id", 1, INT64_MAX, 0), *event.Text("name", kEventNameBytes),
                 *event.Text("localTime", 27)};
        if (p.id == 0) throw ApiError::Invalid("an event needs its id");
        if (!LocalTimeShape(p.localTime))
            throw ApiError::Invalid("localTime must read YYYY-MM-DDTHH:MM:SS[.fraction]");
        parsed.push_back(std::move(p));
    }
    const std::int64_t now = now_();
    std::int64_t stored = 0;
    for (const Parsed& p : parsed) {
        // local_day is the first ten characters of localTime, which the shape check has guaranteed
        // to be the date part. An event already stored hits the conflict clause and adds nothing
        // to the count of changes.
        tx.Run(
            "INSERT INTO analytics_events (player_id, source, event_id, name, local_day, "
            "local_time, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
            "ON CONFLICT (player_id, source, event_id) DO NOTHING",
            {player.id, source, p.id, p.name, p.localTime.substr(0, 10), p.localTime, now});
        stored += tx.Changes();
    }
    // If 40 of 100 events are new, this answers stored 40 and duplicates 60. An id repeated within
    // one batch counts as a duplicate too.
    return {{"stored", stored}, {"duplicates", static_cast<std::int64_t>(parsed.size()) - stored}};
}

// Creates the key or replaces its value and time. A value of exactly 4096 bytes is still accepted,
// and an empty one passes the size check.
void ServiceApi::SetConfig(const std::string& key, const std::string& value) {
    RequestBody::CheckText("the key", key, limits::kKeyBytes);
    if (value.size() > kConfigValueBytes)
        throw ApiError::TooLarge("a value holds at most " + std::to_string(kConfigValueBytes) +
                                 " bytes");
    store_.Transact(TxKind::Write, [&](Tx& tx) {
        tx.Run(
            "INSERT INTO remote_config (key, value, updated_at) VALUES ($1, $2, $3) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value, "
            "updated_at = excluded.updated_at",
            {key, value, now_()});
    });
}

bool ServiceApi::DeleteConfig(const std::string& key) {
    bool deleted = false;
    store_.Transact(TxKind::Write, [&](Tx& tx) {
        tx.Run("DELETE FROM remote_config WHERE key = $1", {key});
        // Tells the caller whether the key existed; deleting an absent key is not an error.
        deleted = tx.Changes() > 0;
    });
    return deleted;
}

// An absent key gives nullopt, which stays distinct from a key whose value is empty.
std::optional<std::string> ServiceApi::GetConfig(const std::string& key) {
    std::optional<std::string> value;
    store_.Transact(TxKind::Read, [&](Tx& tx) {
        Rows rows = tx.Run("SELECT value FROM remote_config WHERE key = $1", {key});
        if (!rows.empty()) value = rows[0].Text(0);
    });
    return value;
}

std::vector<std::pair<std::string, std::string>> ServiceApi::ListConfig() {
    std::vector<std::pair<std::string, std::string>> out;
    store_.Transact(TxKind::Read, [&](Tx& tx) {
        for (const Row& row : tx.Run("SELECT key, value FROM remote_config ORDER BY key"))
            out.emplace_back(row.Text(0), row.Text(1));
    });
    return out;
}

// Gives one entry for each pair of day and name, counted by the database and then sorted again
// here, because SQL orders the names as plain text.
std::vector<ServiceApi::EventCount> ServiceApi::CountEvents() {
    std::vector<EventCount> out;
    store_.Transact(TxKind::Read, [&](Tx& tx) {
        for (const Row& row : tx.Run("SELECT local_day, name, COUNT(*) FROM analytics_events "
                                     "GROUP BY local_day, name ORDER BY local_day, name"))
            out.push_back({row.Text(0), row.Text(1), row.Int(2)});
    });
    // Level_2_win before Level_10_win: numbers inside names compare as numbers.
    std::stable_sort(out.begin(), out.end(), [](const EventCount& a, const EventCount& b) {
        // Days are written year first with fixed widths, so text order is date order.
        if (a.day != b.day) return a.day < b.day;
        return NaturalLess(a.name, b.name);
    });
    return out;
}

std::int64_t ServiceApi::EventTotal(const std::vector<EventCount>& counts) {
    std::int64_t total = 0;
    for (const EventCount& c : counts) total += c.count;
    return total;
}

// Adds up the days: Level_3_win counted 4 and 6 on two days with Level_3_lose at 5 becomes level
// 3, won 10, lost 5. The map merges the entries and puts the levels in order.
std::vector<ServiceApi::LevelOutcome> ServiceApi::LevelCurve(
    const std::vector<EventCount>& counts) {
    std::map<int, LevelOutcome> levels;
    for (const EventCount& c : counts) {
        bool won = false;
        int level = LevelOf(c.name, won);
        // Drops names that are not level results, and also a level numbered 0, which LevelOf
        // cannot tell apart from no match.
        if (level <= 0) continue;
        LevelOutcome& o = levels[level];
        o.level = level;
        (won ? o.won : o.lost) += c.count;
    }
    std::vector<LevelOutcome> out;
    for (const auto& [level, outcome] : levels) out.push_back(outcome);
    return out;
}

std::pair<int, json> ServiceApi::Country(const std::string& peer) {
    return country_->Answer(peer, options_.localCountry);
}

}  // namespace nebrix::backend
