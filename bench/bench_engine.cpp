// Engine costs: an empty scene's frame, 10,000 live tweens advancing, and making and tearing
// down a table's worth of objects (every simulated game builds and destroys one).
#include "platform/Engine.h"
#include "platform/Image.h"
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

// A card-like tree: a root with an image and nine imaged children, two levels deep.
static void BM_MakeAndDestroyThousandObjects(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        for (int card = 0; card < 100; ++card) {
            GameObject* root = engine.CreateObject("CardLayout");
            root->AddComponent<Image>()->sprite = "card_back_1";
            GameObject* front = engine.CreateObject("front", root);
            front->AddComponent<Image>()->sprite = "card_front";
            for (int part = 0; part < 8; ++part)
                engine.CreateObject("part", part < 4 ? front : root)->AddComponent<Image>();
        }
        benchmark::DoNotOptimize(engine.LiveObjectCount());
    }
}
BENCHMARK(BM_MakeAndDestroyThousandObjects)->Unit(benchmark::kMicrosecond);
