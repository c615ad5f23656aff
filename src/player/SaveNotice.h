#pragma once

// The banner that tells the player their progress is not being saved: while the preference
// store's writes fail, for the whole run when the save file could not be opened (damaged, in use,
// unreadable), and for a few seconds once saving works again. Every scene carries one, drawn
// over everything else; it never takes a press.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

#include <cstdint>
#include <string>

namespace nebrix {

class SaveNotice : public platform::Component {
    NEBRIX_CLASS(SaveNotice)
public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Text> noticeTxt;

    static constexpr double kSavedAgainSeconds = 4;

    void OnEnable() override;
    void Update() override;
    double NextDeadline() const override;
    void Describe(platform::Describer& d) override;

    // What the banner says for a state; empty when there is nothing to tell.
    static std::string NoticeText(const platform::SaveStatus& status);
    static std::string SavedAgainText() { return "Progress is being saved again."; }

private:
    void Refresh();
    void Show(const std::string& text);

    uint64_t seen_ = 0;  // the store's generation at the last look
    platform::SaveState state_ = platform::SaveState::Saved;
    double hideAt_ = -1;  // unscaled time at which the "saved again" line goes
};

}  // namespace nebrix
