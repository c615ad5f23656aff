#pragma once

// The authored bands of the level map (assets/config/planets.json):
//   {"bands": [{"first": 1, "next": 11}, ..., {"first": 101}]}
// Bands follow each other without gaps from level 1; the last may leave "next" out and then
// runs on for ever. A bad file never leaves Home without a map: the bands read before the
// first fault stay, and with none at all one open band from level 1 is used.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

struct PlanetBand {
    int32_t first = 1;
    int32_t next = std::numeric_limits<int32_t>::max();  // open-ended
    bool operator==(const PlanetBand&) const = default;
};

struct PlanetBands {
    std::vector<PlanetBand> bands;
    std::vector<std::string> problems;

    static constexpr size_t kMaxBands = 64;
    // The band holding `level` (levels below 1 count as 1).
    size_t IndexOf(int32_t level) const;
};

PlanetBands ParsePlanetBands(std::string_view text);
// Reads "config/planets" through Resources and logs each problem as an error.
PlanetBands LoadPlanetBands();

}  // namespace nebrix
