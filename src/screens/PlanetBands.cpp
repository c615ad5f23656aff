/*
 * Turns JSON text into a gap-free list of level bands and finds the band that holds a level.
 * LoadPlanetBands fetches the text, hands it to ParsePlanetBands and logs what that collected in
 * `problems`. Parsing stops at the first faulty band but keeps those before it, and the result has
 * at least one band with the last one open, which IndexOf relies on to give every level a place.
 */
#include "screens/PlanetBands.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace nebrix {

using nlohmann::json;

// Relies on the bands being in rising order: the first whose `next` lies above the level is the
// answer. With bands 1-11 and 11 onwards, level 10 gives 0 and level 11 gives 1.
size_t PlanetBands::IndexOf(int32_t level) const {
    for (size_t i = 0; i < bands.size(); ++i)
        if (level < bands[i].next) return i;
    // Reached with no bands, or by a level equal to the open end's maximum, which is not below it.
    return bands.empty() ? 0 : bands.size() - 1;
}

namespace {

// Accepts only whole JSON numbers from 1 to INT32_MAX; 10.0 and "10" are both refused. `out` is
// written on success alone, so a failed read leaves the caller's default in place.
bool ReadInt(const json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    int64_t v = it->get<int64_t>();
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT32_MAX)) return false;
    if (v < 1 || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

}  // namespace

PlanetBands ParsePlanetBands(std::string_view text) {
    PlanetBands out;
    auto fail = [&](std::string what) { out.problems.push_back("planets.json: " + what); };
    // Starts as null, which is not the discarded state. After a nesting fault the check for
    // "bands" therefore also tests `problems`, so that one fault gives one message.
    json doc;
    if (!platform::BoundedInput::CheckNesting(text)) {
        fail("nested too deeply");
    } else {
        doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) fail("not valid JSON");
    }
    const json* list = nullptr;
    if (doc.is_object() && doc.contains("bands") && doc["bands"].is_array())
        list = &doc["bands"];
    else if (!doc.is_discarded() && out.problems.empty())
        fail("\"bands\" must be a list");
    int32_t expect = 1;
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& b = (*list)[i];
            std::string where = "band " + std::to_string(i + 1) + ": ";
            // Tested before the entry is read: the 65th entry is reported and the first 64 stay.
            if (out.bands.size() == PlanetBands::kMaxBands) {
                fail("more than " + std::to_string(PlanetBands::kMaxBands) + " bands");
                break;
            }
            PlanetBand band;
            if (!b.is_object() || !ReadInt(b, "first", band.first)) {
                fail(where + "\"first\" must be a level from 1");
                break;
            }
            // `expect` is the previous band's `next`, so this one test rules out gaps, overlaps
            // and wrong order. After 1-11 only a band starting at 11 passes.
            if (band.first != expect) {
                fail(where + "starts at " + std::to_string(band.first) + ", expected " +
                     std::to_string(expect));
                break;
            }
            const bool last = i + 1 == list->size();
            if (b.contains("next")) {
                if (!ReadInt(b, "next", band.next) || band.next <= band.first) {
                    fail(where + "\"next\" must be above \"first\"");
                    break;
                }
            } else if (!last) {
                fail(where + "only the last band may be open-ended");
                break;
            }
            out.bands.push_back(band);
            expect = band.next;
        }
    }
    // Levels past the last band still belong somewhere: the last band stays open.
    if (out.bands.empty()) out.bands.push_back(PlanetBand{});
    // Overrides even an authored end. If 1-11 is good and the second band is faulty, the first
    // becomes open and level 50 falls in it.
    out.bands.back().next = PlanetBand{}.next;
    return out;
}

PlanetBands LoadPlanetBands() {
    auto text = platform::Resources::LoadText("config/planets");
    PlanetBands bands;
    if (!text) {
        // An empty list is valid input, so this yields the single default band with no problem of
        // its own; the missing file is then the one thing reported.
        bands = ParsePlanetBands("{\"bands\":[]}");
        bands.problems.assign(1, "planets.json: the file is missing; the map shows one planet");
    } else {
        bands = ParsePlanetBands(*text);
    }
    for (const std::string& line : bands.problems) platform::Debug::LogError(line);
    return bands;
}

}  // namespace nebrix
