/*
 * Runs one yes/no question at a time. A request makes the dialog if needed, shows it, picks the
 * message blocks and stores the action; ClickYes runs that action before hiding the dialog, while
 * ClickNo only hides it.
 */
#include "screens/PopupConfirm.h"

#include "screens/Confirm.h"

#include "platform/Describer.h"

namespace nebrix {

void PopupConfirm::ShowPopupConfirm(std::function<void()> action, ConfirmType type,
                                    std::string question) {
    // Must come first, as it fills the fields used below.
    makeDialog();
    if (popupConfirm) popupConfirm->SetActive(true);
    for (const auto& block : listComfirm) {
        if (!block) continue;
        block->gameObject()->SetActive(false);
        if (block->confirmType == type) block->gameObject()->SetActive(true);
    }
    if (questionTxt) {
        questionTxt->text = std::move(question);
        questionTxt->gameObject()->SetActive(!questionTxt->text.empty());
    }
    confirmAction = std::move(action);
}

void PopupConfirm::ClickYes() {
    // With no action stored, "yes" does nothing and the dialog stays up.
    if (!confirmAction) return;
    // The action may make a new request; run a copy so the stored one is not destroyed mid-call.
    auto action = confirmAction;
    action();
    if (popupConfirm) popupConfirm->SetActive(false);
}

void PopupConfirm::ClickNo() {
    if (popupConfirm) popupConfirm->SetActive(false);
}

void PopupConfirm::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, popupConfirm, questionTxt);
    NEBRIX_OPS(d, ClickYes, ClickNo);
}

}  // namespace nebrix
