#pragma once

// The shared yes/no dialog. A request shows the dialog with the message blocks of its kind and
// stores the action that "yes" runs; the action stays stored until the next request.

#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/GameObject.h"

#include <functional>
#include <vector>

namespace nebrix {

class Confirm;

class PopupConfirm : public Singleton<PopupConfirm> {
    NEBRIX_CLASS(PopupConfirm)
public:
    platform::Ref<platform::GameObject> popupConfirm;
    std::function<void()> confirmAction;
    std::vector<platform::Ref<Confirm>> listComfirm;

    void Describe(platform::Describer& d) override;

    void ShowPopupConfirm(std::function<void()> action, ConfirmType type);
    void ClickYes();
    void ClickNo();
};

}  // namespace nebrix
