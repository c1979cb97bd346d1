#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Level.h"
#include "RunJudge.h"
#include "platform/input/InputScript.h"

namespace prover {

// One run to play: where it starts, its input, and how long it may go on.
struct Trial {
    stage::CheckpointStart start;
    engine::InputScript input;
    long long maxFrames = 0;
    bool stopAtDeath = true;  // a search needs no more of a run once she dies
    KeyOrder keyOrder = KeyOrder::Nearest;
};

struct Played {
    Outcome outcome;
    std::string summary;  // the game's own line
};

// Plays a trial in this process with the headless game; what a worker does with each request.
class TrialPlayer {
public:
    TrialPlayer(const Level& level, std::filesystem::path executable, std::filesystem::path saveRoot,
                std::optional<std::filesystem::path> assets);
    ~TrialPlayer();
    [[nodiscard]] Played Play(const Trial& trial);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Worker processes, each with its own TrialPlayer, forked before the parent starts any of the
// game; trials go to whichever is free and the results come back in the order asked, so the
// search that uses them is the same whatever the number of workers.
class Workers {
public:
    Workers(const Level& level, int count, const std::filesystem::path& executable,
            const std::optional<std::filesystem::path>& assets);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    [[nodiscard]] std::vector<Played> PlayAll(const std::vector<Trial>& trials);
    [[nodiscard]] Played Play(const Trial& trial) { return PlayAll({trial}).front(); }
    [[nodiscard]] long long Runs() const { return runs_; }

private:
    struct Worker {
        pid_t pid = -1;
        int toChild = -1, fromChild = -1;
    };
    std::vector<Worker> workers_;
    std::filesystem::path saveRoot_;
    long long runs_ = 0;
};

}  // namespace prover
