/*
 * Follows a run from a system called after each physics step: it takes a sample, derives restarts
 * from it, then passes it to the watcher and, as text, to the trace. Clears arrive separately,
 * through a subscription to the current stage manager that moves when the manager changes. Summary
 * turns the collected counts into one line.
 */
#include "stage/LevelRun.h"

#include <cstdio>
#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "stage/StageManager.h"

namespace stage {
namespace {

// The seconds come from the frame count and the fixed frame length, not a clock, so equal frame
// counts print equal times.
std::string FramesAndSeconds(long long frames) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(frames) * engine::Time::kFrameSeconds);
    return std::to_string(frames) + " frames (" + seconds + " s)";
}

}  // namespace

LevelRun::LevelRun(TraceSink trace, std::function<void()> onCleared)
    : trace_(std::move(trace)), onCleared_(std::move(onCleared)) {
    // After the world step: the line shows where the step left her.
    system_ = engine::Engine::AddSystem(engine::FramePhase::PhysicsWorld, [this] { OnStep(); });
}

LevelRun::~LevelRun() {
    // Both the system and the subscription hold this object's address, so both must go before its
    // members do.
    engine::Engine::RemoveSystem(system_);
    Watch(nullptr);
}

void LevelRun::OnStep() {
    StageManager* manager = StageManager::Instance();
    if (manager != watched_.Get()) Watch(manager);
    if (manager && manager->LevelUnavailable()) levelUnavailable_ = true;
    TakeTraceSample(sample_);
    // A clear raised during this step is already in the list, so this step's sample counts it.
    sample_.clears = Clears();
    const bool flying = sample_.heroine && sample_.heroine->inFly;
    // Counts the start of a flight, not its length: inFly read as no, yes, yes, no, yes over five
    // steps gives 2 restarts.
    if (flying && !wasFlying_) ++restarts_;  // every flight is a restart's
    wasFlying_ = flying;
    if (watch_) watch_(sample_);
    if (!trace_) return;
    FormatTraceLine(sample_, line_);
    trace_(line_);
}

void LevelRun::Watch(StageManager* manager) {
    // A manager already destroyed reads as null here, and its subscription needs no removal.
    if (StageManager* old = watched_.Get()) old->OnCleared.Remove(clearedTicket_);
    watched_ = manager ? engine::Ref<StageManager>(*manager) : engine::Ref<StageManager>();
    if (manager) clearedTicket_ = manager->OnCleared.Add([this] { OnCleared(); });
}

void LevelRun::OnCleared() {
    const StageManager* manager = watched_.Get();
    // Raised inside a physics step before this step's sample: the sample is still the last one.
    clears_.push_back(
        {manager ? manager->LevelLabel() : std::string("a level"), engine::Time::FrameCount(), KeysNow()});
    if (onCleared_) onCleared_();
}

LevelRun::Keys LevelRun::KeysNow() const {
    // Without a stage in the sample both counts stay empty, and Counts then leaves the keys out
    // instead of printing zeros.
    if (!sample_.stage) return {};
    return {sample_.stage->keysTaken, sample_.stage->keysRequired};
}

std::string LevelRun::Counts(const Keys& keys) const {
    std::string counts = std::to_string(restarts_) + (restarts_ == 1 ? " restart" : " restarts");
    if (keys.taken && keys.required) {
        counts += ", keys " + std::to_string(*keys.taken) + "/" + std::to_string(*keys.required);
    }
    return counts;
}

std::string LevelRun::Summary() const {
    if (!clears_.empty()) {
        std::string levels;
        for (std::size_t i = 0; i < clears_.size(); ++i) {
            // Three levels read "a, b and c", two read "a and b".
            if (i > 0) levels += i + 1 == clears_.size() ? " and " : ", ";
            levels += clears_[i].level;
        }
        // Time and keys are those of the last clear, while the restarts are the whole run's,
        // including later ones.
        return "cleared " + levels + " in " + FramesAndSeconds(clears_.back().frame) + ", " +
               Counts(clears_.back().keys);
    }
    const StageManager* manager = watched_.Get();
    const std::string where = manager ? " in " + manager->LevelLabel() : std::string(", no level loaded");
    return "not cleared after " + FramesAndSeconds(engine::Time::FrameCount()) + where + ", " + Counts(KeysNow());
}

}  // namespace stage
