#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "records/GhostFrame.h"
#include "stage/StageManager.h"

namespace engine {
class InputRecorder;
class PlayerInput;
}  // namespace engine
class PlayerPresentation;

namespace records {

class GhostFigure;

// Watches the level the stage manager beside it plays and keeps its record: a restart or a
// death counts an attempt, a clear counts a clear and the time from the start of play, with
// the run's input and its heroine per physics step when it is a best. While the "Ghost"
// setting is on, a level with a kept run has its ghost replay the recorded steps, one per
// physics step from the start of play: one figure made once and reused from level to level.
class RunKeeper : public engine::Component {
public:
    // The frame a --level start begins play on: recorded inputs are moved to it, so an exported
    // run replays from --level.
    static constexpr long long kLevelStartPlayFrame = 184;
    // Ten minutes of physics steps: a longer run keeps the ghost of its first ten minutes.
    static constexpr std::size_t kMostGhostSteps = 30000;

    // Frames since play began in the level, while it plays and after its clear; nothing before.
    [[nodiscard]] std::optional<long long> LevelFrames() const;
    [[nodiscard]] const std::vector<GhostFrame>& Recorded() const { return recorded_; }
    // The ghost figure once a level has had one.
    [[nodiscard]] GhostFigure* Ghost() const;
    // Levels keep records; a level file played in a chapter's place does not.
    [[nodiscard]] bool Keeping() const { return keeping_; }

    // The outcome of the last clear, for the card.
    struct Cleared {
        long long frames = 0;
        bool newBest = false;
        long long best = 0;  // of its kind: with assists or without
        int attempt = 1;  // which try of this stay on the level it was: restarts since its load, plus one
        int keysTaken = 0, keysRequired = 0;
    };
    [[nodiscard]] const std::optional<Cleared>& LastClear() const { return lastClear_; }

    // The keeper of the level playing; null outside the "InGame" scene.
    [[nodiscard]] static RunKeeper* Current();

    RunKeeper();
    ~RunKeeper() override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnLoaded();
    void OnRestarted(stage::StageManager::RestartCause cause);
    void OnCleared();
    void OnStep();
    void PlayGhost();
    void PrepareGhost(int chapter, int level);
    [[nodiscard]] std::string RunInput(long long clearFrame) const;

    engine::Ref<stage::StageManager> manager_;
    std::unique_ptr<engine::PlayerInput> input_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    int system_ = 0;
    bool keeping_ = false;
    bool waiting_ = false;  // loaded, play not begun yet
    std::optional<long long> startFrame_;
    std::optional<long long> clearFrame_;
    std::optional<Cleared> lastClear_;
    engine::Ref<PlayerPresentation> presentation_;
    std::vector<GhostFrame> recorded_;  // room for kMostGhostSteps, kept across levels
    engine::Ref<GhostFigure> ghost_;
    std::vector<GhostFrame> track_;  // the kept run's steps
    std::size_t played_ = 0;
    int restarts_ = 0;  // since the level loaded
    int keysTaken_ = 0, keysRequired_ = 0;  // as the last step saw them: a clear empties the counters
};

}  // namespace records
