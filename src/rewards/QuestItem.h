#pragma once

// One quest of the authored pool. Its row is made on the first set-up and kept; `questID` is its
// place in today's list and indexes the claim flags.

#include "foundation/Types.h"
#include "platform/Component.h"
#include "platform/Template.h"

#include <cstdint>
#include <string>

namespace nebrix {

class QuestLayout;

class QuestItem : public platform::Component {
    NEBRIX_CLASS(QuestItem)
public:
    Types::QuestType questType = Types::QuestType::EarnGold;
    int32_t target = 1;
    Types::RewardType rewardType = Types::RewardType::Gold;
    int32_t rewardQuantity = 0;
    platform::Ref<QuestLayout> questLayout;
    int32_t questID = 0;
    int32_t currentTarget = 0;
    // The row template; set by the controller before the first set-up.
    platform::TemplatePtr questLayoutPrefab;

    void SetUpLayout();
    void Check();
    bool CheckCanClaim();
    void ClickClaim();
    void Describe(platform::Describer& d) override;

    // The row title of a kind with target N; empty for a kind outside 1..18.
    static std::string TitleFor(Types::QuestType type, int32_t target);

private:
    bool Claimed() const;
    void ShowReceived();
};

}  // namespace nebrix
