/*
 * Turns the lookup's text into a GeoData without throwing on malformed JSON: a failed parse comes
 * back as a discarded value and ends as no result.
 */
#include "online/GeoData.h"

#include "platform/BoundedInput.h"

#include <nlohmann/json.hpp>

namespace nebrix {

std::optional<GeoData> GeoData::Parse(const std::string& text) {
    // Runs before the parser, so a text refused for its nesting is never parsed.
    if (!platform::BoundedInput::CheckNesting(text)) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    GeoData d;
    auto read = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    read("country", d.country);
    read("countryCode", d.countryCode);
    read("regionName", d.regionName);
    return d;
}

}  // namespace nebrix
