// User data, title data, display name and avatar address.

#include <set>

#include "backend/Api.h"
#include "backend/IsoTime.h"
#include "backend/ApiError.h"
#include "backend/Limits.h"
#include "backend/Player.h"
#include "backend/RequestBody.h"
#include "backend/Utf8.h"

namespace nebrix::backend {

using nlohmann::json;

namespace {

// No list at all means every key is wanted; a list that is present but empty matches nothing.
bool Wanted(const std::optional<std::vector<std::string>>& keys, const std::string& key) {
    if (!keys) return true;
    for (const auto& k : *keys)
        if (k == key) return true;
    return false;
}

}  // namespace

// Works in two passes: everything is checked before the first row is written, so a bad entry is
// reported without any database work. The limit on keys per player can only be checked after the
// writes.
json Api::UpdateUserData(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    const json* data = body.Find("data");
    if (!data || !data->is_object() || data->empty())
        throw ApiError::Invalid("data must be an object of text keys and text values");
    if (data->size() > limits::kKeysPerCall)
        throw ApiError::TooLarge("data holds more than " + std::to_string(limits::kKeysPerCall) +
                                 " keys");
    // One permission covers every key in the call, and existing rows take it over as well:
    // updating a public key without naming a permission makes it private.
    std::string permission = body.Text("permission", 16, Presence::Optional).value_or("Private");
    if (permission != "Public" && permission != "Private")
        throw ApiError::Invalid("permission must be \"Public\" or \"Private\"");
    for (const auto& [key, value] : data->items()) {
        // The key is checked before its value because the messages below quote it.
        RequestBody::CheckText("a data key", key, limits::kKeyBytes);
        if (!value.is_string()) throw ApiError::Invalid("the value of " + key + " must be a text");
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > limits::kValueBytes)
            throw ApiError::TooLarge("the value of " + key + " is longer than " +
                                     std::to_string(limits::kValueBytes) + " bytes");
        // Tests whether there is a length, not whether it is above zero: an empty value has length
        // 0 and is accepted.
        if (!Utf8::Length(text)) throw ApiError::Invalid("the value of " + key + " is not UTF-8");
    }
    std::int64_t now = NowMicros();
    std::int64_t isPublic = permission == "Public" ? 1 : 0;
    for (const auto& [key, value] : data->items())
        tx.Run(
            "INSERT INTO user_data (player_id, key, value, public, updated_at) "
            "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, key) DO UPDATE SET "
            "value = excluded.value, public = excluded.public, updated_at = excluded.updated_at",
            {player.id, key, value.get<std::string>(), isPublic, now});
    // Counted after the upserts, since only then is it known how many keys were new: a player at
    // the limit who overwrites three keys still has the same number and passes. The throw relies
    // on the transaction being dropped, which takes the rows just written with it.
    Rows count = tx.Run("SELECT COUNT(*) FROM user_data WHERE player_id = $1", {player.id});
    if (count[0].Int(0) > static_cast<std::int64_t>(limits::kKeysPerPlayer))
        throw ApiError::TooLarge("a player keeps at most " +
                                 std::to_string(limits::kKeysPerPlayer) + " data keys");
    return json::object();
}

json Api::GetUserData(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    // Without a playerId the caller reads their own data; naming their own id comes to the same.
    std::string owner = body.Text("playerId", 64, Presence::Optional).value_or(player.id);
    auto keys = body.TextList("keys", limits::kKeysPerCall, limits::kKeyBytes);
    bool own = owner == player.id;
    // Separates a player who does not exist, answered with 404, from one who has nothing public,
    // answered with an empty object.
    if (!own && tx.Run("SELECT 1 FROM players WHERE id = $1", {owner}).empty())
        throw ApiError(404, "NotFound", "there is no player " + owner);
    // Another player's private entries are left out by the query itself.
    Rows rows = tx.Run(own ? "SELECT key, value, public, updated_at FROM user_data "
                             "WHERE player_id = $1 ORDER BY key"
                           : "SELECT key, value, public, updated_at FROM user_data "
                             "WHERE player_id = $1 AND public = 1 ORDER BY key",
                       {owner});
    // Starts as an object so that no match gives {} and not null. Requested keys that are not
    // found, or are another player's private ones, are simply absent, with no error.
    json data = json::object();
    for (const Row& row : rows) {
        if (!Wanted(keys, row.Text(0))) continue;
        data[row.Text(0)] = {{"value", row.Text(1)},
                             {"permission", row.Int(2) ? "Public" : "Private"},
                             {"lastUpdated", IsoTime(row.Int(3))}};
    }
    return {{"data", data}};
}

// The player is not used, since title data is the same for everyone; Handle has still required a
// valid session.
json Api::GetTitleData(Tx& tx, const Player&, const json& raw) {
    RequestBody body(raw);
    auto keys = body.TextList("keys", limits::kKeysPerCall, limits::kKeyBytes);
    json data = json::object();
    for (const Row& row : tx.Run("SELECT key, value FROM title_data ORDER BY key"))
        if (Wanted(keys, row.Text(0))) data[row.Text(0)] = row.Text(1);
    return {{"data", data}};
}

json Api::UpdateDisplayName(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    // A UTF-8 character takes at most four bytes, so this byte limit never refuses a name that is
    // short enough; the exact count in characters follows.
    std::string name = *body.Text("displayName", limits::kDisplayNameChars * 4);
    // The dereference relies on Text having refused anything that is not UTF-8.
    if (*Utf8::Length(name) > limits::kDisplayNameChars)
        throw ApiError::Invalid("displayName is longer than " +
                                std::to_string(limits::kDisplayNameChars) + " characters");
    // Refuses a name made only of spaces; other names are stored as sent, with any spaces around
    // them.
    if (name.find_first_not_of(' ') == std::string::npos)
        throw ApiError::Invalid("displayName is blank");
    tx.Run("UPDATE players SET display_name = $1 WHERE id = $2", {name, player.id});
    return {{"displayName", name}};
}

json Api::UpdateAvatarUrl(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    // Fetched as raw JSON so that an empty text can get through: it is the request to clear the
    // picture, stored as NULL.
    const json* url = body.Find("imageUrl");
    if (!url || !url->is_string()) throw ApiError::Invalid("imageUrl must be a text");
    std::string text = url->get<std::string>();
    if (text.empty()) {
        tx.Run("UPDATE players SET avatar_url = NULL WHERE id = $1", {player.id});
        return json::object();
    }
    RequestBody::CheckText("imageUrl", text, limits::kAvatarUrlBytes);
    // Other players' games fetch this address: only web pictures, never their own files.
    std::string lower;
    for (char c : text.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(c)));
    bool web = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!web || text.find(' ') != std::string::npos)
        throw ApiError::Invalid("imageUrl must be an http or https address");
    tx.Run("UPDATE players SET avatar_url = $1 WHERE id = $2", {text, player.id});
    return json::object();
}

}  // namespace nebrix::backend
