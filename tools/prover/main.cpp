// wisprun_prover: proves that a level can be cleared from its start and from every checkpoint,
// in the real game played in worker processes, and writes the input scripts that show it.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Prove.h"
#include "platform/app/CommandLine.h"
#include "platform/assets/Assets.h"

namespace {

// The defaults quoted here (6000, 90, 900, 3) are written out by hand and have to follow those in
// SearchLimits.
constexpr const char* kUsage =
    "Usage: wisprun_prover (--level C-L | --level-file PATH) [options]\n"
    "\n"
    "  --out-dir DIR   where the input scripts are kept (default: tests/replays/chapterC for\n"
    "                  --level, the current folder for --level-file)\n"
    "  --jobs N        worker processes (default: the cores, at most 8)\n"
    "  --fresh         search anew even where a stored script still clears\n"
    "  --max-runs N    runs a search may play before it gives up (default 6000)\n"
    "  --window N, --horizon N, --branch N   search breadth (90, 900, 3)\n"
    "  --assets DIR    the game data (default: the build's)\n"
    "\n"
    "Exit code 0 when every start has a way through, 1 when one has none, 2 for a bad call.\n";

// Hands back the exit code for a bad call, so that main can report and leave in one statement.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "wisprun_prover: %s\n\n%s", why.c_str(), kUsage);
    return 2;
}

// The whole text must be a number above zero: "12x" fails because parsing stops at the x, and an
// empty text, "0" and "-3" fail the test for n > 0.
std::optional<long long> Number(const std::string& text) {
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' && n > 0 ? std::optional<long long>(n) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> gameArgs;
    prover::ProveOptions options;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound: 0 gives
    // 1 job, 4 gives 4, 32 gives 8.
    options.jobs = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    std::optional<std::filesystem::path> outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i past the value it takes, so the loop does not go on to read that value as an
        // option.
        const auto value = [&]() -> std::optional<std::string> {
            return i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
        };
        // Writes to `into` only when a valid number follows; a missing or bad one leaves it alone
        // and returns false.
        const auto count = [&](long long& into) {
            const auto text = value();
            const auto n = text ? Number(*text) : std::nullopt;
            if (n) into = *n;
            return n.has_value();
        };
        long long n = 0;
        if (arg == "--level" || arg == "--level-file" || arg == "--assets") {
            const auto text = value();
            if (!text) return Refuse(arg + " needs a value");
            // Set aside with their values for the game's own command line parser, which decides
            // below what counts as a valid level.
            gameArgs.insert(gameArgs.end(), {arg, *text});
        } else if (arg == "--out-dir") {
            const auto text = value();
            if (!text) return Refuse(arg + " needs a value");
            outDir = *text;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--jobs" || arg == "--max-runs" || arg == "--window" || arg == "--horizon" || arg == "--branch") {
            if (!count(n)) return Refuse(arg + " needs a positive whole number");
            if (arg == "--jobs") options.jobs = static_cast<int>(n);
            if (arg == "--max-runs") options.limits.maxRuns = n;
            if (arg == "--window") options.limits.window = static_cast<int>(n);
            if (arg == "--horizon") options.limits.horizon = n;
            if (arg == "--branch") options.limits.branch = static_cast<int>(n);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Refuse("unknown option \"" + arg + "\"");
        }
    }
    const engine::ParsedCommandLine parsed = engine::ParseCommandLine(gameArgs);
    if (!parsed.error.empty()) return Refuse(parsed.error);
    engine::LaunchOptions game = parsed.options;
    if (!game.level && !game.levelFile) return Refuse("give --level C-L or --level-file PATH");
    // The build's folder is the last resort: it is filled in only when neither --assets nor
    // WISPRUN_ASSETS is given.
    if (!game.assetsDir && !std::getenv("WISPRUN_ASSETS")) game.assetsDir = WISPRUN_BUILD_ASSETS;

    std::error_code ec;
    // On Linux this link names the running program. With `ec` a failure gives an empty path rather
    // than an exception.
    options.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    options.assets = game.assetsDir;
    engine::Assets::SetRoot(engine::Assets::LocateRoot(game.assetsDir, options.executable));
    std::string error;
    const auto level = prover::ReadLevel(game, error);
    if (!level) return Refuse(error);
    // --out-dir comes first; otherwise a level of chapter 2 goes to the folder chapter2 under
    // WISPRUN_REPLAYS, and a level file to the current folder.
    options.outDir = outDir ? *outDir
                     : game.level ? std::filesystem::path(WISPRUN_REPLAYS) / ("chapter" + std::to_string(game.level->chapter))
                                  : std::filesystem::current_path();
    // Makes a line printer for a stream. It flushes after each line, so progress shows at once
    // even when the output goes to a file or a pipe.
    const auto say = [](FILE* to) {
        return [to](const std::string& line) {
            std::fprintf(to, "%s\n", line.c_str());
            std::fflush(to);
        };
    };
    try {
        // A level without a proof gives 1, while an exception, such as the one thrown when a
        // worker stops, gives 2, so a caller can tell the two apart.
        return prover::ProveLevel(*level, options, say(stdout), say(stderr)) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wisprun_prover: %s\n", e.what());
        return 2;
    }
}
