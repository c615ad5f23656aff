// The frame's routine step and the simulator's next-event ask with a table's worth of waiting
// routine owners: most wait for time (a card's flip, a coin's release), one goes on every frame.
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

using namespace nebrix::platform;

namespace {

class Waiter : public Component {
    NEBRIX_CLASS(Waiter)
public:
    Routine Sleep() {
        for (;;) co_await Wait(1e6f);
    }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
};

void MakeOwners(Engine& engine, int sleepers) {
    for (int i = 0; i < sleepers; ++i) {
        auto* w = engine.CreateObject("sleeper")->AddComponent<Waiter>();
        w->StartRoutine(w->Sleep());
    }
    auto* w = engine.CreateObject("ticker")->AddComponent<Waiter>();
    w->StartRoutine(w->Tick());
    engine.Tick(Time::kFrameStep);
}

void BM_WaitingRoutinesFrame(benchmark::State& state) {
    Engine engine;
    MakeOwners(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.Tick(Time::kFrameStep);
}
BENCHMARK(BM_WaitingRoutinesFrame)->Arg(8)->Arg(64);

void BM_NextEventWithWaitingRoutines(benchmark::State& state) {
    Engine engine;
    MakeOwners(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine.TimeToNextEvent());
}
BENCHMARK(BM_NextEventWithWaitingRoutines)->Arg(8)->Arg(64);

}  // namespace
