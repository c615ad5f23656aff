#pragma once

// Players for `nebrix sim`. A bot looks at the table as a player would: the face-up board cards,
// which cards lie on which, and the waste's top card; never a face-down card or the stack order.
// It buys nothing.

#include <cstdint>
#include <memory>
#include <string_view>

namespace nebrix {

class Card;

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

// How much a bot wants to play `card` now; below 0 when it cannot be played. Exposed for tests.
int ScoreGoodMove(const Card& card, const Card* wasteTop);

}  // namespace nebrix
