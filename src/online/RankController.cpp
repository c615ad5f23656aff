/*
 * Asks the backend from Start for the top of one statistic and spreads the answer over
 * listRankItem, entry i into row i. StatisticName and MaxResults derive the query from
 * leaderTopType. Rows that get no usable entry are left as they were.
 */
#include "online/RankController.h"

#include "online/BackendManager.h"
#include "online/RankItem.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/services/GameBackend.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace nebrix {

using platform::Debug;

// A value outside the enum also falls out of the switch and gets the Manualy name.
const char* RankController::StatisticName() const {
    switch (leaderTopType) {
        case LeaderTopType::Monthly:
            return "TopStarMonthly";
        case LeaderTopType::Daily:
            return "TopStarDaily";
        case LeaderTopType::Manualy:
            break;
    }
    return "Top Star";
}

// The Manualy board asks for one entry per row, so 25 rows ask for 25; the other boards ask for 10
// however many rows they have.
int RankController::MaxResults() const {
    return leaderTopType == LeaderTopType::Manualy ? static_cast<int>(listRankItem.size()) : 10;
}

void RankController::Start() {
    if (!BackendManager::IsSignedIn()) {
        Debug::Log("chua login");
        return;
    }
    queried_ = true;
    // The answer may come after this component has gone, so the callback holds a Ref and tests it
    // before Fill.
    platform::Ref<RankController> self(this);
    platform::GameBackend::Current()->GetLeaderboard(
        StatisticName(), 0, MaxResults(), [self](const platform::BackendAnswer& a) {
            if (!a.ok) {
                Debug::LogError(a.error.GenerateErrorReport());
                return;
            }
            if (self) self->Fill(a.result.value("leaderboard", nlohmann::json::array()));
        });
}

void RankController::Fill(const nlohmann::json& leaderboard) {
    if (!leaderboard.is_array()) return;
    for (size_t i = 0; i < leaderboard.size(); ++i) {
        const nlohmann::json& entry = leaderboard[i];
        // Entries beyond the last row get a null row and are skipped below.
        RankItem* row = i < listRankItem.size() ? listRankItem[i].get() : nullptr;
        const nlohmann::json* profile =
            entry.is_object() && entry.contains("profile") ? &entry["profile"] : nullptr;
        if (!row || !profile || !profile->is_object() || !entry["playerId"].is_string() ||
            !entry["statValue"].is_number_integer()) {
            Debug::Log("Loi trong qua trinh setup");
            continue;
        }
        // The rank is the position in the answer, so a skipped entry leaves a gap: if index 1 is
        // unusable, the rows shown carry 1, 3, 4.
        int rank = static_cast<int>(i) + 1;
        const nlohmann::json& url = profile->value("avatarUrl", nlohmann::json());
        const nlohmann::json& name = entry.value("displayName", nlohmann::json());
        int64_t score = entry["statValue"].get<int64_t>();
        // The row must be active before SetUp, which starts a picture download only for an active
        // row. The score is clamped on the way: 3000000000 becomes 2147483647 instead of wrapping
        // to a negative number.
        row->gameObject()->SetActive(true);
        row->SetUp(name.is_string() ? name.get<std::string>() : "Anonymous",
                   static_cast<int>(std::clamp<int64_t>(score, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())),
                   rank, url.is_string() ? url.get<std::string>() : "",
                   entry["playerId"].get<std::string>());
    }
}

void RankController::Describe(platform::Describer& d) {
    d.Value("leaderTopType", static_cast<int>(leaderTopType));
    d.Value("queried", queried_);
}

}  // namespace nebrix
