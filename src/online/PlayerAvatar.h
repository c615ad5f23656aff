#pragma once

// The player's picture: the social picture once it has come, else baseAvatar. Refreshes on its
// start and on ChangePlayerAvatar while shown.

#include "platform/Component.h"
#include "platform/Image.h"

#include <string>

namespace nebrix {

class PlayerAvatar : public platform::Component {
    NEBRIX_CLASS(PlayerAvatar)
public:
    platform::Ref<platform::Image> playerAvatar;
    std::string baseAvatar;  // sprite name

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void Refresh();
};

}  // namespace nebrix
