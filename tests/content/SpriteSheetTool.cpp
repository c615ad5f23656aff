// Looking tools, not checks: run with --gtest_also_run_disabled_tests
// --gtest_filter='SpriteTool.*' to write contact sheets to $NEBRIX_ART_OUT (default /tmp) and to
// print how long the whole library takes to draw, on one thread and on several.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "content/ContactSheet.h"
#include "content/SpriteArt.h"

namespace nebrix::content {
namespace {

std::string OutDir() {
    const char* dir = std::getenv("NEBRIX_ART_OUT");
    return dir && *dir ? dir : "/tmp";
}

std::vector<std::string> NamesWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& n : SpriteNames())
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}

TEST(SpriteTool, DISABLED_WriteContactSheets) {
    std::vector<std::string> small, wide;
    for (const auto& n : SpriteNames()) {
        SpriteInfo s = SpriteSize(n);
        (s.width > 600 ? wide : small).push_back(n);
    }
    EXPECT_TRUE(WritePng(ContactSheet(small), OutDir() + "/sheet_all.png"));
    EXPECT_TRUE(WritePng(ContactSheet(wide, {480, 300, 4}), OutDir() + "/sheet_wide.png"));
    // Cards at the size a 1280 x 720 window shows them (~87 x 120).
    std::vector<std::string> cards;
    for (const auto& prefix : {"card_", "solving_", "func_", "gold_back", "hint_", "focus_ring"})
        for (const auto& n : NamesWith(prefix)) cards.push_back(n);
    EXPECT_TRUE(WritePng(ContactSheet(cards, {96, 150, 12}), OutDir() + "/sheet_cards_small.png"));
    SheetOptions seen{160, 250, 6};
    seen.tint[0] = 0;
    seen.tint[1] = 1;
    seen.tint[2] = 5 / 255.0;
    EXPECT_TRUE(WritePng(ContactSheet({"card_front", "card_front_seen", "solving_gold",
                                       "solving_lock", "solving_bom", "solving_link"},
                                      seen),
                         OutDir() + "/sheet_seen_green.png"));
}

// Per sprite the best of three runs of this thread's CPU time, so that a busy machine inflates
// the figures less; then the wall time of the whole library on several threads.
TEST(SpriteTool, DISABLED_DrawTimes) {
    using Clock = std::chrono::steady_clock;
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<std::string> names = SpriteNames();
    DrawSprite(names.front());  // fonts and the recipe table load once
    std::vector<std::pair<double, std::string>> each;
    double single = 0;
    for (const auto& n : names) {
        double best = 1e9;
        for (int k = 0; k < 3; ++k) {
            double t0 = cpuMs();
            DrawSprite(n);
            best = std::min(best, cpuMs() - t0);
        }
        single += best;
        each.push_back({best, n});
    }
    std::sort(each.rbegin(), each.rend());
    std::printf("%zu sprites, %.1f ms of CPU on one thread; slowest:\n", names.size(), single);
    for (std::size_t i = 0; i < std::min<std::size_t>(15, each.size()); ++i)
        std::printf("  %7.2f ms  %s\n", each[i].first, each[i].second.c_str());
    for (unsigned threads : {1u, 2u, 4u, 6u, 8u}) {
        std::atomic<std::size_t> next{0};
        auto t0 = Clock::now();
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (std::size_t i; (i = next++) < names.size();) DrawSprite(names[i]);
            });
        for (auto& th : pool) th.join();
        std::printf("%u threads: %.1f ms wall\n", threads,
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
}

}  // namespace
}  // namespace nebrix::content
