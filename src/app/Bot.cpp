#include "app/Bot.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/GameController.h"
#include "board/TableRules.h"
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"

#include "scenes/Scenes.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <algorithm>
#include <chrono>

namespace nebrix {

namespace {

using Kind = Types::SolvingType;

class TableBot : public Bot {
public:
    explicit TableBot(bool greedy) : greedy_(greedy) {}

    Action Act() override {
        CardController* table = CardController::Instance();
        if (GameController::Instance()->gameState == Types::GameState::Endgame) return Action::Wait;
        if (!table->canClickCard) return Action::Wait;
        const Card* waste = table->WasteTop();
        // The first stack card turns by itself once the deal is done; wait for it.
        if (!waste && !dealt_) return Action::Wait;
        dealt_ = true;

        table->LookForPlay(state_, cards_);
        const TableState& state = state_;
        const std::vector<Card*>& cards = cards_;
        Card* best = nullptr;
        int bestScore = -1;
        bool waitForShake = false;
        for (int i : state.board) {
            Card* c = cards[size_t(i)];
            if (c->isSolved || !c->isFlip) continue;
            int score = greedy_ ? (Playable(state, i) ? 1 : -1) : ScoreGoodMove(state, i);
            if (score < 0) continue;
            if (!c->canClick) {
                waitForShake = true;
                continue;
            }
            if (score > bestScore) {
                best = c;
                bestScore = score;
            }
        }
        if (best) {
            best->Click();
            return Action::Play;
        }
        if (waitForShake) return Action::Wait;
        if (table->stackCards.empty()) return Action::Stuck;
        table->ClickTopCardStack();
        return Action::Draw;
    }

private:
    static bool Playable(const TableState& state, int i) {
        Kind kind = state.cards[size_t(i)].solvingType;
        if (kind == Kind::Link) return false;
        if (TableRules::IsTwin(kind)) return state.Partner(i) >= 0;
        return state.Fits(i);
    }

    bool greedy_;
    bool dealt_ = false;
    // Kept between looks so a look allocates nothing.
    TableState state_;
    std::vector<Card*> cards_;
};

}  // namespace

int ScoreGoodMove(const TableState& table, int i) {
    const TableCard& card = table.cards[size_t(i)];
    switch (card.solvingType) {
        case Kind::Link:
            return -1;
        case Kind::TwinOne:
        case Kind::TwinTwo:
            // A pair clears two cards for free and keeps the run going.
            if (table.Partner(i) < 0) return -1;
            return 900 + 100 * table.Uncovers(i);
        case Kind::Bom:
            // A bomb left alone ends the level: clear it as soon as it fits.
            return table.Fits(i) ? 1000 + table.Uncovers(i) : -1;
        case Kind::Lock:
            // Opening a lock spends the waste card; do it only when nothing better fits.
            return table.Fits(i) ? 1 : -1;
        default:
            break;
    }
    if (!table.Fits(i)) return -1;
    int score = 100 * table.Uncovers(i) + 10 * table.FitsOnRank(card.number, i) + 2;
    if ((card.solvingType == Kind::UpDeath && card.number >= 9) ||
        (card.solvingType == Kind::DownDeath && card.number <= 5))
        score += 500;
    if (card.solvingType == Kind::Gold) score += 5;
    return score;
}

std::unique_ptr<Bot> Bot::Make(std::string_view name) {
    if (name == "good") return std::make_unique<TableBot>(false);
    if (name == "greedy") return std::make_unique<TableBot>(true);
    return nullptr;
}

// --- One simulated game ---------------------------------------------------------------------

SimGameResult PlaySimGame(int level, uint64_t seed, Bot& bot) {
    // Frames go straight to the next scheduled step of the table (never past it); a frame of
    // the game's usual length when something waits for the next frame.
    constexpr double kFrame = platform::Time::kFrameStep;
    constexpr double kLongestStep = 1.0;
    // A level that nobody finishes (a link card left alone, say) must not run for ever.
    constexpr double kMaxGameSeconds = 900;
    constexpr std::string_view kGameScene = "Game";

    MPlayer fresh;
    fresh.CreatePlayer();
    fresh.level = level;
    PlayerData::Store(fresh);
    platform::Random::Seed(seed);

    SimGameResult result;
    platform::Engine engine;
    engine.scenes().SwitchNow("Game");
    const int gold0 = PlayerData::Instance()->player.gold;
    const double start = platform::Time::time;
    bool ended = false;
    while (platform::Time::time - start < kMaxGameSeconds) {
        double next = engine.TimeToNextEvent();
        engine.Tick(next <= 0 ? kFrame : std::min(next, kLongestStep));
        if (engine.scenes().ActiveSceneName() != kGameScene) {
            result.loaded = false;
            return result;
        }
        GameController* game = GameController::Instance();
        if (game->gameState == Types::GameState::Endgame) {
            CardController* table = CardController::Instance();
            if (!ended) {
                ended = true;
                result.won = table->solvingCards.empty();
                result.stackLeft = result.won ? int(table->stackCards.size()) : 0;
                result.seconds = platform::Time::time - start;
                if (!result.won) break;
            }
            // The win is over when the level has advanced (after the stack bonus).
            if (PlayerData::Instance()->player.level != level) break;
            continue;
        }
        if (bot.Act() == Bot::Action::Stuck) {
            result.seconds = platform::Time::time - start;
            break;
        }
    }
    if (!ended && result.seconds == 0) result.seconds = platform::Time::time - start;
    result.gold = PlayerData::Instance()->player.gold - gold0;
    return result;
}

SimEnvironment::SimEnvironment() {
    // The sim never touches the player's store.
    platform::Prefs::OpenInMemory();
    platform::Debug::SetStderr(false);
    sink_ = platform::Debug::AddSink([this](platform::LogLevel lvl, std::string_view text) {
        if (lvl == platform::LogLevel::Error && firstError_.empty()) firstError_ = text;
    });
    RegisterAllScenes();
}

SimEnvironment::~SimEnvironment() {
    platform::Debug::RemoveSink(sink_);
    platform::Debug::SetStderr(true);
}

SimLevelTotals SimulateLevel(int level, int games, uint64_t seed, std::string_view botName) {
    SimLevelTotals totals;
    totals.level = level;
    auto begin = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        auto bot = Bot::Make(botName);
        SimGameResult r = PlaySimGame(level, seed + uint64_t(g), *bot);
        if (!r.loaded) {
            totals.failed = true;
            break;
        }
        ++totals.games;
        totals.gold += r.gold;
        totals.seconds += r.seconds;
        if (r.won) {
            ++totals.wins;
            totals.stackLeft += r.stackLeft;
        }
    }
    totals.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return totals;
}

}  // namespace nebrix
