/*
 * Fills in the player's country once, from a geolocation lookup. Start asks only when the record
 * has no country and the device is online, and IEGetCountry waits for the answer, parses it and
 * saves the code. Failures store nothing, so the country stays empty for a later start.
 */
#include "online/GeoCountry.h"

#include "online/BackendManager.h"

#include "online/GeoData.h"
#include "player/PlayerData.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Device.h"
#include "platform/services/GeoLookup.h"

#include <cctype>
#include <memory>

namespace nebrix {

using platform::GeoAnswer;

bool GeoCountry::CheckInternet() {
    return BackendManager::CheckInternet();
}

void GeoCountry::Start() {
    if (!PlayerData::HasInstance() || !PlayerData::Instance()->player.country.empty()) return;
    if (!CheckInternet()) return;
    answer_ = std::make_shared<std::optional<GeoAnswer>>();
    if (platform::GeoLookup* lookup = platform::GeoLookup::Current()) {
        // The callback shares ownership of the answer slot, so a reply that comes after this
        // component is gone still writes to live memory.
        lookup->Get([answer = answer_](const GeoAnswer& a) { *answer = a; });
    } else {
        *answer_ = GeoAnswer{GeoAnswer::Kind::NetworkError, "no geolocation service", ""};
    }
    StartRoutine(IEGetCountry());
}

platform::Routine GeoCountry::IEGetCountry() {
    co_await platform::WaitUntil([this] { return answer_->has_value(); });
    const GeoAnswer a = **answer_;
    if (a.kind != GeoAnswer::Kind::Body) {
        platform::Debug::Log(a.error);
        co_return;
    }
    std::optional<GeoData> data = GeoData::Parse(a.body);
    if (!data) {
        // Not our answer: nothing is stored, so the next start asks again.
        platform::Debug::LogWarning("the geolocation answer is not a JSON object");
        co_return;
    }
    // The player record can disappear during the wait.
    if (!PlayerData::HasInstance()) co_return;
    std::string code;
    // The code is stored in lower case, "VN" as "vn"; tolower needs the unsigned cast because
    // negative char values are undefined for it.
    for (char c : data->countryCode)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    PlayerData::Instance()->player.country = code;
    PlayerData::Instance()->SetPlayerData();
}

void GeoCountry::Describe(platform::Describer& d) {
    d.Op("CheckInternet", platform::Operation([](const platform::CallArgs&) {
             return nlohmann::json(CheckInternet());
         }));
}

}  // namespace nebrix
