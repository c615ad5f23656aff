#pragma once

// The answer of the geolocation service: three texts, each empty when the answer lacks it.

#include <optional>
#include <string>

namespace nebrix {

struct GeoData {
    std::string country;
    std::string countryCode;
    std::string regionName;

    // Reads a JSON object; other keys and values that are not texts are ignored. None when the
    // text is not a JSON object.
    static std::optional<GeoData> Parse(const std::string& json);
};

}  // namespace nebrix
