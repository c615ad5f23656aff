#pragma once

// One ranking board: fills its rows from one leaderboard query the first time its panel is shown
// in the scene, and never again while the scene lives.

#include "online/LeaderTopType.h"
#include "platform/Component.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace nebrix {

class RankItem;

class RankController : public platform::Component {
    NEBRIX_CLASS(RankController)
public:
    LeaderTopType leaderTopType = LeaderTopType::Manualy;
    std::vector<platform::Ref<RankItem>> listRankItem;

    void Start() override;
    void Describe(platform::Describer& d) override;

    // The statistic, start and count this board asks for.
    const char* StatisticName() const;
    int MaxResults() const;

private:
    void Fill(const nlohmann::json& leaderboard);
    bool queried_ = false;
};

}  // namespace nebrix
