// The credential hand-off: the social sign-in's access token links the provider's user to the
// caller's account, which is the user the game's authentication service reports.

#include "backend/Api.h"
#include "backend/ApiError.h"
#include "backend/Player.h"
#include "backend/RequestBody.h"

namespace nebrix::backend {

using nlohmann::json;

json Api::SignInWithCredential(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    std::string accessToken = *body.Text("accessToken", 128);
    auto owner = oauth_->Owner(tx, accessToken);
    if (!owner)
        throw ApiError(401, "InvalidCredential",
                       "the social access token is unknown or has expired: sign in again");
    // The latest account to present the user holds the link: a player moving to a new device
    // takes their social sign-in along.
    tx.Run(
        "INSERT INTO social_links (provider_user_id, player_id, linked_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (provider_user_id) DO UPDATE SET player_id = excluded.player_id, "
        "linked_at = excluded.linked_at",
        {owner->userId, player.id, NowMicros()});
    return {{"userId", player.id}, {"displayName", owner->name}, {"providerUserId", owner->userId}};
}

}  // namespace nebrix::backend
