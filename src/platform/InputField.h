// InputField: a one-line text entry. A press focuses it; typed text arrives through
// Engine text input; Enter or focus loss ends the edit and notifies onEndEdit.
#pragma once

#include "platform/Clickable.h"

#include <functional>
#include <string>
#include <vector>

namespace nebrix::platform {

class InputField : public Clickable {
    NEBRIX_CLASS(InputField)
public:
    std::string text;
    std::string placeholder;
    size_t characterLimit = 64;
    bool focused = false;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    void OnPointerClick() override { focused = true; }
    void Type(std::string_view chars) {
        for (char c : chars)
            if (text.size() < characterLimit && static_cast<unsigned char>(c) >= 0x20) text += c;
    }
    void Backspace() {
        if (text.empty()) return;
        // Drop a whole UTF-8 sequence.
        size_t i = text.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
        text.erase(i);
    }
    void EndEdit() {
        focused = false;
        auto listeners = onEndEdit;
        for (auto& fn : listeners)
            if (fn) fn(text);
    }
};

}  // namespace nebrix::platform
