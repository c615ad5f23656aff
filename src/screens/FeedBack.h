#pragma once

// The feedback button: opens the mail app with a subject that says which build, device and
// level the player writes about.

#include "platform/Component.h"

#include <string>
#include <string_view>

namespace nebrix {

class FeedBack : public platform::Component {
    NEBRIX_CLASS(FeedBack)
public:
    void Awake() override;
    void Describe(platform::Describer& d) override;

    void ClickFeedback();

    static std::string Subject(int level);
    static std::string MailUrl(int level);
    // Percent-encoding with a space as "%20", never "+": mail apps keep the spaces.
    static std::string Escape(std::string_view text);
    // The system the game runs on, as the subject names it.
    static std::string PlatformName();
};

}  // namespace nebrix
