#pragma once

// One row of a ranking board: rank, picture, name, score, and the level and gold that the listed
// player's own cloud copy of the record holds.

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Web.h"

#include <memory>
#include <optional>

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
    using AvatarAnswer = std::shared_ptr<std::optional<platform::WebResponse>>;
    void StartAvatarDownload(const std::string& avatarUrl);
    platform::Routine IEDownloadAvatar(std::string avatarUrl, AvatarAnswer answer);
    void ShowRecord(const std::string& recordJson);
};

}  // namespace nebrix
