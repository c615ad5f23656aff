/*
 * Makes the house ad network visible and controllable for automation. The "adNetwork" section
 * reads the current singleton through its public accessors and adds the countdown only while the
 * panel shows an ad. The described operations act on the instance being described: some arm a
 * failure that a later load or show uses up, others perform a step at once.
 */
#include "ads/HouseAdNetwork.h"

#include "platform/Describer.h"
#include "platform/StateSections.h"

namespace nebrix {

namespace {

// Idle is reported as "none": nothing in stock and nothing on its way.
const char* StockName(HouseAdNetwork::Stock s) {
    switch (s) {
        case HouseAdNetwork::Stock::Loading:
            return "loading";
        case HouseAdNetwork::Stock::Ready:
            return "ready";
        case HouseAdNetwork::Stock::Idle:
            break;
    }
    return "none";
}

const char* ShowingName(HouseAdNetwork::Showing s) {
    switch (s) {
        case HouseAdNetwork::Showing::Interstitial:
            return "interstitial";
        case HouseAdNetwork::Showing::RewardedVideo:
            return "rewardedVideo";
        case HouseAdNetwork::Showing::None:
            break;
    }
    return "none";
}

}  // namespace

void RegisterAdNetworkSection() {
    platform::StateSections::AddSection(
        61, "adNetwork", []() -> std::optional<nlohmann::ordered_json> {
            if (!HouseAdNetwork::HasInstance()) return std::nullopt;
            const HouseAdNetwork& n = *HouseAdNetwork::Instance();
            nlohmann::ordered_json out{{"initialized", n.Initialized()},
                                       {"interstitial", StockName(n.InterstitialStock())},
                                       {"rewardedVideo", StockName(n.VideoStock())},
                                       {"showing", ShowingName(n.NowShowing())}};
            // Both keys are left out when no ad is up, so a script must test for their presence
            // before reading them.
            if (n.panel && n.panel->IsShowing()) {
                out["secondsLeft"] = n.panel->SecondsLeft();
                out["canClose"] = n.panel->CanClose();
            }
            return out;
        });
}

void HouseAdNetwork::Describe(platform::Describer& d) {
    d.Op("FailNextLoads", platform::Operation([this](const platform::CallArgs& a) {
             // The count replaces what was left from an earlier call and does not add to it; 0
             // cancels the pending failures.
             FailNextLoads(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("FailNextShow", [this] { FailNextShow(); });
    // Goes straight to the network, past the panel's countdown check, so it can close an
    // interstitial that the player could not close yet.
    d.Op("CloseAd", [this] { CloseAd(); });
    d.Op("ClickAd", [this] { ClickAd(); });
    d.Op("LoadInterstitial", [this] { LoadInterstitial(); });
}

}  // namespace nebrix
