#include "scenes/Services.h"
#include "player/PlayerStats.h"

#include "ads/AdsManager.h"
#include "ads/HouseAdNetwork.h"
#include "foundation/SoundManager.h"
#include "online/AnalystManager.h"
#include "online/BackendManager.h"
#include "online/SocialLoginController.h"
#include "scenes/SocialLoginPanel.h"
#include "online/PlatformGamesController.h"
#include "online/RemoteConfigController.h"
#include "scenes/AdPanels.h"
#include "player/GameManager.h"
#include "player/PlayerData.h"
#include "rewards/NotificationController.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/StateSections.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nebrix {

using platform::MakeClip;

namespace {

void AuthorSoundManager(SoundManager& s) {
    s.clickButton = MakeClip("ClickButton");
    s.openPopup = MakeClip("OpenPopup");
    s.closePopup = MakeClip("ClosePopup");
    s.solvingCard = MakeClip("SolvingCard");
    s.wrongCard = MakeClip("WrongCard");
    s.addMoreCard = MakeClip("MoreCard");
    s.flipCard = MakeClip("FlipCard");
    s.bomCountDown = MakeClip("BomCountDown");
    s.bomExplosion = MakeClip("BomExplosion");
    s.win = MakeClip("Win");
    s.lose = MakeClip("Lose");
    s.booster = MakeClip("Booster");
    s.missingCard = MakeClip("MissingCard");
    s.rocketFly = MakeClip("RocketFly");
    s.luckyWheelRotate = MakeClip("LuckyRotate");
    s.receiveReward = MakeClip("ReceiveReward");
    s.twin = MakeClip("TwinCard");
    s.unlockCard = MakeClip("UnlockCard");
    s.faildGame = MakeClip("FaildGame");
    s.clearLock = MakeClip("ClearLock");
    s.treakClip.clear();
    for (int k = 1; k <= 15; ++k) s.treakClip.push_back(MakeClip("Streak" + std::to_string(k)));
    s.homeMusic = {MakeClip("home", "home")};
    s.gameMusic = {MakeClip("game1", "game"), MakeClip("game2", "game"), MakeClip("game3", "game")};
}

}  // namespace

void RegisterPlayerSection() {
    platform::StateSections::AddSection(
        10, "player", []() -> std::optional<nlohmann::ordered_json> {
            if (!PlayerData::HasInstance()) return std::nullopt;
            return nlohmann::ordered_json::parse(PlayerData::Instance()->ReturnPlayerDataJson(),
                                                 nullptr, false);
        });
    platform::StateSections::AddSection(
        11, "statistics", []() -> std::optional<nlohmann::ordered_json> {
            return nlohmann::ordered_json(PlayerStats::Load().ToJson());
        });
}

void BuildPersistentServices() {
    RegisterPlayerSection();
    RegisterAdsSection();
    RegisterAdNetworkSection();
    // One build, so they wake together after their authored values are in place.
    platform::Engine::BuildScope scope;
    platform::CreateObject("PlayerData")->AddComponent<PlayerData>();
    platform::CreateObject("GameManager")->AddComponent<GameManager>();
    auto* sound = platform::CreateObject("SoundManager")->AddComponent<SoundManager>();
    AuthorSoundManager(*sound);
    BackendManager::RegisterStateSection();
    platform::CreateObject("BackendManager")->AddComponent<BackendManager>();
    SocialLoginController::RegisterStateSection();
    platform::CreateObject("SocialLoginController")->AddComponent<SocialLoginController>();
    BuildSocialLoginForm();
    platform::CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
    auto* games =
        platform::CreateObject("PlatformGamesController")->AddComponent<PlatformGamesController>();
    games->isLogined = platform::Settings::GetBool("gamesPlatformLogined", false);
    games->achievementLevel10 =
        platform::Settings::GetString("gamesPlatformAchievementLevel10", "CgkI9Nk4p8YQEAIQAQ");
    games->starLeaderboard =
        platform::Settings::GetString("gamesPlatformLeaderboard", "CgkI9Nk4p8YQEAIQAg");
    platform::CreateObject("AnalystManager")->AddComponent<AnalystManager>();
    // The network wakes before the manager, which finds it when it is first shown.
    BuildHouseAdNetwork();
    platform::CreateObject("AdsManager")->AddComponent<AdsManager>();
    NotificationController::RegisterStateSection();
    platform::CreateObject("NotificationController")->AddComponent<NotificationController>();
}

}  // namespace nebrix
