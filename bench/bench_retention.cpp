// What the lucky wheel and the daily-bonus calendar add to the first start: drawing their art
// (cached afterwards) and one whole turn of the wheel headless.

#include "content/SpriteArt.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const kSprites[] = {"spin_wheel",     "spin_pointer", "spin_hub",      "daily_cell",
                                "daily_cell_big", "daily_active", "daily_received"};

void BM_DrawRetentionArt(benchmark::State& state) {
    const std::string name = kSprites[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(nebrix::content::DrawSprite(name));
}
BENCHMARK(BM_DrawRetentionArt)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
