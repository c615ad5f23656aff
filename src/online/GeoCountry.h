#pragma once

// Asks the geolocation endpoint for the device's country the first time the game runs with a
// network, and keeps its two-letter code, in lower case, in the player record. While the record
// holds no country, every start of the component tries again.

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/services/GeoLookup.h"

#include <memory>
#include <optional>

namespace nebrix {

class GeoCountry : public platform::Component {
    NEBRIX_CLASS(GeoCountry)
public:
    void Start() override;
    void Describe(platform::Describer& d) override;

    static bool CheckInternet();

private:
    platform::Routine IEGetCountry();

    // Filled by the lookup's answer; shared so an answer after this component has gone lands
    // somewhere harmless.
    std::shared_ptr<std::optional<platform::GeoAnswer>> answer_;
};

}  // namespace nebrix
