// Button: runs its onClick listeners, in the order added, when pressed while interactable.
#pragma once

#include "platform/Clickable.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

#include <functional>
#include <vector>

namespace nebrix::platform {

class Button : public Clickable {
    NEBRIX_CLASS(Button)
public:
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }
    void OnPointerClick() override { Click(); }
    // Runs the listeners as a press would, ignoring interactable (automation calls it).
    void Click() {
        auto listeners = onClick;  // a listener may change the list
        for (auto& fn : listeners)
            if (fn) fn();
    }
    std::vector<std::function<void()>> onClick;
};

// Binds the button on the component's own object to one of its operations; a press after the
// component is gone does nothing. Returns false when the object has no button.
template <class T>
bool BindOwnButton(T* component, void (T::*op)()) {
    auto* button = component->gameObject()->template GetComponent<Button>();
    if (!button) return false;
    Ref<T> self(component);
    button->AddListener([self, op] {
        if (self) (self.get()->*op)();
    });
    return true;
}

}  // namespace nebrix::platform
