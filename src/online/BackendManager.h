#pragma once

// The game's client of the online backend: signs the device in once per run, keeps the backend
// copy of the player record (written whole, never read back into the game), publishes the
// display name and picture address, and sends the leaderboard statistics. Every write is
// fire-and-forget and is skipped while the client is not signed in.

#include "foundation/Singleton.h"

#include <string>
#include <string_view>

namespace nebrix {

class BackendManager : public Singleton<BackendManager> {
    NEBRIX_CLASS(BackendManager)
public:
    // The backend identifier of the last successful sign-in; empty before it.
    std::string backendPlayerId;
    // The signed-in social user's identifier, for the avatar address (set by the social sign-in).
    std::string socialUserId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    void LoginWithDeviceID();
    void SendPlayerData();
    void UpdatePlayerDisplayName();
    void UpdatePlayerDisplayName(const std::string& playerName);
    void UpdatePlayerAvatar();
    void GetPlayerData();
    void GetTitleData();
    static bool CheckInternet();

    void SendStarLeaderBoard(int star);
    void SendLeaderBoardDaily(int star);
    void SendLeaderBoardMonthly(int star);
    void SendLeaderBoardWatchAds();
    void GetLeaderBoard();
    void GetLeaderBoardAroundPlayer();

    // Whether a backend service exists and holds a session.
    static bool IsSignedIn();
    // The picture address of a social user: the graph base, "/", the id, the picture query.
    static std::string AvatarAddress(std::string_view graphBase, std::string_view socialUserId);
    // Reads the text as UTF-8 bytes carried one per 16-bit character: the low 8 bits of each
    // character, in order, decoded as UTF-8 (U+FFFD for what is not valid). Answers UTF-8.
    static std::string DecodeFromUtf8(const std::u16string& utf8String);

    // The "backend" section of the automation snapshot (idempotent).
    static void RegisterStateSection();

private:
    void SendDisplayName(const std::string& name);
    void SendStatistic(const char* statisticName, int value);
};

}  // namespace nebrix
