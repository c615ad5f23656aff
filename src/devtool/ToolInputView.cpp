/*
 * Rebuilds the label from the field's text, mask and focus on each Update, writing it only when it
 * differs.
 */
#include "devtool/ToolInputView.h"

namespace nebrix {

void ToolInputView::Update() {
    if (!field || !label) return;
    // One star per byte, so a multi-byte character shows as several.
    std::string typed = mask ? std::string(field->text.size(), '*') : field->text;
    std::string shown = field->text.empty() && !field->focused ? field->placeholder : typed;
    if (field->focused) shown += "|";
    if (shown != label->text) label->text = shown;
}

}  // namespace nebrix
