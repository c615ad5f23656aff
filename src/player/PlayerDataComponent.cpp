/*
 * Shows one counter of the player record in a text label, subscribing to that counter's change
 * event while enabled and rereading the record whenever it fires.
 */
#include "player/PlayerDataComponent.h"

#include "foundation/EventManager.h"
#include "player/PlayerData.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <string>

namespace nebrix {

namespace {
constexpr std::string_view kSetQuantity = "SetQuantity";
}

void PlayerDataComponent::OnEnable() {
    auto event = EventOf(dataType);
    // A data type without an event gets no subscription; Start still fills its label once.
    if (!event) return;
    subscribed_ = event;
    // The callback holds a Ref and tests it, so an event arriving after destruction does nothing.
    platform::Ref<PlayerDataComponent> self(this);
    EventManager::AddListener(*event, Listener{this, kSetQuantity, [self] {
                                                   if (self) self->SetQuantity();
                                               }});
}

void PlayerDataComponent::OnDisable() {
    // The event subscribed to, even if dataType was changed while shown.
    if (!subscribed_) return;
    // Owner and name must match those given to AddListener; the callback is left empty.
    EventManager::RemoveListener(*subscribed_, Listener{this, kSetQuantity, {}});
    subscribed_.reset();
}

void PlayerDataComponent::Start() {
    SetQuantity();
}

void PlayerDataComponent::SetQuantity() {
    if (!quantityTxt) return;
    const int32_t* field = FieldOf(PlayerData::Instance()->player, dataType);
    quantityTxt->text = field ? std::to_string(*field) : "0";
}

void PlayerDataComponent::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, dataType, quantityTxt);
    NEBRIX_OPS(d, SetQuantity);
}

}  // namespace nebrix
