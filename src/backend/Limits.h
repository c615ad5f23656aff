#pragma once

// Bounds on what a client may send. A request past one is refused whole with a clear error.

#include <cstddef>

namespace nebrix::backend::limits {

// The whole JSON body of one request.
inline constexpr std::size_t kBodyBytes = 256 * 1024;
inline constexpr std::size_t kCustomIdBytes = 128;
inline constexpr std::size_t kKeyBytes = 64;
// A user-data value; the player record is a few kilobytes.
inline constexpr std::size_t kValueBytes = 64 * 1024;
inline constexpr std::size_t kKeysPerCall = 64;
// Keys one player may keep; stops a client from filling the database.
inline constexpr std::size_t kKeysPerPlayer = 256;
inline constexpr std::size_t kDisplayNameChars = 40;
inline constexpr std::size_t kAvatarUrlBytes = 1024;
inline constexpr std::size_t kStatisticNameBytes = 64;
inline constexpr std::size_t kStatisticsPerCall = 32;
inline constexpr std::size_t kStatisticsPerPlayer = 64;
inline constexpr int kLeaderboardRows = 100;
inline constexpr long long kLeaderboardStart = 1000000;

}  // namespace nebrix::backend::limits
