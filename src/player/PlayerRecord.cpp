/*
 * Turns the player record into JSON text and back, tolerating damaged input. Writing is left to
 * RecordWriter. Reading starts from a default record and lets a Reader overwrite the fields whose
 * keys hold a fitting value, while a ParseReport collects what had to be replaced. Lists and quest
 * counters are handled after the plain fields, as they have their own rules for missing or bad
 * entries. The caller uses the report to decide whether the original text must be set aside.
 */
#include "player/PlayerRecord.h"

#include "player/RecordKeys.h"
#include "player/RecordWriter.h"

#include "platform/BoundedInput.h"
#include "platform/Clock.h"
#include "platform/StoredTime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace nebrix {

using nlohmann::json;

namespace {

// Folds only the ASCII letters A to Z; other bytes must match exactly, so the result does not
// depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The exact key, else the last key equal but for case (a general serializer's lenient match).
const json* Find(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    if (it != obj.end()) return &*it;
    const json* found = nullptr;
    // Items come in sorted key order and later matches replace earlier ones. With both "GOLD" and
    // "Gold" stored and "gold" asked for, "Gold" wins because it sorts last.
    for (auto& [k, v] : obj.items())
        if (EqualsIgnoreCase(k, key)) found = &v;
    return found;
}

// A whole number in 32-bit range; a float counts only when it has no fraction.
bool ReadInt(const json& v, int32_t& out) {
    if (v.is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned. They are compared as such
        // first, since a huge one read as int64_t could turn negative and slip past the range
        // test.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int32_t>(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is tested before the cast because converting a double outside it is undefined.
        // 3.0 is taken as 3, while 3.5 and 1e10 are refused.
        if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

// Reads single fields from one JSON object. A missing key leaves the field alone and is not
// reported; a value of the wrong type leaves it alone too but is counted. It holds references, so
// the object and report must outlive it.
struct Reader {
    const json& obj;
    ParseReport& report;

    void Int(std::string_view key, int32_t& field) {
        const json* v = Find(obj, key);
        if (!v) return;
        int32_t value = 0;
        if (ReadInt(*v, value))
            field = value;
        else
            ++report.wrongTypedFields;
    }
    void Bool(std::string_view key, bool& field) {
        const json* v = Find(obj, key);
        if (!v) return;
        if (v->is_boolean())
            field = v->get<bool>();
        else
            ++report.wrongTypedFields;
    }
    // A null text keeps the default; there is no "no text" for a name.
    void Text(std::string_view key, std::string& field) {
        const json* v = Find(obj, key);
        if (!v || v->is_null()) return;
        if (v->is_string())
            field = v->get<std::string>();
        else
            ++report.wrongTypedFields;
    }
    // Unlike Text, null is a real value here meaning that no text is set, so it clears the field
    // instead of keeping the default.
    void OptionalText(std::string_view key, std::optional<std::string>& field) {
        const json* v = Find(obj, key);
        if (!v) return;
        if (v->is_null())
            field.reset();
        else if (v->is_string())
            field = v->get<std::string>();
        else
            ++report.wrongTypedFields;
    }
};

}  // namespace

// Several notes can follow one another on the same line. The closing words hold only if the caller
// has stored the original, which GetPlayerData does before it logs this.
std::string ParseReport::Describe() const {
    if (!NeedsMending()) return {};
    std::string line = "PlayerData: stored record mended";
    if (badJson) line += " (not a JSON object: new player)";
    if (filledLists) line += " (card-back or quest-status list refilled)";
    if (filledQuest) line += " (quest counters reset)";
    if (wrongTypedFields > 0)
        line += " (" + std::to_string(wrongTypedFields) + " mistyped field(s) kept their default)";
    if (outOfRangeFields > 0)
        line +=
            " (" + std::to_string(outOfRangeFields) + " out-of-range field(s) kept their default)";
    line += "; original kept under PlayerData.corrupt";
    return line;
}

std::string SerializePlayerRecord(const MPlayer& p) {
    std::string out;
    RecordWriter(out, p).Write();
    return out;
}

MPlayer ParsePlayerRecord(std::string_view text, ParseReport* reportOut) {
    ParseReport local;
    // A local report stands in when the caller passes null, so the code below can write to it
    // without testing.
    ParseReport& report = reportOut ? *reportOut : local;
    // Clears a report that the caller is using again, so old counts do not leak into this result.
    report = {};

    MPlayer p;
    // Starts as JSON null. Text that fails the nesting check is never parsed, so the null stays
    // and falls into the not-an-object branch below.
    json doc;
    if (platform::BoundedInput::CheckNesting(text))
        doc = json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions off, a syntax error yields a discarded value rather than a throw.
    if (doc.is_discarded() || !doc.is_object()) {
        report.badJson = true;
        p.CreatePlayer();
        return p;
    }

    Reader r{doc, report};
    r.Text("playerName", p.playerName);
    r.Int("itemRocket", p.itemRocket);
    r.Int("itemWild", p.itemWild);
    r.Int("itemNebrix", p.itemNebrix);
    r.Int("itemSee", p.itemSee);
    r.Int("itemDouble", p.itemDouble);
    r.Int("itemLucky", p.itemLucky);
    r.Int("itemClearBomb", p.itemClearBomb);
    r.Int("itemClearLock", p.itemClearLock);
    r.Int("itemClearUpDown", p.itemClearUpDown);
    r.Int("gold", p.gold);
    r.Int("crystal", p.crystal);
    r.Int("spinTicket", p.spinTicket);
    r.Int("activeBackCard", p.activeBackCard);
    r.OptionalText("lastTimeReceiveDailyBonus", p.lastTimeReceiveDailyBonus);
    r.Int("dayDailyBonus", p.dayDailyBonus);
    r.Int("level", p.level);
    // Levels count from 1; no layout or map planet exists below it.
    if (p.level < 1) {
        p.level = MPlayer().level;
        ++report.outOfRangeFields;
    }
    r.Int("star", p.star);
    r.Int("win", p.win);
    r.Int("lose", p.lose);
    r.Bool("isUseSee", p.isUseSee);
    r.Bool("isUseDouble", p.isUseDouble);
    r.Bool("isUseLucky", p.isUseLucky);
    r.Bool("isReceviedRewardLevel8", p.isReceviedRewardLevel8);
    r.Text("country", p.country);

    MPlayer fresh;
    // The new-player lists: card back 1 owned and no quest claimed. They are used only when the
    // stored list is missing or not an array.
    fresh.listBackCardUnlock = std::vector<int32_t>{1};
    fresh.currentQuestStatus = std::vector<bool>{};

    // Card backs owned: keep every identifier that reads well.
    const json* backs = Find(doc, "listBackCardUnlock");
    // An empty array is accepted as it stands. Bad entries are dropped because order carries no
    // meaning here: [1, "x", 3] becomes [1, 3] and is reported.
    if (backs && backs->is_array()) {
        std::vector<int32_t> ids;
        for (const json& e : *backs) {
            int32_t id = 0;
            if (ReadInt(e, id))
                ids.push_back(id);
            else
                report.filledLists = true;
        }
        p.listBackCardUnlock = std::move(ids);
    } else {
        report.filledLists = true;
        p.listBackCardUnlock = fresh.listBackCardUnlock;
    }

    // Claimed flags go by position, so a bad entry becomes "not claimed" rather than vanishing.
    const json* status = Find(doc, "currentQuestStatus");
    if (status && status->is_array()) {
        std::vector<bool> flags;
        // [true, "x", true] becomes [true, false, true], so the third flag still belongs to the
        // third quest.
        for (const json& e : *status) {
            if (e.is_boolean()) {
                flags.push_back(e.get<bool>());
            } else {
                flags.push_back(false);
                report.filledLists = true;
            }
        }
        p.currentQuestStatus = std::move(flags);
    } else {
        report.filledLists = true;
        p.currentQuestStatus = fresh.currentQuestStatus;
    }

    const json* quest = Find(doc, "questTarget");
    // Set before the check, so a parsed object leaves here with a quest target even if none was
    // stored. UpdateQuest ignores calls without one.
    p.questTarget = QuestTarget{};
    if (quest && quest->is_object()) {
        Reader q{*quest, report};
// The field's own name becomes its JSON key, so renaming a quest field also changes the key looked
// for in stored records. Mistyped counters add to the same report.
#define X(f) q.Int(#f, p.questTarget->f);
        NEBRIX_QUEST_FIELDS(X)
#undef X
    } else {
        report.filledQuest = true;
    }
    return p;
}

}  // namespace nebrix
