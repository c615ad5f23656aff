#include "player/SaveNotice.h"

#include "platform/Describer.h"
#include "platform/Time.h"

#include <algorithm>
#include <limits>

namespace nebrix {

namespace {

using platform::SaveState;

// Outlives the scene: a failure that ends during a scene change is still reported as over.
bool& FailureShown() {
    static bool shown = false;
    return shown;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The store's reasons are written for the log; the player gets the cause they can act on.
std::string Cause(const std::string& reason) {
    if (Contains(reason, "damaged")) return "the save file is damaged";
    if (Contains(reason, "in use") || Contains(reason, "locked"))
        return "the save file is in use by another program";
    if (Contains(reason, "full")) return "the disk is full";
    if (Contains(reason, "readonly") || Contains(reason, "read-only"))
        return "the data folder is read-only";
    if (Contains(reason, "cannot open")) return "the save file cannot be opened";
    return "the disk refused to save";
}

}  // namespace

std::string SaveNotice::NoticeText(const platform::SaveStatus& status) {
    switch (status.state) {
        case SaveState::Failing:
            return "Progress can't be saved: " + Cause(status.reason) + ". Retrying...";
        case SaveState::MemoryOnly: {
            std::string cause = Cause(status.reason);
            // Only a file that is there can be kept; say so, as the player may fear for it.
            if (cause == "the save file is damaged" || Contains(cause, "in use"))
                return "Progress can't be saved: " + cause + " (kept as it was).";
            return "Progress can't be saved this session: " + cause + ".";
        }
        case SaveState::Saved:
        case SaveState::Pending:
            break;
    }
    return {};
}

void SaveNotice::OnEnable() {
    seen_ = 0;
    Refresh();
}

void SaveNotice::Update() {
    if (platform::Prefs::SaveGeneration() != seen_) Refresh();
    if (hideAt_ >= 0 && platform::Time::unscaledTime >= hideAt_) {
        hideAt_ = -1;
        if (panel) panel->SetActive(false);
    }
}

double SaveNotice::NextDeadline() const {
    double next = std::numeric_limits<double>::infinity();
    if (hideAt_ >= 0) next = std::max(0.0, hideAt_ - platform::Time::unscaledTime);
    // The writer reports from its own thread: look again soon while it has work in hand. The
    // state last seen holds until the store's generation moves.
    SaveState state = platform::Prefs::SaveGeneration() == seen_
                          ? state_
                          : platform::Prefs::GetSaveStatus().state;
    if (state == SaveState::Pending || state == SaveState::Failing) next = std::min(next, 0.25);
    return next;
}

void SaveNotice::Show(const std::string& text) {
    if (noticeTxt) noticeTxt->text = text;
    if (panel) panel->SetActive(true);
}

void SaveNotice::Refresh() {
    platform::SaveStatus status = platform::Prefs::GetSaveStatus();
    seen_ = status.generation;
    state_ = status.state;
    std::string text = NoticeText(status);
    if (!text.empty()) {
        FailureShown() = true;
        hideAt_ = -1;
        Show(text);
        return;
    }
    // A store that never failed (a fresh one, a test's) has nothing to report as mended.
    if (!status.recovered) FailureShown() = false;
    if (FailureShown() && status.state == SaveState::Saved) {
        FailureShown() = false;
        hideAt_ = platform::Time::unscaledTime + kSavedAgainSeconds;
        Show(SavedAgainText());
        return;
    }
    if (hideAt_ < 0 && panel) panel->SetActive(false);
}

void SaveNotice::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, panel, noticeTxt);
}

}  // namespace nebrix
