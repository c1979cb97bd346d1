#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/app/CommandLine.h"
#include "platform/input/InputPlayback.h"
#include "platform/input/InputScript.h"
#include "stage/LevelRun.h"
#include "stage/TraceSample.h"

namespace headless {

// The game played inside this process, headless and mute, run after run: each run starts the
// program afresh (a new save folder, every class-level state reset, the boot scene, the chosen
// level at its start or a checkpoint) and plays an input script on the frames it names, exactly
// as `wisprun --headless` plays it. A mid-run state is never restored: a run that is to go
// another way is played again from its first frame. One session per process at a time (the
// game holds class-level state); worker processes give parallelism.
class Session {
public:
    struct Setup {
        // --level or --level-file, --from-checkpoint and --keys-taken, --assets, --assist;
        // --headless and --mute are implied and the save folder is the session's own.
        engine::LaunchOptions options;
        std::filesystem::path executable;  // locates the game data as the game binary does
        std::string firstScene;            // the boot scene (content::kFirstScene)
        std::filesystem::path saveRoot;    // a folder the session may fill and empty
    };

    // A folder of that name for a session's saves, in memory where the system has it: every
    // run writes and syncs a fresh save, which on a disk costs more than the run itself.
    [[nodiscard]] static std::filesystem::path ScratchFolder(const std::string& name);

    // Null, with `error` saying why, when the level or start cannot be played (the game
    // binary's own messages). The content must have been registered once in this process.
    static std::unique_ptr<Session> Open(Setup setup, std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Puts the last run away and starts a new one with `input`; false, with `error` set, when
    // the level could no longer be prepared.
    bool Begin(const engine::InputScript& input, std::string& error);
    // One frame of 1/60 s; `watch`, when given, sees every physics step's sample.
    void StepFrame();
    void WatchSteps(std::function<void(const stage::TraceSample&)> watch);

    [[nodiscard]] long long Frame() const;
    [[nodiscard]] bool Cleared() const { return run_ && run_->Clears() > 0; }
    [[nodiscard]] const stage::TraceSample& Sample() const { return run_->LastSample(); }
    [[nodiscard]] int Restarts() const { return run_ ? run_->Restarts() : 0; }
    // The line the game binary ends with ("cleared 1-3 (Level2) in 1536 frames ...").
    [[nodiscard]] std::string Summary() const { return run_ ? run_->Summary() : std::string(); }

private:
    explicit Session(Setup setup) : setup_(std::move(setup)) {}
    void End();

    Setup setup_;
    std::function<void(const stage::TraceSample&)> watch_;
    std::optional<engine::InputPlayback> playback_;
    std::unique_ptr<stage::LevelRun> run_;
    bool servicesUp_ = false;
};

}  // namespace headless
