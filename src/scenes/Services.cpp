/*
 * Builds the objects that outlive a single scene and registers the state sections that report on
 * them. BuildPersistentServices does the whole job in one call: it registers sections first, then
 * creates one object per service and fills in authored values while a BuildScope is open. The
 * sound manager gets its clips from one shared, lazily made set, so repeated builds copy pointers
 * instead of making clips again. The section callbacks read live data each time they run, not at
 * registration.
 */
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

using ClipSlot = platform::AudioClipPtr SoundManager::*;
struct NamedClip {
    ClipSlot slot;
    const char* name;
};
// Pairs a SoundManager member with the name of the clip it receives. Authored() and
// AuthorSoundManager both walk this table by index, so a new single clip needs just one row here.
constexpr NamedClip kClips[] = {
    {&SoundManager::clickButton, "ClickButton"},
    {&SoundManager::openPopup, "OpenPopup"},
    {&SoundManager::closePopup, "ClosePopup"},
    {&SoundManager::solvingCard, "SolvingCard"},
    {&SoundManager::wrongCard, "WrongCard"},
    {&SoundManager::addMoreCard, "MoreCard"},
    {&SoundManager::flipCard, "FlipCard"},
    {&SoundManager::bomCountDown, "BomCountDown"},
    {&SoundManager::bomExplosion, "BomExplosion"},
    {&SoundManager::win, "Win"},
    {&SoundManager::lose, "Lose"},
    {&SoundManager::booster, "Booster"},
    {&SoundManager::missingCard, "MissingCard"},
    {&SoundManager::rocketFly, "RocketFly"},
    {&SoundManager::luckyWheelRotate, "LuckyRotate"},
    {&SoundManager::receiveReward, "ReceiveReward"},
    {&SoundManager::twin, "TwinCard"},
    {&SoundManager::unlockCard, "UnlockCard"},
    {&SoundManager::faildGame, "FaildGame"},
    {&SoundManager::clearLock, "ClearLock"},
};

// The authored clips are only names, the same in every scene: made once a run and shared (a
// clip never changes once made), so a scene's build copies them instead of making forty.
struct AuthoredClips {
    std::vector<platform::AudioClipPtr> named, streak, home, game;
};

const AuthoredClips& Authored() {
    // The static local runs its initialiser once, on the first call, and that set is then shared
    // by every later caller.
    static const AuthoredClips clips = [] {
        AuthoredClips c;
        // Pushed in kClips order, so named[i] belongs to kClips[i].slot.
        for (const NamedClip& n : kClips) c.named.push_back(MakeClip(n.name));
        for (int k = 1; k <= 15; ++k) c.streak.push_back(MakeClip("Streak" + std::to_string(k)));
        c.home = {MakeClip("home", "home")};
        c.game = {MakeClip("game1", "game"), MakeClip("game2", "game"), MakeClip("game3", "game")};
        return c;
    }();
    return clips;
}

void AuthorSoundManager(SoundManager& s) {
    const AuthoredClips& clips = Authored();
    // Writes through the member pointer: for i = 0 this is s.clickButton = the "ClickButton" clip.
    for (size_t i = 0; i < std::size(kClips); ++i) s.*kClips[i].slot = clips.named[i];
    s.treakClip = clips.streak;
    s.homeMusic = clips.home;
    s.gameMusic = clips.game;
}

}  // namespace

void RegisterPlayerSection() {
    platform::StateSections::AddSection(
        10, "player", []() -> std::optional<nlohmann::ordered_json> {
            // The callback can run before PlayerData exists; it then returns no value instead of
            // touching a null instance.
            if (!PlayerData::HasInstance()) return std::nullopt;
            // The final false turns off parse exceptions, so malformed text gives a discarded JSON
            // value rather than a throw out of the callback.
            return nlohmann::ordered_json::parse(PlayerData::Instance()->ReturnPlayerDataJson(),
                                                 nullptr, false);
        });
    platform::StateSections::AddSection(
        11, "statistics", []() -> std::optional<nlohmann::ordered_json> {
            // Loads the statistics afresh on each call, and unlike the player section needs no
            // live PlayerData object.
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
    // Must stay inside the scope, so that the clips are assigned before SoundManager wakes.
    AuthorSoundManager(*sound);
    BackendManager::RegisterStateSection();
    platform::CreateObject("BackendManager")->AddComponent<BackendManager>();
    SocialLoginController::RegisterStateSection();
    platform::CreateObject("SocialLoginController")->AddComponent<SocialLoginController>();
    BuildSocialLoginForm();
    platform::CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
    auto* games =
        platform::CreateObject("PlatformGamesController")->AddComponent<PlatformGamesController>();
    // These fields are set on the new component while the scope is still open, so they are in
    // place when it wakes.
    games->isLogined = platform::Settings::GetBool("gamesPlatformLogined", false);
    games->achievementLevel10 =
        platform::Settings::GetString("gamesPlatformAchievementLevel10", "CgiW5Oa0b7NTVQCKPE");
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
