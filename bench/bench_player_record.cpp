// SetPlayerData: serialise the record and hand it to the SQLite preference file, as every change
// operation does; the write itself happens on the store's writer thread. Run with
// --benchmark_repetitions=10 --benchmark_report_aggregates_only=true to read the median.
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "player/PlayerStats.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nebrix-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_SetPlayerData(benchmark::State& state) {
    std::string dir = TempDir();
    if (dir.empty() || !nebrix::platform::Prefs::OpenFile(dir + "/prefs.sqlite3")) {
        state.SkipWithError("cannot open the preference file");
        return;
    }
    nebrix::platform::Clock::SetFixed(*nebrix::platform::DateTime::ParseIso("2026-12-23T10:00:00"));
    {
        nebrix::platform::Engine engine;
        auto* pd = nebrix::platform::CreateObject("PlayerData")->AddComponent<nebrix::PlayerData>();
        pd->player.currentQuestStatus = std::vector<bool>(10, false);
        pd->player.listBackCardUnlock = std::vector<int32_t>{1, 2, 3, 4};
        for (auto _ : state) {
            ++pd->player.gold;  // a real change each time
            pd->SetPlayerData();
        }
    }
    nebrix::platform::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetPlayerData);

// The same while another program holds the file locked: the frame must not wait for the lock.
void BM_SetPlayerDataWhileTheFileIsLocked(benchmark::State& state) {
    std::string dir = TempDir();
    const std::string path = dir + "/prefs.sqlite3";
    if (dir.empty() || !nebrix::platform::Prefs::OpenFile(path)) {
        state.SkipWithError("cannot open the preference file");
        return;
    }
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    nebrix::platform::Clock::SetFixed(*nebrix::platform::DateTime::ParseIso("2026-12-23T10:00:00"));
    {
        nebrix::platform::Engine engine;
        auto* pd = nebrix::platform::CreateObject("PlayerData")->AddComponent<nebrix::PlayerData>();
        for (auto _ : state) {
            ++pd->player.gold;
            pd->SetPlayerData();
        }
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    nebrix::platform::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetPlayerDataWhileTheFileIsLocked);

// A gold change's save in memory (what the simulator and the frame pay): the kept text has its
// number rewritten in place and is handed to the store.
void BM_GoldChangeSave(benchmark::State& state) {
    nebrix::platform::Prefs::OpenInMemory();
    nebrix::MPlayer p;
    p.CreatePlayer();
    for (auto _ : state) {
        p.gold += 5;
        nebrix::PlayerData::Store(p);
    }
}
BENCHMARK(BM_GoldChangeSave);

// A level's start after the last level's saves: the stored text is the kept one.
void BM_LevelStartReadsTheRecord(benchmark::State& state) {
    nebrix::platform::Prefs::OpenInMemory();
    nebrix::platform::Clock::SetFixed(*nebrix::platform::DateTime::ParseIso("2026-12-23T10:00:00"));
    nebrix::MPlayer p;
    p.CreatePlayer();
    nebrix::PlayerData::Store(p);
    nebrix::platform::Engine engine;
    auto* pd = nebrix::platform::CreateObject("PlayerData")->AddComponent<nebrix::PlayerData>();
    for (auto _ : state) {
        pd->GetPlayerData();
        benchmark::DoNotOptimize(pd->player.gold);
    }
}
BENCHMARK(BM_LevelStartReadsTheRecord);

void BM_SerializePlayerRecord(benchmark::State& state) {
    nebrix::MPlayer p;
    p.CreatePlayer();
    for (auto _ : state) benchmark::DoNotOptimize(nebrix::SerializePlayerRecord(p));
}
BENCHMARK(BM_SerializePlayerRecord);

void BM_ParsePlayerRecord(benchmark::State& state) {
    nebrix::MPlayer p;
    p.CreatePlayer();
    std::string text = nebrix::SerializePlayerRecord(p);
    for (auto _ : state) benchmark::DoNotOptimize(nebrix::ParsePlayerRecord(text, nullptr));
}
BENCHMARK(BM_ParsePlayerRecord);

// A level's start and win with a long history stored: what every played level pays.
void BM_StatisticsStartAndWin(benchmark::State& state) {
    nebrix::platform::Prefs::OpenInMemory();
    nebrix::PlayerStats history;
    for (int n = 1; n <= 80; ++n) history.levels[n] = {3, 2, 1, 40 + n, 3, 900};
    for (int i = 0; i < 20; ++i) history.recent.push_back({i + 1, 60, true});
    history.Save();
    for (auto _ : state) {
        nebrix::PlayerStats::RecordStart(81);
        nebrix::PlayerStats::RecordWin(81, 75, 3, 400);
    }
}
BENCHMARK(BM_StatisticsStartAndWin);

}  // namespace
