/*
 * Fills one row in three steps: SetUp writes the name, score and rank at once, while the picture
 * and the cloud record arrive later on their own. The picture goes through a shared slot that a
 * routine polls each frame; the record comes by a backend callback into ShowRecord. Whatever fails
 * to arrive leaves its part of the row unchanged.
 */
#include "online/RankItem.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Web.h"
#include "platform/services/GameBackend.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace nebrix {

using platform::Debug;

void RankItem::SetUp(std::string userName, int score, int rank, const std::string& avatarUrl,
                     const std::string& userID) {
    if (!avatarUrl.empty() && gameObject()->activeInHierarchy()) {
        if (platform::Web::Current())
            StartAvatarDownload(avatarUrl);
        else
            Debug::Log("Cannot load avatar");
    }
    // RankController passes this word for an entry without a name; the id tells such rows apart,
    // so id 7F shows as Anonymous_7F. A player really named Anonymous is treated alike.
    if (userName == "Anonymous") userName = "Anonymous_" + userID;
    if (playerName) playerName->text = userName;
    if (playerScore) playerScore->text = std::to_string(score);
    if (rankTxt) {
        rankTxt->text = std::to_string(rank);
        // Ranks 1 to 3 leave the label's visibility as it is; from 4 on it is switched on.
        if (rank > 3) rankTxt->gameObject()->SetActive(true);
    }

    platform::GameBackend* backend = platform::GameBackend::Current();
    if (!backend) return;
    platform::Ref<RankItem> self(this);
    // The board's answer holds neither level nor gold, so each row makes its own query by player
    // id.
    backend->GetUserData(userID, [self](const platform::BackendAnswer& a) {
        if (!a.ok) {
            Debug::LogError(a.error.GenerateErrorReport());
            return;
        }
        if (!self) return;
        const nlohmann::json& data = a.result.value("data", nlohmann::json::object());
        if (!data.is_object() || !data.contains("PlayerData") || !data["PlayerData"].is_object())
            return;  // nothing readable: the authored level and gold stay
        // The record is itself JSON kept as a text inside this value, hence the second parse in
        // ShowRecord.
        const nlohmann::json& value = data["PlayerData"].value("value", nlohmann::json());
        if (value.is_string()) self->ShowRecord(value.get<std::string>());
    });
}

void RankItem::ShowRecord(const std::string& recordJson) {
    // Another player's text: only a record that reads as one is shown.
    nlohmann::json parsed = nlohmann::json::parse(recordJson, nullptr, false);
    // A failed parse gives a discarded value, which is not an object either, so both cases end
    // here.
    if (!parsed.is_object()) return;
    // Only a JSON integer counts: a missing key, 12.5 or "12" gives nothing, and that label keeps
    // its text.
    auto whole = [&](const char* key) -> std::optional<int64_t> {
        const nlohmann::json& v = parsed.value(key, nlohmann::json());
        if (v.is_number_integer()) return v.get<int64_t>();
        return std::nullopt;
    };
    if (auto gold = whole("gold"); gold && playerGold) playerGold->text = std::to_string(*gold);
    if (auto level = whole("level"); level && playerLevel)
        playerLevel->text = std::to_string(*level);
}

void RankItem::StartAvatarDownload(const std::string& avatarUrl) {
    // The address is another player's text: it may name a web picture, never a file here.
    platform::WebOptions options;
    options.allowFile = false;
    // Callback and routine share ownership of the slot, so an answer that comes after the routine
    // has ended still has somewhere to go.
    auto answer = std::make_shared<std::optional<platform::WebResponse>>();
    platform::Web::GetPicture(
        avatarUrl, [answer](const platform::WebResponse& r) { *answer = r; }, options);
    Debug::Log("avatarUrl: " + avatarUrl);
    StartRoutine(IEDownloadAvatar(avatarUrl, answer));
}

// The callback is made outside the routine: gcc 12 miscounts the captures of a lambda made
// inside a coroutine frame.
platform::Routine RankItem::IEDownloadAvatar(std::string avatarUrl, AvatarAnswer answer) {
    while (!answer->has_value()) co_await platform::NextFrame();
    // The reference stays valid because the routine's own copy of the pointer keeps the slot
    // alive.
    const platform::WebResponse& r = **answer;
    if (!r.ok) {
        Debug::LogWarning("avatar " + avatarUrl + ": " + r.error);
        co_return;
    }
    if (avatar) avatar->sprite = r.sprite;
}

void RankItem::Describe(platform::Describer& d) {
    d.Label("rankTxt", rankTxt);
    d.Object("rankTxtObject", rankTxt ? rankTxt->gameObject() : nullptr);
    NEBRIX_DESCRIBE(d, playerName, playerScore, playerLevel, playerGold);
    d.Value("avatar", avatar ? avatar->sprite : std::string());
}

}  // namespace nebrix
