#pragma once

// Players for `nebrix sim`. A bot looks at the table as a player would: the face-up board cards,
// which cards lie on which, and the waste's top card; never a face-down card or the stack order.
// It buys nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nebrix {

class Card;
class TableState;

class Bot {
public:
    enum class Action { Wait, Play, Draw, Stuck };

    virtual ~Bot() = default;
    // One look at the table; acts at most once. Stuck: nothing fits and the stack is empty.
    virtual Action Act() = 0;

    // "good" (the default) or "greedy"; nullptr for an unknown name.
    static std::unique_ptr<Bot> Make(std::string_view name);
};

struct SimGameResult {
    bool loaded = true;  // false: the layout could not be loaded
    bool won = false;
    int stackLeft = 0;   // stack cards left when the board was emptied
    int gold = 0;        // gold earned in the game, the stack bonus included
    double seconds = 0;  // game time from the scene start to the win or the loss
};

// Plays one game of `level` with a fresh engine, seeded with `seed`, on the preference store that
// is open (the record is replaced). The scenes must be registered. Frames of 1/60 s.
SimGameResult PlaySimGame(int level, uint64_t seed, Bot& bot);

// The totals of many games of one level.
struct SimLevelTotals {
    int level = 0;
    int games = 0;
    int wins = 0;
    double stackLeft = 0, gold = 0, seconds = 0;  // sums; stackLeft over the wins only
    double wallSeconds = 0;
    bool failed = false;  // the layout could not be loaded
};

// While it lives, games may be simulated: the player's store is replaced by one in memory,
// the log is kept off the terminal (its first error is kept) and the scenes are registered.
class SimEnvironment {
public:
    SimEnvironment();
    ~SimEnvironment();
    SimEnvironment(const SimEnvironment&) = delete;
    SimEnvironment& operator=(const SimEnvironment&) = delete;
    const std::string& firstError() const { return firstError_; }

private:
    std::string firstError_;
    int sink_ = 0;
};

// Plays `games` games of `level`, game g seeded with seed + g, each with a fresh bot `botName`
// (which must exist). Stops at the first game whose layout cannot be loaded.
SimLevelTotals SimulateLevel(int level, int games, uint64_t seed, std::string_view botName);

// How much a bot wants to play board card `card` of the table now; below 0 when it cannot be
// played. Exposed for tests.
int ScoreGoodMove(const TableState& table, int card);

}  // namespace nebrix
