// Engine frame costs: an empty scene, and 10,000 live tweens advancing.
#include "platform/Engine.h"
#include "platform/Tween.h"

#include <benchmark/benchmark.h>

using namespace nebrix::platform;

static void BM_EmptySceneFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 4; ++i) engine.Tick(Time::kFrameStep);
    for (auto _ : state) engine.Tick(Time::kFrameStep);
}
BENCHMARK(BM_EmptySceneFrame);

static void BM_TenThousandTweensFrame(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objs;
    for (int i = 0; i < 10000; ++i) objs.push_back(engine.CreateObject("o"));
    auto refill = [&] {
        for (int i = 0; i < 10000; ++i)
            Tweens::LocalMove(objs[static_cast<size_t>(i)], {float(i), 100, 0}, 1e6f)
                ->SetEase(Ease::InOutSine);
    };
    refill();
    engine.Tick(Time::kFrameStep);
    for (auto _ : state) engine.Tick(Time::kFrameStep);
    state.counters["tweens"] = static_cast<double>(engine.tweens().ActiveCount());
}
BENCHMARK(BM_TenThousandTweensFrame)->Unit(benchmark::kMicrosecond);
