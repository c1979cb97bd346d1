/*
 * Turns the stage manager's load, restart and clear events into the record of one level. A load
 * sets waiting_, the first frame with the player in play sets startFrame_, and from then on each
 * step samples her into recorded_ until a clear sets clearFrame_. The clear hands time, assists,
 * input and samples to RecordBook and leaves the outcome in lastClear_. Meanwhile OnFrame replays
 * track_, the stored run, against the same frame count.
 */
#include "records/RunKeeper.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "player/PlayerPresentation.h"
#include "platform/core/ResetRegistry.h"
#include "platform/assets/Assets.h"
#include "records/GhostFigure.h"
#include "records/RecordBook.h"
#include "settings/PlayerSettings.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageDataLoading.h"

namespace records {
namespace {

// A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice the arctangent gives it
// back in degrees: z and w both 0.7071 give 90. A missing pivot counts as 0.
float AngleOf(const engine::Ref<engine::SceneObject>& pivot) {
    const engine::SceneObject* object = pivot.Get();
    if (!object) return 0;
    const engine::Quaternion q = object->GetTransform().LocalRotation();
    return 2 * std::atan2(q.z, q.w) * 180 / engine::kPi;
}

// The assists in force, as --assist takes them.
std::string AssistsNow() {
    std::string assists;
    // Rounded because the product may fall just under a whole percent. A speed of 0.8 with the air
    // jump gives "speed=80,air-jump"; full speed or faster is not listed.
    const int percent = static_cast<int>(std::lround(GameManager::GameSpeed() * 100));
    if (percent < 100) assists = "speed=" + std::to_string(percent);
    if (GameManager::ExtraAirJump()) assists += assists.empty() ? "air-jump" : ",air-jump";
    if (GameManager::SafeGround()) assists += assists.empty() ? "safe-ground" : ",safe-ground";
    return assists;
}

engine::Ref<RunKeeper>& CurrentKeeper() {
    static engine::Ref<RunKeeper> keeper;
    return keeper;
}

// The reference is static and outlives any one keeper, so the reset registry gets a hook that
// empties it.
const bool kRegistered = engine::ResetRegistry::Register("RunKeeper", [] { CurrentKeeper().Reset(); });

}  // namespace

RunKeeper* RunKeeper::Current() { return CurrentKeeper().Get(); }

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// destroying them needs the full types.
RunKeeper::RunKeeper() = default;
RunKeeper::~RunKeeper() = default;

std::optional<long long> RunKeeper::LevelFrames() const {
    if (!startFrame_) return std::nullopt;
    // Once there is a clear frame it stands in for the current one and the count stops: a start at
    // 200 and a clear at 500 give 300 from then on.
    return clearFrame_.value_or(engine::Time::FrameCount()) - *startFrame_;
}

void RunKeeper::OnCreate() {
    CurrentKeeper() = engine::Ref<RunKeeper>(*this);
    // Reserved up front so that adding a step during play never reallocates; clear() keeps the
    // room for the next level.
    recorded_.reserve(kMostGhostSteps);
    input_ = std::make_unique<engine::PlayerInput>();
    input_->Player.Enable();
    input_->UI.Enable();
    stage::StageManager* manager = Object().Find<stage::StageManager>();
    // Without a manager no events and no step system are hooked up, and the keeper stays idle.
    if (!manager) return;
    manager_ = engine::Ref<stage::StageManager>(*manager);
    manager->OnStageLoadComplete.Add(this, &RunKeeper::OnLoaded);
    manager->OnRestarted.Add(this, &RunKeeper::OnRestarted);
    manager->OnCleared.Add(this, &RunKeeper::OnCleared);
    // After the world step, as the run trace reads her.
    system_ = engine::Engine::AddSystem(engine::FramePhase::PhysicsWorld, [this] { OnStep(); });
}

void RunKeeper::OnDestroy() {
    // Another keeper may have taken the slot since, and its registration must stay.
    if (CurrentKeeper().Get() == this) CurrentKeeper().Reset();
    if (system_) engine::Engine::RemoveSystem(system_);
    if (stage::StageManager* manager = manager_.Get()) {
        manager->OnStageLoadComplete.Remove(this, &RunKeeper::OnLoaded);
        manager->OnRestarted.Remove(this, &RunKeeper::OnRestarted);
        manager->OnCleared.Remove(this, &RunKeeper::OnCleared);
    }
}

void RunKeeper::OnLoaded() {
    const stage::StageManager* manager = manager_.Get();
    // Only a first load or one after a clear gets past this, so a repeated event cannot wipe the
    // start frame, the restart count or the samples of a level under way.
    if (!manager || waiting_ || (startFrame_ && !clearFrame_)) return;  // raised again for the same level
    keeping_ = !manager->IsEditorScene() && !stage::PlaysLevelFile(manager->Chapter());
    waiting_ = true;
    startFrame_.reset();
    clearFrame_.reset();
    lastClear_.reset();
    restarts_ = 0;
    recorded_.clear();
    recorder_ = std::make_unique<engine::InputRecorder>(*input_);
    // StageLevel() counts from 0 and the record book from 1, so stage level 2 is looked up as 3.
    // keeping_ must be set by now, as PrepareGhost reads it.
    PrepareGhost(manager->Chapter(), manager->StageLevel() + 1);
}

GhostFigure* RunKeeper::Ghost() const { return ghost_.Get(); }

void RunKeeper::PrepareGhost(int chapter, int level) {
    track_.clear();
    played_ = 0;
    // The setting is read at load: when it is off, track_ stays empty, and switching it on during
    // the level brings no ghost until the next load.
    const LevelRecord* record = keeping_ && settings::PlayerSettings::GhostShown() ? RecordBook::Find(chapter, level) : nullptr;
    // A copy, so a clear that replaces the record does not disturb the replay still running.
    if (record) track_ = record->ghost;
    if (!track_.empty() && !ghost_) {
        engine::SceneObject* made = engine::Assets::Spawn(GhostFigure::kTemplate);
        GhostFigure* figure = made ? made->Find<GhostFigure>() : nullptr;
        if (figure) ghost_ = engine::Ref<GhostFigure>(*figure);
    }
    if (GhostFigure* ghost = ghost_.Get()) ghost->Object().Activate(false);
}

void RunKeeper::PlayGhost() {
    GhostFigure* ghost = ghost_.Get();
    if (!ghost) return;
    // By the frames of the level, so a pause or slow motion of the run shows as it was played;
    // the run goes on after her clear until the ghost's own.
    const long long elapsed = startFrame_ ? engine::Time::FrameCount() - *startFrame_ : -1;
    while (played_ < track_.size() && track_[played_].frame <= elapsed) ++played_;
    // played_ counts the steps already due: with steps at frames 0, 1 and 3 and 2 frames elapsed
    // it is 2, and the step of frame 1 is posed. Testing it first also keeps back() from being
    // called on an empty track.
    const bool playing = played_ > 0 && elapsed <= track_.back().frame && settings::PlayerSettings::GhostShown();
    if (ghost->Object().IsActive() != playing) ghost->Object().Activate(playing);
    if (playing) ghost->Pose(track_[played_ - 1]);
}

void RunKeeper::OnFrame() {
    PlayGhost();
    // The clock starts here and not at the load, so time spent before play is left out. A restart
    // does not set waiting_ again, so the time runs on through every attempt.
    if (!waiting_ || !PlayerCharacter::NowInPlay()) return;
    waiting_ = false;
    startFrame_ = engine::Time::FrameCount();
    const PlayerCharacter* her = PlayerCharacter::Instance();
    PlayerPresentation* presentation = her ? her->Object().Find<PlayerPresentation>() : nullptr;
    presentation_ = presentation ? engine::Ref<PlayerPresentation>(*presentation) : engine::Ref<PlayerPresentation>();
}

void RunKeeper::OnStep() {
    if (!startFrame_ || clearFrame_) return;
    // Read ahead of the step limit below, so the key counts stay current in a run longer than its
    // ghost. With 3 keys required and 1 still active, 2 are taken.
    keysRequired_ = stage::ClearZoneKey::StageRequiredKeyCount();
    keysTaken_ = keysRequired_ - stage::ClearZoneKey::ActiveKeyCount();
    if (recorded_.size() >= kMostGhostSteps) return;
    const PlayerCharacter* her = PlayerCharacter::Instance();
    if (!her) return;
    GhostFrame frame;
    // Relative to the start of play, as PlayGhost compares it. Steps that share a frame get the
    // same number, and the replay shows the last of them.
    frame.frame = static_cast<std::uint32_t>(engine::Time::FrameCount() - *startFrame_);
    const engine::RigidBody* body = her->Rigidbody();
    const engine::Vector3 at = body ? body->Position() : her->Transform().Position();
    frame.x = at.x;
    frame.y = at.y;
    if (const PlayerPresentation* look = presentation_.Get()) {
        if (const engine::SceneObject* figure = look->figure.Get()) {
            const engine::Vector3 scale = figure->GetTransform().LocalScale();
            frame.width = scale.x;
            frame.height = scale.y;
        }
        frame.limbs[0] = AngleOf(look->frontLeg);
        frame.limbs[1] = AngleOf(look->backLeg);
        frame.limbs[2] = AngleOf(look->frontArm);
        frame.limbs[3] = AngleOf(look->backArm);
    }
    frame.shown = false;
    for (const auto& renderer : her->renderers) {
        if (const engine::Drawable* r = renderer.Get(); r && r->IsEnabled()) frame.shown = true;
    }
    recorded_.push_back(frame);
}

void RunKeeper::OnRestarted(stage::StageManager::RestartCause cause) {
    const stage::StageManager* manager = manager_.Get();
    if (!manager || !keeping_) return;
    ++restarts_;
    RecordBook::CountRestart(manager->Chapter(), manager->StageLevel() + 1,
                             cause == stage::StageManager::RestartCause::Death);
}

void RunKeeper::OnCleared() {
    const stage::StageManager* manager = manager_.Get();
    if (!manager || !startFrame_ || clearFrame_) return;
    // Set before the keeping_ test, so a level without records also stops its clock and its
    // sampling and lets the next load through.
    clearFrame_ = engine::Time::FrameCount();
    if (!keeping_) return;
    ClearedRun run;
    run.frames = *clearFrame_ - *startFrame_;
    run.assists = AssistsNow();
    // An assist switched off before the clear still helped the run.
    run.assisted = !run.assists.empty() || GameManager::AssistUsed();
    run.input = RunInput(*clearFrame_);
    // Copied and not moved, so Recorded() still has the steps and the reserved room is kept.
    run.ghost = recorded_;
    // These two are still needed after run has been moved into the record book.
    const long long frames = run.frames;
    const bool assisted = run.assisted;
    const int level = manager->StageLevel() + 1;
    const bool newBest = RecordBook::CountClear(manager->Chapter(), level, std::move(run));
    const LevelRecord* record = RecordBook::Find(manager->Chapter(), level);
    // CountClear must leave a record that holds a best of this run's kind, since both are read
    // without a test.
    const std::optional<Best>& best = assisted ? record->bestAssisted : record->best;
    lastClear_ = Cleared{frames, newBest, best->frames, restarts_ + 1, keysTaken_, keysRequired_};
}

std::string RunKeeper::RunInput(long long clearFrame) const {
    engine::InputScript moved;
    if (!recorder_) return moved.ToText();
    // With play begun at frame 200 the shift is -16, so a press from 210 to 220 becomes 194 to
    // 204. One held from 5 to 210 starts at 1 and ends at 194, and one from 1 to 10 would end at
    // -6 and is dropped. startFrame_ must be set, which OnCleared checks before calling.
    const long long shift = kLevelStartPlayFrame - *startFrame_;
    const engine::InputScript played = recorder_->Script();
    for (engine::ScriptedPress press : played.Presses()) {
        if (press.from > clearFrame) continue;
        press.from = std::max(1LL, press.from + shift);
        // A press still held at the clear is cut off there before it is moved.
        press.to = std::min(press.to, clearFrame) + shift;
        if (press.to < press.from) continue;
        moved.Add(std::move(press));
    }
    return moved.ToText();
}

}  // namespace records
