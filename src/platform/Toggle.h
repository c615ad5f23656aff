// Toggle: an on/off switch. A press flips it; SetIsOn to the value it already has notifies
// nobody, so listeners run only on a real change.
#pragma once

#include "platform/Clickable.h"

#include <functional>
#include <vector>

namespace nebrix::platform {

class Toggle : public Clickable {
    NEBRIX_CLASS(Toggle)
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) {
        if (value == isOn_) return;
        isOn_ = value;
        auto listeners = onValueChanged;
        for (auto& fn : listeners)
            if (fn) fn(isOn_);
    }
    // Sets the value without notifying (scene set-up).
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    void OnPointerClick() override { SetIsOn(!isOn_); }
    std::vector<std::function<void(bool)>> onValueChanged;

private:
    bool isOn_ = false;
};

}  // namespace nebrix::platform
