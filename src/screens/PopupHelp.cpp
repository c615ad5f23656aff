/*
 * Keeps a page index and redraws the whole popup from it. The click methods change the index
 * within its bounds and then call Show, which fills texts, pictures and tabs; the highlighted tab
 * is worked out from the page, not stored.
 */
#include "screens/PopupHelp.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

namespace {

bool HasCard(const CardFace& face) {
    return face.number > 0 || !face.overlay.empty();
}

void Place(const platform::Ref<platform::Text>& t, float x, float width) {
    if (!t) return;
    t->gameObject()->localPosition.x = x;
    t->gameObject()->size.x = width;
}

}  // namespace

void PopupHelp::OnEnable() {
    page = 0;
    Show();
}

void PopupHelp::ClickNext() {
    if (page + 1 < int(pages.size())) ++page;
    Show();
}

void PopupHelp::ClickPrev() {
    if (page > 0) --page;
    Show();
}

void PopupHelp::ClickSection(int section) {
    if (section < 0 || section >= int(sectionStarts.size())) return;
    // Limits the start to the last page: a section starting at 9 with 8 pages opens page 7. The
    // inner max keeps the index at 0 when there are no pages.
    page = std::min(sectionStarts[std::size_t(section)], std::max(0, int(pages.size()) - 1));
    Show();
}

// The last section starting at or before the page wins. With starts 0, 3 and 7, page 4 is in
// section 1.
int PopupHelp::Section() const {
    int s = 0;
    for (std::size_t i = 0; i < sectionStarts.size(); ++i)
        if (page >= sectionStarts[i]) s = int(i);
    return s;
}

void PopupHelp::Show() {
    if (pages.empty()) return;
    const Page& p = pages[std::size_t(page)];
    if (titleTxt) titleTxt->text = p.title;
    if (bodyTxt) bodyTxt->text = p.body;
    if (pageTxt) pageTxt->text = std::to_string(page + 1) + " / " + std::to_string(pages.size());
    bool card = HasCard(p.card), pair = card && HasCard(p.second);
    Place(titleTxt, card ? textXWithCard : 0, card ? textWidthWithCard : textWidth);
    Place(bodyTxt, card ? textXWithCard : 0, card ? textWidthWithCard : textWidth);
    if (picture) {
        picture->Draw(p.card);
        picture->gameObject()->localPosition.x = pair ? pairLeftX : cardX;
    }
    if (secondPicture) {
        // Without a pair a blank face is drawn, so the previous page's second card does not
        // linger.
        secondPicture->Draw(pair ? p.second : CardFace{"", 0, Types::CardSuit::Spade, {}, false});
        secondPicture->gameObject()->localPosition.x = pairRightX;
    }
    int section = Section();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->sprite = int(i) == section ? "button_green" : "button_blue";
}

void PopupHelp::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, page, titleTxt, bodyTxt, pageTxt);
    NEBRIX_OPS(d, ClickNext, ClickPrev);
    d.Op("ClickSection", platform::Operation([this](const platform::CallArgs& a) {
             ClickSection(a.Int(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
