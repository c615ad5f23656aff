#pragma once

// One row of the quest popup: the widgets of a quest, kept while the scene lives.

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nebrix {

class QuestItem;

class QuestLayout : public platform::Component {
    NEBRIX_CLASS(QuestLayout)
public:
    platform::Ref<platform::Image> rewardIcon;
    platform::Ref<platform::Text> rewardQuantityTxt;
    platform::Ref<platform::Text> questTitle;
    platform::Ref<platform::Image> process;
    platform::Ref<platform::Text> processTxt;
    platform::Ref<platform::Button> btnClaim;
    platform::Ref<platform::GameObject> completeIcon;
    platform::Ref<QuestItem> questItem;

    void ClickClaim();
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
