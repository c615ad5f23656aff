#pragma once

// The rules popup: one page at a time, from how the game is played to the special cards and the
// items. Opens on its first page.

#include "platform/Component.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace nebrix {

class PopupHelp : public platform::Component {
    NEBRIX_CLASS(PopupHelp)
public:
    struct Page {
        std::string title, body;
    };
    std::vector<Page> pages;
    platform::Ref<platform::Text> titleTxt, bodyTxt, pageTxt;
    int page = 0;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void ClickNext();
    void ClickPrev();

private:
    void Show();
};

}  // namespace nebrix
