/*
 * Talks to the current GameBackend on behalf of the game: it signs in by device identifier, then
 * uploads the player record and display name, and later sends statistics and logs what it reads
 * back. Awake puts callbacks into PlayerData's star hook, so saved star changes reach the
 * leaderboard senders without PlayerData calling this class. The calls that need a session fetch
 * the backend through SignedInBackend and give up quietly on null. Answers come back through
 * callbacks, which mostly just log; the sign-in answer is the one that triggers further sends.
 */
#include "online/BackendManager.h"

#include "online/Utf8Text.h"
#include "player/PlayerData.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/StateSections.h"
#include "platform/services/GameBackend.h"

#include <string>

namespace nebrix {

using platform::BackendAnswer;
using platform::Debug;
using platform::GameBackend;

namespace {

// Null covers both a run without a service and a service without a session, so callers need a
// single test.
GameBackend* SignedInBackend() {
    GameBackend* b = GameBackend::Current();
    return b && b->IsClientLoggedIn() ? b : nullptr;
}

void LogError(const BackendAnswer& a) {
    Debug::LogError(a.error.GenerateErrorReport());
}

}  // namespace

void BackendManager::Awake() {
    Singleton<BackendManager>::Awake();
    if (IsDuplicate()) return;
    KeepAcrossScenes();
    // The player record reports saved star changes here; this manager sends them.
    StarLeaderboardHook& hook = PlayerData::StarLeaderboard();
    // The callbacks capture nothing and look the manager up at call time. A star change reported
    // while no manager exists is therefore dropped rather than sent through a stale pointer.
    hook.SendStarLeaderBoard = [](int star) {
        if (HasInstance()) Instance()->SendStarLeaderBoard(star);
    };
    hook.SendLeaderBoardDaily = [](int star) {
        if (HasInstance()) Instance()->SendLeaderBoardDaily(star);
    };
    hook.SendLeaderBoardMonthly = [](int star) {
        if (HasInstance()) Instance()->SendLeaderBoardMonthly(star);
    };
}

void BackendManager::Start() {
    // A copy a later scene brought is on its way out; the first one signs in, once a run.
    if (IsDuplicate()) return;
    LoginWithDeviceID();
}

void BackendManager::OnDestroy() {
    // Only the manager that installed the hooks clears them. A duplicate being destroyed must
    // leave them alone, or the surviving manager would stop receiving star changes.
    if (!IsDuplicate()) PlayerData::StarLeaderboard() = {};
    Singleton<BackendManager>::OnDestroy();
}

bool BackendManager::IsSignedIn() {
    return SignedInBackend() != nullptr;
}

void BackendManager::LoginWithDeviceID() {
    GameBackend* backend = GameBackend::Current();
    if (!backend) {
        // No service at all is the same as no network: one failure, then the run goes on.
        Debug::Log("Error when login/create acount");
        return;
    }
    // The answer holds this reference instead of a raw pointer, because the manager can be
    // destroyed before the backend replies; it is tested before any member is touched.
    platform::Ref<BackendManager> self(this);
    backend->LoginWithCustomID(
        platform::Device::UniqueIdentifier(), true, true, [self](const BackendAnswer& a) {
            if (!a.ok) {
                // OnLoginFaild
                Debug::Log("Error when login/create acount");
                return;
            }
            // OnLoginSuccess
            Debug::Log("Login success/ Acount Create");
            Debug::Log("Login success");
            if (!self) return;
            // Both calls test the session themselves, so they do nothing if it is already gone.
            // They are issued before backendPlayerId is assigned, so neither may rely on that
            // field.
            self->SendPlayerData();
            self->UpdatePlayerDisplayName();
            // A reply without a playerId leaves the field empty, even after a successful sign-in.
            self->backendPlayerId = a.result.value("playerId", "");
            // The profile is only looked at for the log line; a missing one and one that is not an
            // object count the same.
            const auto profile = a.result.find("profile");
            bool hasProfile = profile != a.result.end() && profile->is_object();
            Debug::Log(hasProfile ? "Profile !=nul" : "Profile ==nul");
        });
}

// Needs both a session and a player record. Level and gold are sent a second time as keys of their
// own, in text form, so level 12 goes out as "12" and can be read without unpacking the whole
// record.
void BackendManager::SendPlayerData() {
    GameBackend* backend = SignedInBackend();
    if (!backend || !PlayerData::HasInstance()) return;
    const PlayerData& data = *PlayerData::Instance();
    backend->UpdateUserData({{"PlayerData", data.ReturnPlayerDataJson()},
                             {"Level", std::to_string(data.player.level)},
                             {"Gold", std::to_string(data.player.gold)}},
                            platform::UserDataPermission::Public, [](const BackendAnswer& a) {
                                if (a.ok)
                                    Debug::Log("Update Player Data Success");
                                else
                                    LogError(a);
                            });
}

void BackendManager::UpdatePlayerDisplayName() {
    if (!IsSignedIn()) return;
    // "Anonymous" stands in only when there is no player record at all; an empty playerName in an
    // existing record is sent as it is.
    std::string name = PlayerData::HasInstance() ? PlayerData::Instance()->player.playerName
                                                 : std::string("Anonymous");
    Debug::Log("Name player: " + name);
    SendDisplayName(name);
}

void BackendManager::UpdatePlayerDisplayName(const std::string& playerName) {
    if (!IsSignedIn()) return;
    SendDisplayName(playerName);
}

// Both callers check IsSignedIn first, and a new caller must do so too, because the backend
// pointer is used below without a null test.
void BackendManager::SendDisplayName(const std::string& name) {
    // Our text is UTF-8 in bytes, which is what the decoding expects to find one per character.
    std::string decoded = DecodeFromUtf8(utf8text::BytesAsChars(name));
    SignedInBackend()->UpdateUserTitleDisplayName(decoded, [](const BackendAnswer& a) {
        if (a.ok) {
            Debug::Log("Success update user name");
        } else {
            // UpdatePlayerNameFaild
            Debug::Log("Update faild");
            LogError(a);
        }
    });
}

// For example, "é" is the bytes C3 A9 in UTF-8 and arrives here as the two characters U+00C3 and
// U+00A9; masking each one gives back C3 A9, which is read as "é" again. A character above U+00FF
// loses its high byte: U+20AC contributes just AC.
std::string BackendManager::DecodeFromUtf8(const std::u16string& utf8String) {
    std::string bytes;
    bytes.reserve(utf8String.size());
    for (char16_t c : utf8String) bytes += static_cast<char>(c & 0xFF);
    return utf8text::Sanitize(bytes);
}

// The base "graph" and the user "42" give "graph/42/picture?width=128&height=128". The slash is
// added here, so the base should not end in one.
std::string BackendManager::AvatarAddress(std::string_view graphBase, std::string_view socialUser) {
    return std::string(graphBase) + "/" + std::string(socialUser) + "/picture?width=128&height=128";
}

void BackendManager::UpdatePlayerAvatar() {
    GameBackend* backend = SignedInBackend();
    if (!backend) return;
    // Without an id the address would have an empty user segment, so nothing is sent.
    if (socialUserId.empty()) {
        Debug::Log("no social user for the avatar");
        return;
    }
    backend->UpdateAvatarUrl(
        AvatarAddress(platform::Settings::GetString("graphBase"), socialUserId),
        [](const BackendAnswer& a) {
            if (a.ok)
                Debug::Log("Update player avatar success");
            else
                LogError(a);
        });
}

// Fetches the stored record only to log it; the game's own PlayerData is not changed. The text
// sits two levels down, at data, then PlayerData, then value, and the logged record is empty when
// the PlayerData entry is absent or not an object.
void BackendManager::GetPlayerData() {
    GameBackend* backend = SignedInBackend();
    if (!backend) return;
    backend->GetUserData("", [](const BackendAnswer& a) {
        if (!a.ok) return LogError(a);
        Debug::Log("Received:" + a.result.dump());
        std::string record;
        // value() returns a new object, and binding it to a const reference keeps it alive to the
        // end of the callback.
        const nlohmann::json& data = a.result.value("data", nlohmann::json::object());
        if (data.contains("PlayerData") && data["PlayerData"].is_object())
            record = data["PlayerData"].value("value", "");
        Debug::Log("PlayerData: " + record);
    });
}

void BackendManager::GetTitleData() {
    // Unlike the player calls, this one needs only a service and does not test for a session.
    GameBackend* backend = GameBackend::Current();
    if (!backend) return;
    backend->GetTitleData([](const BackendAnswer& a) {
        if (!a.ok) return LogError(a);
        const nlohmann::json& data = a.result.value("data", nlohmann::json::object());
        if (data.is_object() && data.contains("CanShowAds")) {
            // A string is logged without its quotes and other types in JSON form, so the string
            // "true" and the boolean true produce the same line.
            const nlohmann::json& v = data["CanShowAds"];
            Debug::Log(v.is_string() ? v.get<std::string>() : v.dump());
        }
    });
}

// Reports the device's network reachability alone, so the answer does not depend on a service or a
// session.
bool BackendManager::CheckInternet() {
    return platform::Device::InternetReachability() != platform::Reachability::NotReachable;
}

// The shared path of the star and watch-ads senders. A failed update is logged and not retried
// here, so that value is lost unless a later call sends it again.
void BackendManager::SendStatistic(const char* statisticName, int value) {
    GameBackend* backend = SignedInBackend();
    if (!backend) return;
    backend->UpdatePlayerStatistics({{statisticName, value}}, [](const BackendAnswer& a) {
        if (a.ok)
            Debug::Log("Update leaderboard success");
        else
            LogError(a);
    });
}

// GetLeaderBoard and GetLeaderBoardAroundPlayer read the statistic of this same name, so the three
// strings must change together.
void BackendManager::SendStarLeaderBoard(int star) {
    SendStatistic("Top Star", star);
}

void BackendManager::SendLeaderBoardDaily(int star) {
    SendStatistic("TopStarDaily", star);
}

void BackendManager::SendLeaderBoardMonthly(int star) {
    SendStatistic("TopStarMonthly", star);
}

// Each call sends the value 1, not a running total, because no count of watched ads is kept here.
void BackendManager::SendLeaderBoardWatchAds() {
    SendStatistic("TopWatchAds", 1);
}

namespace {
// Gives strings without quotes and numbers as digits, so 7 becomes "7"; a missing key or another
// type gives empty text. The entry must be a JSON object, since value() throws on anything else,
// which is why the callers test is_object first.
std::string Field(const nlohmann::json& entry, const char* key) {
    const nlohmann::json& v = entry.value(key, nlohmann::json());
    return v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : std::string();
}
}  // namespace

void BackendManager::GetLeaderBoard() {
    Debug::Log("GET LEADERBOARD");
    GameBackend* backend = SignedInBackend();
    if (!backend) {
        Debug::Log("chua login");
        return;
    }
    Debug::Log("GET LEADERBOARD2");
    backend->GetLeaderboard("Top Star", 0, 10, [](const BackendAnswer& a) {
        if (!a.ok) return LogError(a);
        // A reply without a leaderboard falls back to an empty array, so nothing is logged for it.
        for (const nlohmann::json& e : a.result.value("leaderboard", nlohmann::json::array())) {
            if (!e.is_object()) continue;
            std::string avatar;
            if (e.contains("profile") && e["profile"].is_object())
                avatar = Field(e["profile"], "avatarUrl");
            Debug::Log(Field(e, "position") + " " + Field(e, "playerId") + " " +
                       Field(e, "statValue") + avatar);
        }
    });
}

void BackendManager::GetLeaderBoardAroundPlayer() {
    GameBackend* backend = SignedInBackend();
    if (!backend) return;
    backend->GetLeaderboardAroundPlayer("Top Star", 10, [](const BackendAnswer& a) {
        if (!a.ok) return LogError(a);
        for (const nlohmann::json& e : a.result.value("leaderboard", nlohmann::json::array()))
            if (e.is_object())
                Debug::Log(Field(e, "position") + " " + Field(e, "playerId") + " " +
                           Field(e, "statValue"));
    });
}

// The values are read each time the section is asked for, not at registration. Without a service
// the name is null, and without a manager the identifier is empty. The identifier is not cleared
// when a session ends, so it can be present while signedIn is false.
void BackendManager::RegisterStateSection() {
    platform::StateSections::AddSection(
        15, "backend", []() -> std::optional<nlohmann::ordered_json> {
            nlohmann::ordered_json s;
            GameBackend* backend = GameBackend::Current();
            s["service"] = backend ? nlohmann::ordered_json(backend->Name()) : nullptr;
            s["signedIn"] = IsSignedIn();
            s["backendPlayerId"] = HasInstance() ? Instance()->backendPlayerId : std::string();
            return s;
        });
}

void BackendManager::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, backendPlayerId);
    d.Value("signedIn", IsSignedIn());
    NEBRIX_OPS(d, LoginWithDeviceID, SendPlayerData);
    // The argument count picks the overload: none sends the name in the player record, otherwise
    // the first argument is sent.
    d.Op("UpdatePlayerDisplayName", platform::Operation([this](const platform::CallArgs& a) {
             if (a.size() == 0)
                 UpdatePlayerDisplayName();
             else
                 UpdatePlayerDisplayName(a.String(0));
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, UpdatePlayerAvatar, GetPlayerData, GetTitleData);
    d.Op("CheckInternet", platform::Operation([](const platform::CallArgs&) {
             return nlohmann::json(CheckInternet());
         }));
    // The argument is widened to 16-bit characters first, so a script must pass one character per
    // byte: "Ã©" comes back as "é".
    d.Op("DecodeFromUtf8", platform::Operation([](const platform::CallArgs& a) {
             return nlohmann::json(DecodeFromUtf8(utf8text::ToUtf16(a.String(0))));
         }));
    // Only stores the id; UpdatePlayerAvatar must be run afterwards to publish the picture
    // address.
    d.Op("SetSocialUserId", platform::Operation([this](const platform::CallArgs& a) {
             socialUserId = a.String(0);
             return nlohmann::json();
         }));
    d.Op("SendStarLeaderBoard", platform::Operation([this](const platform::CallArgs& a) {
             SendStarLeaderBoard(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("SendLeaderBoardDaily", platform::Operation([this](const platform::CallArgs& a) {
             SendLeaderBoardDaily(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("SendLeaderBoardMonthly", platform::Operation([this](const platform::CallArgs& a) {
             SendLeaderBoardMonthly(a.Int(0));
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, SendLeaderBoardWatchAds, GetLeaderBoard, GetLeaderBoardAroundPlayer);
}

}  // namespace nebrix
