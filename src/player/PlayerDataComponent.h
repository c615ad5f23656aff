#pragma once

// A counter label bound to one field of the player record. It listens only while shown and
// refreshes on its start and on every change event of its counter; showing it again does not
// refresh it by itself.

#include "player/DataType.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <optional>

namespace nebrix {

class PlayerDataComponent : public platform::Component {
    NEBRIX_CLASS(PlayerDataComponent)
public:
    DataType dataType = DataType::Gold;
    platform::Ref<platform::Text> quantityTxt;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void SetQuantity();

private:
    std::optional<GameEvent> subscribed_;
};

}  // namespace nebrix
