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

// A table's worth of tweens as a level plays them: each tick some start, some end, moves and
// scales of a few tenths of a second, now and then a sequence; reported per tween step.
static void BM_TableTweenSteps(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objs;
    for (int i = 0; i < 40; ++i) objs.push_back(engine.CreateObject("o"));
    int made = 0;
    long long steps = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            GameObject* o = objs[static_cast<size_t>(made++ % 40)];
            float d = 0.2f + 0.05f * static_cast<float>(made % 7);
            if (made % 5 == 0) {
                auto s = Tweens::MakeSequence();
                s->Append(Tweens::Scale(o, 1.2f, d / 2));
                s->Append(Tweens::Scale(o, 1.f, d / 2));
            } else {
                Tweens::LocalMove(o, {float(made % 100), 10, 0}, d)->SetEase(Ease::OutQuad);
            }
        }
        steps += static_cast<long long>(engine.tweens().ActiveCount());
        engine.Tick(Time::kFrameStep);
    }
    state.counters["steps"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TableTweenSteps);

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
