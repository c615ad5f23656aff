#pragma once

// The rules popup: one page at a time, from how the game is played to each special board card,
// each function card and the items, grouped in sections the tabs jump to. Opens on its first page.
// A page with a card shows it on the left with the text beside it.

#include "screens/CardGuide.h"
#include "screens/CardPicture.h"

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace nebrix {

class PopupHelp : public platform::Component {
    NEBRIX_CLASS(PopupHelp)
public:
    struct Page {
        std::string title, body;
        CardFace card{"", 0, Types::CardSuit::Spade, {}, false};
        CardFace second{"", 0, Types::CardSuit::Spade, {}, false};
    };
    std::vector<Page> pages;
    std::vector<int> sectionStarts;  // the first page of each section, in order
    platform::Ref<platform::Text> titleTxt, bodyTxt, pageTxt;
    platform::Ref<CardPicture> picture, secondPicture;
    std::vector<platform::Ref<platform::Image>> tabs;  // one per section
    // Where the text stands with a card beside it and without one (x and width).
    float textXWithCard = 0, textWidthWithCard = 0, textWidth = 0;
    // Where a lone card and a pair stand.
    float cardX = 0, pairLeftX = 0, pairRightX = 0;
    int page = 0;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void ClickNext();
    void ClickPrev();
    // Jumps to the first page of section `section` (0 the first).
    void ClickSection(int section);
    int Section() const;

private:
    void Show();
};

}  // namespace nebrix
