#pragma once

// The shared yes/no dialog. A request shows the dialog with the message blocks of its kind and
// stores the action that "yes" runs; the action stays stored until the next request. Every request
// says what it buys and for how much, shown in `questionTxt` under the block's heading: a player
// is never asked to agree to a price they were not told.

#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/GameObject.h"
#include "platform/MakeOnce.h"
#include "platform/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace nebrix {

class Confirm;

class PopupConfirm : public Singleton<PopupConfirm> {
    NEBRIX_CLASS(PopupConfirm)
public:
    platform::Ref<platform::GameObject> popupConfirm;
    // Most tables never ask: what lies under popupConfirm is made on the first question (the
    // scene builder sets this; it runs once), and the fields below stay empty until then.
    platform::MakeOnce makeDialog;
    std::function<void()> confirmAction;
    std::vector<platform::Ref<Confirm>> listComfirm;
    platform::Ref<platform::Text> questionTxt;

    void Describe(platform::Describer& d) override;

    void ShowPopupConfirm(std::function<void()> action, ConfirmType type, std::string question);
    void ClickYes();
    void ClickNo();
};

}  // namespace nebrix
