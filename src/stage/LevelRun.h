#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "stage/TraceSample.h"

namespace stage {

class StageManager;

// What one run of the game plays, seen after every physics step: the trace line when a trace
// is kept, the restarts and the clears, and a one-line summary at the end. It reads the
// heroine and the stage manager and changes nothing in the game.
class LevelRun {
public:
    // Receives each trace line, newline included; valid only during the call.
    using TraceSink = std::function<void(std::string_view line)>;

    // `onCleared` runs after each clear is counted (a runner that stops at the first clear
    // quits there). Either may be empty.
    LevelRun(TraceSink trace, std::function<void()> onCleared);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Called after each step's sample is taken, with it; for tools that read the run as it goes.
    void WatchSteps(std::function<void(const TraceSample&)> watch) { watch_ = std::move(watch); }
    // The last step's sample (`clears` included).
    [[nodiscard]] const TraceSample& LastSample() const { return sample_; }

    [[nodiscard]] int Clears() const { return static_cast<int>(clears_.size()); }
    [[nodiscard]] int Restarts() const { return restarts_; }
    // A level the run was to play could not be loaded.
    [[nodiscard]] bool LevelUnavailable() const { return levelUnavailable_; }
    // "cleared 1-1 (Level0) in 1834 frames (30.6 s), 2 restarts, keys 3/3", or "not cleared
    // after 6000 frames (100.0 s) in 1-1 (Level0), ...".
    [[nodiscard]] std::string Summary() const;

private:
    struct Keys {
        std::optional<int> taken, required;
    };
    struct Cleared {
        std::string level;
        long long frame;
        Keys keys;  // as the last step before the clear saw them: a clear empties the counters
    };

    void OnStep();
    void Watch(StageManager* manager);
    void OnCleared();
    [[nodiscard]] Keys KeysNow() const;
    [[nodiscard]] std::string Counts(const Keys& keys) const;

    TraceSink trace_;
    std::function<void()> onCleared_;
    std::function<void(const TraceSample&)> watch_;
    int system_ = 0;
    TraceSample sample_;
    std::string line_;  // reused: its capacity stays
    bool wasFlying_ = false;
    int restarts_ = 0;
    std::vector<Cleared> clears_;
    engine::Ref<StageManager> watched_;
    int clearedTicket_ = 0;
    bool levelUnavailable_ = false;
};

}  // namespace stage
