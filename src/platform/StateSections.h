// StateSections: the named sections of the automation snapshot that game code contributes
// ("player", "game", "table", "popups"). A section's function returns nothing when it has nothing
// to say in the current scene (the table outside "Game"), and the section is then left out.
// Sections are listed by their order number; adding a name again replaces it. Frame thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nebrix::platform {

class StateSections {
public:
    using Section = std::function<std::optional<nlohmann::ordered_json>()>;
    struct Entry {
        int order;
        std::string name;
        Section section;
    };

    static void AddSection(int order, std::string name, Section section);
    static const std::vector<Entry>& Sections();
};

}  // namespace nebrix::platform
