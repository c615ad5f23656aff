// Speed of the table: whole bot games per second, a table made and freed, and one headless frame
// of a dealt level.

// The bot and the game loop of `nebrix sim` live with the executable's sources.
#include "app/Bot.cpp"

#include "board/CardController.h"
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "scenes/Scenes.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    nebrix::platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    nebrix::platform::Prefs::OpenInMemory();
    nebrix::platform::Debug::SetStderr(false);
    nebrix::RegisterAllScenes();
}

// Level 2: the classic 28-card deal with a generated stack.
void BM_SimGames(benchmark::State& state) {
    Prepare();
    uint64_t seed = 1;
    int64_t games = 0;
    for (auto _ : state) {
        auto bot = nebrix::Bot::Make("good");
        auto r = nebrix::PlaySimGame(2, seed++, *bot);
        benchmark::DoNotOptimize(r.won);
        ++games;
    }
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimGames)->Unit(benchmark::kMillisecond);

// The fixed cost of every simulated game: an engine, the "Game" scene built, its first frame (the
// start phase makes the cards' layouts) and the whole table freed again.
void BM_TableMadeAndFreed(benchmark::State& state) {
    Prepare();
    nebrix::MPlayer fresh;
    fresh.CreatePlayer();
    fresh.level = 2;
    for (auto _ : state) {
        nebrix::PlayerData::Store(fresh);
        nebrix::platform::Random::Seed(7);
        nebrix::platform::Engine engine;
        engine.scenes().SwitchNow("Game");
        engine.Tick(nebrix::platform::Time::kFrameStep);
        benchmark::DoNotOptimize(engine.LiveObjectCount());
    }
}
BENCHMARK(BM_TableMadeAndFreed)->Unit(benchmark::kMicrosecond);

void BM_DealtFrame(benchmark::State& state) {
    Prepare();
    nebrix::MPlayer fresh;
    fresh.CreatePlayer();
    fresh.level = 2;
    nebrix::PlayerData::Store(fresh);
    nebrix::platform::Random::Seed(7);
    nebrix::platform::Engine engine;
    engine.scenes().SwitchNow("Game");
    engine.Advance(2.0);  // the deal and the first stack card have landed
    state.counters["components"] = double(engine.AllComponents().size());
    for (auto _ : state) engine.Tick(nebrix::platform::Time::kFrameStep);
}
BENCHMARK(BM_DealtFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
