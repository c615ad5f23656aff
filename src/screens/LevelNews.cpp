/*
 * Writes two lines about the player's coming level each time the object is enabled. One comes from
 * the level's layout, whose cards are matched to guide entries and split by whether the player has
 * met them; the other comes from the saved statistics. Both builders are static and take the level
 * as an argument, so they work without an instance.
 */
#include "screens/LevelNews.h"

#include "board/LevelLayout.h"
#include "player/PlayerData.h"
#include "player/PlayerStats.h"
#include "screens/CardGuide.h"

#include "platform/ClockText.h"
#include "platform/Describer.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace nebrix {

namespace {

// Level 100 still reads its own layout; 101 gets the fixed line.
constexpr int kAuthoredLevels = 100;

// "LOCKED CARD" reads "locked card" inside a sentence.
std::string Lower(std::string_view title) {
    std::string s(title);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Three names give "a, b and c", two give "a and b", one stands alone and none gives an empty
// string.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

}  // namespace

std::string LevelNews::NewsLine(int level) {
    // Above the authored levels the table draws a layout at random (LoadLevel::maxLevelNow).
    if (level > kAuthoredLevels) return "A surprise layout from the levels you know";
    std::string name = "Level/Level" + std::to_string(level);
    auto text = platform::Resources::Load(name);
    // A layout that fails to load or to parse gives an empty line rather than an error text.
    if (!text) return "";
    auto layout = ParseLevelLayout(text.value(), name);
    if (!layout.ok()) return "";
    std::vector<const CardGuideEntry*> kinds;
    auto add = [&](const CardGuideEntry* e) {
        // Guide entries are compared by address, so a kind held by several cards is named once, in
        // order of first appearance. Cards without an entry are left out.
        if (e && std::find(kinds.begin(), kinds.end(), e) == kinds.end()) kinds.push_back(e);
    };
    for (const LevelLayoutCard& c : layout.value().cards) add(CardGuide::ForKind(c.solvingType));
    for (const LevelLayoutStackCard& c : layout.value().stack)
        add(CardGuide::ForFunction(c.funcType));
    std::vector<std::string> fresh, known;
    for (const CardGuideEntry* e : kinds)
        (CardGuide::IsMet(*e) ? known : fresh).push_back(Lower(e->title));
    // One unmet kind "x" and one met kind "y" give "NEW: x, with y".
    if (!fresh.empty())
        return "NEW: " + Join(fresh) + (known.empty() ? "" : ", with " + Join(known));
    if (!known.empty()) return "With " + Join(known);
    return "Plain cards only";
}

std::string LevelNews::BestLine(int level) {
    PlayerStats stats = PlayerStats::Load();
    auto it = stats.levels.find(level);
    // A record with no started game counts the same as no record.
    if (it == stats.levels.end() || it->second.started == 0) return "First time on this level";
    const LevelStats& l = it->second;
    // Returns before the best line, so stars and fastest time are quoted only after a win.
    if (l.won == 0)
        return "Played " + std::to_string(l.started) + (l.started == 1 ? " time" : " times") +
               ", not won yet";
    // The most stars and the fastest win may come from different games.
    return "Best: " + std::to_string(l.bestStars) + (l.bestStars == 1 ? " star" : " stars") +
           ", fastest win " + platform::ClockText(l.bestTime) + ", won " + std::to_string(l.won) +
           " of " + std::to_string(l.started);
}

void LevelNews::OnEnable() {
    if (!PlayerData::HasInstance()) return;
    int level = PlayerData::Instance()->player.level;
    if (newsTxt) newsTxt->text = NewsLine(level);
    if (bestTxt) bestTxt->text = BestLine(level);
}

void LevelNews::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, newsTxt, bestTxt);
}

}  // namespace nebrix
