#pragma once

// Shows what is typed into an input field (the field itself draws nothing), with a caret while
// it has the focus and its placeholder while empty.

#include "platform/Component.h"
#include "platform/InputField.h"
#include "platform/Text.h"

namespace nebrix {

class ToolInputView : public platform::Component {
    NEBRIX_CLASS(ToolInputView)
public:
    platform::Ref<platform::InputField> field;
    platform::Ref<platform::Text> label;
    bool mask = false;  // the access code shows as dots, never in the clear

    void Update() override;
};

}  // namespace nebrix
