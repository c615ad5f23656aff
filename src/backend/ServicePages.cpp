/*
 * Builds complete HTML pages as strings from data the caller has already gathered, without
 * touching the store. The dashboard takes event counts and derives its totals and chart from them
 * through ServiceApi's static helpers; the achievement and leaderboard pages take JSON. Each
 * builder assembles a body and hands it to Page, which adds the head and the shared style. Page
 * inserts the body as it is, so texts from the data go through HtmlEscape while the body is being
 * built.
 */
#include "backend/ServicePages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace nebrix::backend {

using nlohmann::json;

namespace {

// The class names are shared with the builders below: "on" marks an unlocked achievement, "you"
// the caller's own row, and "n" a right-aligned number. Renaming one here means renaming it in the
// markup as well. The style is inlined into each page, so no separate stylesheet has to be served.
constexpr const char* kStyle = R"(<style>
*{box-sizing:border-box}
body{margin:0;min-height:100vh;font-family:"DejaVu Sans",Verdana,sans-serif;color:#e8eeff;
background:radial-gradient(ellipse at 20% 10%,#2a3a8f 0,#0d1138 55%,#05081c 100%);}
body:before{content:"";position:fixed;inset:0;pointer-events:none;opacity:.55;
background-image:radial-gradient(1.5px 1.5px at 12% 22%,#fff 50%,transparent 51%),
radial-gradient(1px 1px at 33% 71%,#cfe6ff 50%,transparent 51%),
radial-gradient(2px 2px at 58% 14%,#fff6c0 50%,transparent 51%),
radial-gradient(1px 1px at 77% 48%,#fff 50%,transparent 51%),
radial-gradient(1.5px 1.5px at 89% 83%,#a8e8ff 50%,transparent 51%),
radial-gradient(1px 1px at 6% 90%,#fff 50%,transparent 51%);}
main{position:relative;max-width:1180px;margin:0 auto;padding:28px 32px 40px}
h1{margin:0 0 4px;font-size:40px;letter-spacing:2px;color:#ffcf4a;text-transform:uppercase;
text-shadow:0 3px 0 #3a1160,0 0 18px rgba(255,154,31,.45)}
h2{margin:0 0 14px;font-size:22px;color:#a8e8ff;letter-spacing:1px}
.sub{color:#9fb8ff;margin:0 0 22px}
.panel{background:linear-gradient(#24317a,#161d55 50%,#0d1138);border:3px solid #7ad8ff;
border-radius:22px;padding:20px 24px;margin:0 0 22px;box-shadow:0 8px 0 rgba(0,0,16,.35)}
.tiles{display:flex;gap:18px;margin:0 0 22px}
.tile{flex:1;background:rgba(13,17,56,.8);border:2px solid #6a86d8;border-radius:16px;
padding:14px 18px}
.tile b{display:block;font-size:34px;color:#fff6c0}
.tile span{color:#9fb8ff;font-size:14px;text-transform:uppercase;letter-spacing:1px}
table{width:100%;border-collapse:collapse;font-size:15px}
th{text-align:left;color:#7ad8ff;font-weight:bold;padding:6px 10px;
border-bottom:2px solid #6a86d8}
td{padding:7px 10px;border-bottom:1px solid rgba(106,134,216,.35)}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
td.pos,th.pos{width:64px}
tr.you td{background:rgba(255,207,74,.16);color:#fff6c0;font-weight:bold}
.legend{display:flex;gap:22px;margin:0 0 8px;color:#cfe0ff}
.legend i{display:inline-block;width:14px;height:14px;border-radius:4px;margin-right:6px;
vertical-align:-2px}
.empty{color:#9fb8ff;font-style:italic;padding:18px 0}
.ach{display:flex;align-items:center;gap:18px;padding:12px 0;
border-bottom:1px solid rgba(106,134,216,.35)}
.badge{width:64px;height:64px;border-radius:50%;display:flex;align-items:center;
justify-content:center;font-size:30px;border:3px solid #6a86d8;background:#0d1138;color:#6a7290}
.on .badge{border-color:#ffcf4a;color:#fff6c0;background:radial-gradient(#ff9a1f,#7a2a10)}
.ach h3{margin:0 0 4px;font-size:19px}
.ach p{margin:0;color:#9fb8ff}
.bar{height:10px;border-radius:5px;background:#0d1138;border:1px solid #6a86d8;width:260px;
margin-top:8px;overflow:hidden}
.bar i{display:block;height:100%;background:linear-gradient(90deg,#2bc8ff,#35c24f)}
.state{margin-left:auto;font-weight:bold;color:#6a7290}
.on .state{color:#35c24f}
</style>)";

// Escapes the title but not the body, which is markup already. A caller must pass the title raw,
// or it would be escaped twice, and must escape any text it puts into the body.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
           "<title>" +
           HtmlEscape(title) + "</title>" + kStyle + "</head><body><main>" + body +
           "</main></body></html>\n";
}

// Fixed-point text, rounded to the given decimals: 66.67 gives "67" by default. Unlike
// std::to_string on a double, it adds no six trailing decimals to the SVG coordinates.
std::string Num(double v, int decimals = 0) {
    char out[48];
    std::snprintf(out, sizeof out, "%.*f", decimals, v);
    return out;
}

// Levels won and lost side by side, one pair of bars a level.
std::string CurveSvg(const std::vector<ServiceApi::LevelOutcome>& curve) {
    // Sizes in viewBox units, which the browser scales to the panel's width. The left margin holds
    // the scale's numbers, the bottom one the level numbers and the axis title.
    const double w = 1060, h = 360, left = 56, bottom = 40, top = 16;
    // Starts at 1 so that the scale is never zero high, even with no levels or only zero counts;
    // bar heights are divided by it.
    std::int64_t peak = 1;
    for (const auto& o : curve) peak = std::max({peak, o.won, o.lost});
    // A round top for the scale: 1, 2, 5 times a power of ten.
    double step = 1;
    // Raises the step until at most five of them cover the peak. A peak of 12 fails with 2 (6
    // steps) and stops at 5, for a top of 15. A peak of 37 fails with 2 and 5, goes on to 10,
    // which needs 3.7 steps, and gets a top of 40.
    while (peak / step > 5) {
        if (peak / (step * 2) <= 5) {
            step *= 2;
            break;
        }
        if (peak / (step * 5) <= 5) {
            step *= 5;
            break;
        }
        step *= 10;
    }
    // Rounds up to a whole number of steps, so the highest bar stays within the plot and the top
    // grid line falls on a labelled value.
    double scaleTop = step * std::ceil(peak / step);
    const double plotW = w - left - 12, plotH = h - bottom - top;
    std::string svg = "<svg viewBox=\"0 0 " + Num(w) + " " + Num(h) +
                      "\" width=\"100%\" role=\"img\" aria-label=\"levels won and lost\" "
                      "font-family=\"DejaVu Sans,Verdana,sans-serif\" font-size=\"12\">";
    // The small tolerance keeps the top line if repeated additions land slightly above scaleTop.
    for (double v = 0; v <= scaleTop + 1e-9; v += step) {
        // SVG's y grows downwards, so values are subtracted from the base line: 0 lies at y 320
        // and scaleTop at y 16.
        double y = top + plotH - plotH * v / scaleTop;
        svg += "<line x1=\"" + Num(left) + "\" x2=\"" + Num(w - 12) + "\" y1=\"" + Num(y, 1) +
               "\" y2=\"" + Num(y, 1) + "\" stroke=\"#6a86d8\" stroke-opacity=\"" +
               (v == 0 ? "0.9" : "0.3") + "\"/>";
        svg += "<text x=\"" + Num(left - 8) + "\" y=\"" + Num(y + 4, 1) +
               "\" fill=\"#9fb8ff\" text-anchor=\"end\">" + Num(v) + "</text>";
    }
    // An equal share of the width for each level, by position and not by level number, so missing
    // levels leave no gap. The max avoids a division by zero for an empty curve.
    const double slot = plotW / std::max<std::size_t>(curve.size(), 1);
    // Two bars of 0.36 take 72% of a slot and leave room between levels. Ten levels give slots of
    // 99.2 and bars capped at 18; a hundred give slots of 9.92 and bars of about 3.6.
    const double bar = std::max(1.0, std::min(18.0, slot * 0.36));
    // Thins out the labels so that they do not run into each other: above 15 levels each multiple
    // of 5 is labelled, above 40 each multiple of 10.
    const int labelEvery = curve.size() > 40 ? 10 : curve.size() > 15 ? 5 : 1;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const auto& o = curve[i];
        double cx = left + slot * (i + 0.5);
        // Draws one bar standing on the base line. With a top of 40, a value of 20 is 152 high and
        // starts at y 168. The title element inside the rect is what browsers show as a tooltip.
        auto rect = [&](double x, std::int64_t v, const char* fill, const char* what) {
            double bh = plotH * v / scaleTop;
            svg += "<rect x=\"" + Num(x, 1) + "\" y=\"" + Num(top + plotH - bh, 1) + "\" width=\"" +
                   Num(bar, 1) + "\" height=\"" + Num(bh, 1) + "\" rx=\"2\" fill=\"" + fill +
                   "\"><title>level " + std::to_string(o.level) + ": " + std::to_string(v) + " " +
                   what + "</title></rect>";
        };
        // The pair sits on either side of the slot's centre with a gap of 2 units, won on the
        // left. The colours repeat those of the legend in DashboardHtml, so both must change
        // together.
        rect(cx - bar - 1, o.won, "#35c24f", "won");
        rect(cx + 1, o.lost, "#e0304a", "lost");
        // Goes by the level's number, not its index, so labels stay round when levels are missing.
        // The first level is labelled in any case, to show where the axis begins.
        if (o.level % labelEvery == 0 || curve.size() <= 15 || i == 0)
            svg += "<text x=\"" + Num(cx, 1) + "\" y=\"" + Num(h - bottom + 18) +
                   "\" fill=\"#cfe0ff\" text-anchor=\"middle\">" + std::to_string(o.level) +
                   "</text>";
    }
    svg += "<text x=\"" + Num(left + plotW / 2) + "\" y=\"" + Num(h - 4) +
           "\" fill=\"#7ad8ff\" text-anchor=\"middle\">level</text></svg>";
    return svg;
}

}  // namespace

// Works one character at a time, so the ampersands it writes are not escaped again. Quotes are
// covered too, which makes the result usable inside a quoted attribute as well as between tags.
// Apply it once: a second pass would turn "&lt;" into "&amp;lt;".
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Derives the tiles, the chart and the table from the one list of counts, so they agree with each
// other. The table keeps the list's order, which makes sorting the caller's job.
std::string DashboardHtml(const std::vector<ServiceApi::EventCount>& counts) {
    const std::vector<ServiceApi::LevelOutcome> curve = ServiceApi::LevelCurve(counts);
    const std::int64_t totalEvents = ServiceApi::EventTotal(counts);
    std::int64_t won = 0, lost = 0;
    for (const auto& o : curve) {
        won += o.won;
        lost += o.lost;
    }
    // Serves as a set: a day comes back in counts once for each event name, but must be counted
    // once.
    std::map<std::string, bool> days;
    for (const auto& c : counts) days[c.day] = true;
    std::string body =
        "<h1>NEBRIX ANALYTICS</h1><p class=\"sub\">What players did, from the "
        "events their games sent.</p><div class=\"tiles\">";
    auto tile = [&](const std::string& value, const char* label) {
        body += "<div class=\"tile\"><b>" + value + "</b><span>" + label + "</span></div>";
    };
    tile(std::to_string(totalEvents), "events");
    tile(std::to_string(days.size()), "days");
    tile(std::to_string(won), "levels won");
    tile(std::to_string(lost), "levels lost");
    // Shows a dash when no level has ended, which also avoids dividing by zero. The 100.0 makes
    // the division a floating-point one: 2 won and 1 lost give 67%.
    tile(won + lost ? Num(100.0 * won / (won + lost)) + "%" : "-", "win rate");
    body += "</div><section class=\"panel\" id=\"curve\"><h2>Levels won and lost</h2>";
    // Tested apart from counts below, because events can exist without any of them being a level
    // result; the table then has rows while the chart has none.
    if (curve.empty()) {
        body += "<p class=\"empty\">No level has been won or lost yet.</p>";
    } else {
        body +=
            "<div class=\"legend\"><span><i style=\"background:#35c24f\"></i>won</span>"
            "<span><i style=\"background:#e0304a\"></i>lost</span></div>" +
            CurveSvg(curve);
    }
    body += "</section><section class=\"panel\" id=\"events\"><h2>Events per day</h2>";
    if (counts.empty()) {
        body += "<p class=\"empty\">No events yet.</p>";
    } else {
        body += "<table><tr><th>day</th><th>event</th><th class=\"n\">count</th></tr>";
        for (const auto& c : counts)
            body += "<tr><td>" + HtmlEscape(c.day) + "</td><td>" + HtmlEscape(c.name) +
                    "</td><td class=\"n\">" + std::to_string(c.count) + "</td></tr>";
        body += "</table>";
    }
    body += "</section>";
    return Page("Nebrix analytics", body);
}

// An empty playerId means nobody is signed in: the page then asks for a sign-in but still lists
// the achievements in the data. A player without a display name is shown by id.
std::string AchievementsHtml(const json& data) {
    std::string who = data.value("displayName", "");
    std::string body =
        "<h1>ACHIEVEMENTS</h1><p class=\"sub\">" +
        (data.value("playerId", "").empty()
             ? std::string("Sign in to the game to keep your achievements.")
             : "Player " + HtmlEscape(who.empty() ? data.value("playerId", "") : who)) +
        "</p><section class=\"panel\">";
    for (const json& a : data.value("achievements", json::array())) {
        // The key must be present in each achievement, with null standing for locked: on a const
        // json, operator[] does not add a missing key and may not be used to look for one.
        bool on = !a["unlockedAt"].is_null();
        // Sets the bar's width and, while the achievement is locked, the text beside it; once
        // unlocked, the word replaces the number.
        std::int64_t percent = a.value("percent", 0);
        body += std::string("<div class=\"ach") + (on ? " on" : "") +
                "\"><div class=\"badge\">&#9733;</div><div><h3>" +
                HtmlEscape(a.value("title", "")) + "</h3><p>" +
                HtmlEscape(a.value("description", "")) +
                "</p><div class=\"bar\"><i style=\"width:" + std::to_string(percent) +
                "%\"></i></div></div><div class=\"state\">" +
                (on ? "UNLOCKED" : std::to_string(percent) + "%") + "</div></div>";
    }
    body += "</section>";
    return Page("Achievements", body);
}

// Null data stands for an unknown leaderboard and gets a page of its own. Otherwise data must hold
// the keys "you" and "rows", because both are read with operator[] on a const json.
std::string LeaderboardHtml(const json& data) {
    if (data.is_null())
        return Page("Leaderboard",
                    "<h1>LEADERBOARD</h1><p class=\"sub\">"
                    "There is no such leaderboard.</p>");
    std::string body = "<h1>" + HtmlEscape(data.value("title", "")) + "</h1><p class=\"sub\">" +
                       HtmlEscape(data.value("description", "")) + "</p>";
    const json& you = data["you"];
    // The tiles appear only when the data holds an entry for the caller; a null "you" leaves them
    // out.
    if (you.is_object())
        body += "<div class=\"tiles\"><div class=\"tile\"><b>#" +
                std::to_string(you.value("position", 0)) +
                "</b><span>your place</span></div><div class=\"tile\"><b>" +
                std::to_string(you.value("score", 0)) + "</b><span>your best</span></div></div>";
    body += "<section class=\"panel\">";
    // A board without scores still shows its title and description, with a note in place of an
    // empty table.
    if (data["rows"].empty()) {
        body += "<p class=\"empty\">No scores yet.</p>";
    } else {
        body +=
            "<table><tr><th class=\"n pos\">#</th><th>player</th><th class=\"n\">score</th></tr>";
        for (const json& r : data["rows"]) {
            // A null name falls back to one built from the player's id, so that rows without names
            // can still be told apart. It is escaped further down like a chosen name.
            std::string name = r["displayName"].is_string()
                                   ? r["displayName"].get<std::string>()
                                   : "Anonymous_" + r.value("playerId", "");
            body += std::string("<tr") + (r.value("you", false) ? " class=\"you\"" : "") +
                    "><td class=\"n pos\">" + std::to_string(r.value("position", 0)) + "</td><td>" +
                    HtmlEscape(name) + "</td><td class=\"n\">" +
                    std::to_string(r.value("score", std::int64_t{0})) + "</td></tr>";
        }
        body += "</table>";
    }
    body += "</section>";
    // The title goes in unescaped because Page escapes it. The fallback applies when the key is
    // absent, not when the title is empty.
    return Page(data.value("title", "Leaderboard"), body);
}

}  // namespace nebrix::backend
