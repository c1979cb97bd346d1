// The game as a player's script runs it: a whole process, start-up included. The start-up
// figure is a headless run of one frame of 1-3 (a save already kept, as on every start but the
// first), to its exit; the whole run plays 1-3 from its replay until the clear and also reports
// how many times faster than real time the game went.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A run's wall time, and its standard error; an empty error text when it could not start.
struct Ran {
    double seconds = 0;
    int code = -1;
    std::string err;
};

Ran Run(const std::vector<std::string>& arguments, const std::filesystem::path& errFile) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(WISPRUN_GAME));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Ran ran;
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, WISPRUN_GAME, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ran.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errFile);
    ran.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return ran;
}

class GameProcess {
public:
    GameProcess() : folder_(std::filesystem::temp_directory_path() / ("wisprun-process-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~GameProcess() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args{"--headless", "--mute", "--save-dir", (folder_ / "save").string(), "--level", "1-3"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    [[nodiscard]] std::filesystem::path ErrFile() const { return folder_ / "stderr.txt"; }

private:
    std::filesystem::path folder_;
};

void BM_StartToFirstHeadlessFrame(benchmark::State& state) {
    const GameProcess game;
    const auto args = game.Headless({"--frames", "1"});
    if (Run(args, game.ErrFile()).code != 0) {  // the first start keeps the save
        state.SkipWithError("the game did not run");
        return;
    }
    for (auto _ : state) {
        const Ran ran = Run(args, game.ErrFile());
        state.SetIterationTime(ran.seconds);
    }
}
BENCHMARK(BM_StartToFirstHeadlessFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_WholeHeadlessRun(benchmark::State& state) {
    const GameProcess game;
    const auto args = game.Headless({"--input-file", WISPRUN_REPLAYS "/chapter1/Level2.input", "--until-clear"});
    Run(args, game.ErrFile());
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const Ran ran = Run(args, game.ErrFile());
        std::smatch cleared;
        if (!std::regex_search(ran.err, cleared, std::regex(R"(cleared 1-3 \(\w+\) in (\d+) frames)"))) {
            state.SkipWithError("the replay did not clear 1-3");
            return;
        }
        gameSeconds += std::stod(cleared[1].str()) / 60.0;
        wallSeconds += ran.seconds;
        state.SetIterationTime(ran.seconds);
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeHeadlessRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
