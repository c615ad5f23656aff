/*
 * Builds a mailto link from the build, device and level, and opens it when the button on the same
 * object is clicked.
 */
#include "screens/FeedBack.h"

#include "player/PlayerData.h"

#include "codec/UrlEncode.h"
#include "platform/App.h"
#include "platform/Button.h"
#include "platform/Describer.h"
#include "platform/Device.h"
#include "platform/Settings.h"

namespace nebrix {

void FeedBack::Awake() {
    platform::BindOwnButton(this, &FeedBack::ClickFeedback);
}

// The branches are chosen when the build is compiled, so the name is fixed for each binary.
std::string FeedBack::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__linux__)
    return "Linux";
#else
    return "Desktop";
#endif
}

std::string FeedBack::Subject(int level) {
    return "Feedback for Solitaire Nebrix (" + PlatformName() + ") version (" +
           platform::Device::AppVersion() + ") - " + platform::Device::Model() + " - " +
           platform::Device::SystemDescription() + " - lv: " + std::to_string(level);
}

std::string FeedBack::Escape(std::string_view text) {
    return codec::UrlEncode(text);
}

// Only the query values go through Escape; the subject holds spaces and brackets that would not
// survive raw in a link.
std::string FeedBack::MailUrl(int level) {
    return "mailto:" + platform::Settings::GetString("feedbackAddress") +
           "?subject=" + Escape(Subject(level)) + "&body=" + Escape("");
}

void FeedBack::ClickFeedback() {
    // Without a player record the mail reports level 1.
    int level = PlayerData::HasInstance() ? PlayerData::Instance()->player.level : 1;
    platform::App::OpenURL(MailUrl(level));
}

void FeedBack::Describe(platform::Describer& d) {
    // Reports the link a click would open at this moment.
    d.Value("url", MailUrl(PlayerData::HasInstance() ? PlayerData::Instance()->player.level : 1));
    NEBRIX_OPS(d, ClickFeedback);
}

}  // namespace nebrix
