// The window's costs: CPU time of a frame drawn by SDL's software renderer at 1280 x 720 in the
// busiest moments (the deal of a 28-card level; five rockets in flight), the time from process
// start to the first drawn Home frame, and peak resident memory of a play session.
//
// Frame figures are per frame (tick and draw), reported as counters median_ms and p99_ms.

#include "support/TriPeaksLayout.h"
#include "app/ContentSources.h"
#include "board/Card.h"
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
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteBaker.h"
#include "platform/sdl/Window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace nebrix;
namespace sdl = platform::sdl;
using nlohmann::json;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void Report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["frames"] = static_cast<double>(ms.size());
}

// Three peaks of 28 cards (the bottom row face up) and an authored stack.
std::string TriPeaks() {
    json cards = testing::TriPeaksCards(testing::FaceUp::BottomRow);
    json stack = json::array();
    for (int i = 0; i < 20; ++i)
        stack.push_back({{"number", i * 5 % 13 + 1}, {"suit", i % 4 + 1}, {"funcType", 1}});
    return json{{"isRandomCard", false}, {"cards", cards}, {"stack", stack}}.dump();
}

// The game on a 1280 x 720 memory surface with the software renderer, the art baked up front.
struct SoftwareTable {
    SoftwareTable() {
        platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
        platform::Prefs::OpenInMemory();
        platform::Debug::SetStderr(false);
        RegisterAllScenes();
        MPlayer fresh;
        fresh.CreatePlayer();
        fresh.level = 12;
        PlayerData::Store(fresh);
        platform::Resources::Override("Level/Level12", TriPeaks());
        baker = std::make_unique<sdl::SpriteBaker>(ContentSprites(), std::vector<std::string>{});
        baker->WaitAll();
        window = std::move(sdl::Window::OpenSurface(1280, 720).value());
        renderer = std::make_unique<sdl::SdlRenderer>(*window, baker->Source());
        engine = std::make_unique<platform::Engine>();
        engine->SetRenderer(renderer.get());
    }
    ~SoftwareTable() { engine->SetRenderer(nullptr); }
    void LoadGame() {
        platform::Random::Seed(7);
        engine->scenes().SwitchNow("Game");
    }
    double Frame() {
        double t0 = ThreadCpuMs();
        engine->Tick(platform::Time::kFrameStep);
        return ThreadCpuMs() - t0;
    }
    std::unique_ptr<sdl::SpriteBaker> baker;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<platform::Engine> engine;
};

// Kept to the end of the process: SDL and the fonts go down with it.
SoftwareTable& Table() {
    static SoftwareTable* table = new SoftwareTable;
    return *table;
}

// Every frame of the deal (1.5 s: the cards fly in, the first stack card lands).
void BM_SoftwareFrameDuringDeal(benchmark::State& state) {
    SoftwareTable& t = Table();
    t.LoadGame();
    for (int i = 0; i < 120; ++i) t.Frame();  // every texture made once
    std::vector<double> ms;
    for (auto _ : state) {
        t.LoadGame();
        t.Frame();  // the scene switch itself is a load, not a frame of play
        for (int i = 0; i < 90; ++i) ms.push_back(t.Frame());
    }
    Report(state, ms);
}
BENCHMARK(BM_SoftwareFrameDuringDeal)->Unit(benchmark::kMillisecond)->Iterations(20);

// Five rocket cards fired in one frame: five rockets cross the table, then burst.
void BM_SoftwareFrameFiveRockets(benchmark::State& state) {
    SoftwareTable& t = Table();
    std::vector<double> ms;
    for (auto _ : state) {
        t.LoadGame();
        for (int i = 0; i < 120; ++i) t.Frame();
        auto* cc = CardController::Instance();
        int fired = 0;
        for (int k = 0; k < 19 && fired < 5; ++k)
            if (Card* c = CardController::FindCardById("s" + std::to_string(k))) {
                cc->ClickCardRocket(c);
                ++fired;
            }
        if (fired < 5) state.SkipWithError("not enough stack cards to fire");
        for (int i = 0; i < 30; ++i) ms.push_back(t.Frame());  // a flight is 0.5 s
    }
    Report(state, ms);
}
BENCHMARK(BM_SoftwareFrameFiveRockets)->Unit(benchmark::kMillisecond)->Iterations(20);

struct Spawned {
    std::string out;
    rusage usage{};
    int status = -1;
};

Spawned Spawn(std::vector<std::string> args, const std::vector<std::string>& env) {
    Spawned s;
    int out[2];
    if (pipe(out) != 0) return s;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envs = env;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn(&pid, NEBRIX_BINARY, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) s.out.append(buf, n);
    close(out[0]);
    int st = 0;
    wait4(pid, &st, 0, &s.usage);
    s.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

std::vector<std::string> SoftwareEnv(const std::string& cache) {
    return {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
            "NEBRIX_CACHE_DIR=" + cache};
}

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// From spawning `nebrix play` to its first drawn Home frame. Arg 0: a warm art cache (the run
// before filled it); arg 1: no cache, every sprite drawn.
void BM_StartToFirstHomeFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "nebrix-bench-start-XXXXXX").string();
    if (!mkdtemp(dir.data())) return state.SkipWithError("no temp dir");
    bool warm = state.range(0) == 0;
    std::string cache = warm ? dir + "/cache" : "";
    std::vector<std::string> args{NEBRIX_BINARY, "play", "--data-dir", dir, "--time-to-home"};
    if (warm) Spawn({NEBRIX_BINARY, "play", "--data-dir", dir, "--after", "3"}, SoftwareEnv(cache));
    std::vector<double> ms;
    for (auto _ : state) {
        int64_t start = MonotonicNs();
        Spawned s = Spawn(args, SoftwareEnv(cache));
        auto at = s.out.find("\"monotonicNs\":");
        if (s.status != 0 || at == std::string::npos) {
            state.SkipWithError("no first Home frame reported");
            break;
        }
        int64_t first = std::stoll(s.out.substr(at + 14));
        double elapsed = (first - start) / 1e6;
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e3);
        state.counters["maxRss_MB"] = s.usage.ru_maxrss / 1024.0;
    }
    Report(state, ms);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartToFirstHomeFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Peak resident memory of a session: start-up, Home, then a 28-card level dealt and played on
// for a while (the script loads it), with sound on.
void BM_PeakResidentMemory(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "nebrix-bench-rss-XXXXXX").string();
    if (!mkdtemp(dir.data())) return state.SkipWithError("no temp dir");
    std::string script = dir + "/script.txt";
    {
        json res = {
            {"cmd", "resource"}, {"name", "Level/Level1"}, {"json", json::parse(TriPeaks())}};
        std::FILE* f = std::fopen(script.c_str(), "w");
        std::fprintf(f, "%s\n{\"cmd\":\"advance\",\"seconds\":4}\n", res.dump().c_str());
        std::fprintf(f, "{\"cmd\":\"load_scene\",\"name\":\"Game\"}\n");
        std::fclose(f);
    }
    for (auto _ : state) {
        Spawned s =
            Spawn({NEBRIX_BINARY, "play", "--data-dir", dir, "--script", script, "--after", "6"},
                  SoftwareEnv(dir + "/cache"));
        if (s.status != 0) state.SkipWithError("play failed");
        state.counters["maxRss_MB"] = s.usage.ru_maxrss / 1024.0;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PeakResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
