#pragma once

// The ranking popup's tabs: one content panel a tab. Switching only changes what is seen and
// touched; every panel keeps its loaded rows.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <vector>

namespace nebrix {

class RankTab;

class RankTabController : public platform::Component {
    NEBRIX_CLASS(RankTabController)
public:
    std::vector<platform::Ref<RankTab>> listRankTab;
    std::vector<platform::Ref<platform::GameObject>> rankContent;

    void Describe(platform::Describer& d) override;

    void ClickTab(int tab);
};

}  // namespace nebrix
