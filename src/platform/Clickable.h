// Clickable: a widget that takes a press. A press goes to the top-most shown raycast target under
// the pointer and from there to the nearest Clickable on it or its parents, if interactable (and
// every CanvasGroup above lets it).
#pragma once

#include "platform/Component.h"

namespace nebrix::platform {

class Clickable : public Component {
public:
    bool interactable = true;
    // Whether the keyboard focus may rest here (the cards keep a focus of their own).
    bool focusable = true;
    // The widget a panel's focus starts on (its main button).
    bool focusDefault = false;
    virtual void OnPointerClick() = 0;
};

}  // namespace nebrix::platform
