// Time from starting `nebrix automate` to its answer to the first line.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here because the POSIX headers need not do it; posix_spawn takes it so that the child
// inherits this process's environment.
extern char** environ;

namespace {

void BM_AutomateFirstAnswer(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "nebrix-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temp dir");
        return;
    }
    for (auto _ : state) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            state.SkipWithError("pipe");
            break;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        // The child drops the parent's ends of both pipes. If it kept in[1], it would hold its own
        // standard input open and could not see end of file there.
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<std::string> args{NEBRIX_BINARY, "automate", "--data-dir", dir, "--seed", "1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        posix_spawn(&pid, NEBRIX_BINARY, &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        // With the parent's copy of out[1] closed, a child that exits without a reply ends the
        // pipe, so read returns 0 at once instead of poll using up its 10 seconds.
        close(in[0]);
        close(out[1]);
        const char line[] = "{\"cmd\":\"state\"}\n";
        if (write(in[1], line, sizeof line - 1) < 0) state.SkipWithError("write");
        pollfd p{out[0], POLLIN, 0};
        char buf[4096];
        if (poll(&p, 1, 10000) <= 0 || read(out[0], buf, sizeof buf) <= 0)
            state.SkipWithError("no answer");
        auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        // Closing the child's input comes before waitpid, since a child still reading commands
        // would keep the wait blocked. The clock has already stopped, so shutdown is not measured.
        close(in[1]);
        close(out[0]);
        waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutomateFirstAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
