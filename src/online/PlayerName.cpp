/*
 * Copies the name in the player record into a label, at each enable and at each ChangePlayerName
 * heard between OnEnable and OnDisable.
 */
#include "online/PlayerName.h"

#include "player/PlayerData.h"
#include "online/SocialViewListen.h"
#include "platform/Describer.h"

namespace nebrix {

using namespace socialview;

void PlayerName::OnEnable() {
    Listen(this, GameEvent::ChangePlayerName, kRefresh, &PlayerName::Refresh);
    Refresh();
}

void PlayerName::OnDisable() {
    Unlisten(this, GameEvent::ChangePlayerName, kRefresh);
}

void PlayerName::Refresh() {
    // With no label or no PlayerData the text stays as it was.
    if (playerName && PlayerData::HasInstance())
        playerName->text = PlayerData::Instance()->player.playerName;
}

void PlayerName::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, playerName);
    NEBRIX_OPS(d, Refresh);
}

}  // namespace nebrix
