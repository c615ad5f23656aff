#pragma once

// One row of a ranking board: rank, picture, name, score, and the level and gold that the listed
// player's own cloud copy of the record holds.

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class RankItem : public platform::Component {
    NEBRIX_CLASS(RankItem)
public:
    platform::Ref<platform::Text> rankTxt;
    platform::Ref<platform::Image> avatar;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::Text> playerScore;
    platform::Ref<platform::Text> playerLevel;
    platform::Ref<platform::Text> playerGold;

    void Describe(platform::Describer& d) override;

    void SetUp(std::string userName, int score, int rank, const std::string& avatarUrl,
               const std::string& userID);

private:
    platform::Routine IEDownloadAvatar(std::string avatarUrl);
    void ShowRecord(const std::string& recordJson);
};

}  // namespace nebrix
