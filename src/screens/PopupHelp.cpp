#include "screens/PopupHelp.h"

#include "platform/Describer.h"

namespace nebrix {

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

void PopupHelp::Show() {
    if (pages.empty()) return;
    const Page& p = pages[std::size_t(page)];
    if (titleTxt) titleTxt->text = p.title;
    if (bodyTxt) bodyTxt->text = p.body;
    if (pageTxt) pageTxt->text = std::to_string(page + 1) + " / " + std::to_string(pages.size());
}

void PopupHelp::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, page, titleTxt, bodyTxt, pageTxt);
    NEBRIX_OPS(d, ClickNext, ClickPrev);
}

}  // namespace nebrix
