/*
 * Holds the game's run-wide state: progress record, pause count, assists, input and the scene
 * change under way. The values sit in one file-local struct rather than in the manager object, so
 * the static methods can use them without an instance. Pausing and speed changes go through
 * UpdateTimeScale, which derives the scale afresh. A scene change runs from LoadScene through the
 * fader's cover and the load to FinishSceneChange, with a flag turning further requests away
 * meanwhile.
 */
#include "core/GameManager.h"

#include "particles/ParticleVfx.h"
#include "pool/ObjectPool.h"
#include "pool/ReusableObject.h"
#include "screens/BackKeyListener.h"
#include "screens/Fader.h"
#include "platform/app/Startup.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"

namespace {

struct ManagerState {
    std::optional<SaveData> saveData;
    bool nowPaused = false;
    bool nowSceneChanging = false;
    // Pause requests still out; SetPause never leaves it below zero.
    int pauseTransition = 0;
    float gameSpeed = 1;
    bool extraAirJump = false;
    bool safeGround = false;
    // Stays set when the assist is switched off again.
    bool assistUsed = false;
    engine::Event<bool> onPaused;
    std::unique_ptr<engine::PlayerInput> input;
};

ManagerState& State() {
    // Built on first use, so code running during static initialisation finds it constructed
    // whatever the order of files.
    static ManagerState state;
    return state;
}

// The constant exists for its initialiser, which registers the reset at program start. A field
// added to ManagerState needs a line here too, or its value outlives a reset.
const bool kRegistered = engine::ResetRegistry::Register("GameManager", [] {
    auto& s = State();
    s.saveData.reset();
    s.nowPaused = false;
    s.nowSceneChanging = false;
    s.pauseTransition = 0;
    s.gameSpeed = 1;
    s.extraAirJump = false;
    s.safeGround = false;
    s.assistUsed = false;
    s.onPaused.Clear();
    s.input.reset();
});

}  // namespace

SaveData& GameManager::SaveData() {
    if (!State().saveData) Instance();
    // Guarantees that the optional holds a value before it is dereferenced below.
    if (!State().saveData) State().saveData = SaveData::Fresh();  // a duplicate manager never reads
    return *State().saveData;
}

void GameManager::SetSaveData(::SaveData record) { State().saveData = std::move(record); }
bool GameManager::NowPaused() { return State().nowPaused; }
// Sets the flag alone; unlike SetPause it leaves the request count, the time scale and the event
// untouched.
void GameManager::SetNowPaused(bool paused) { State().nowPaused = paused; }
bool GameManager::NowSceneChanging() { return State().nowSceneChanging; }
void GameManager::SetNowSceneChanging(bool changing) { State().nowSceneChanging = changing; }
engine::Event<bool>& GameManager::OnPaused() { return State().onPaused; }
int GameManager::PauseRequests() { return State().pauseTransition; }
engine::PlayerInput* GameManager::Input() { return State().input.get(); }

void GameManager::OnCreate() {
    Singleton<GameManager>::OnCreate();
    engine::Time::SetTargetFrameRate(60);
    LoadRecord();
    engine::Tweens::SetCapacity(1000, 100);
    SetUpAudio();

    auto& s = State();
    s.input = std::make_unique<engine::PlayerInput>();
    s.input->UI.Enable();
    s.input->UI.Cancel.OnPerformed.Add(&BackKeyListener::InvokeBackKey);
}

void GameManager::SetUpAudio() {
    auto& holder = engine::SceneObject::CreateApart("Static SFX Source");
    holder.GetTransform().SetParent(&GetTransform(), false);
    auto& source = holder.Attach<engine::SoundSource>();
    source.SetPlaysOnEnable(false);
    staticSFXSource_ = engine::Ref<engine::SoundSource>(source);
    // The callback holds a Ref instead of a pointer, because the source may be gone by the time
    // the mixer arrives.
    engine::Assets::LoadShared<engine::SoundMixer>(
        engine::kMixerAddress, [ref = staticSFXSource_](std::shared_ptr<engine::SoundMixer> mixer) {
            engine::SoundSource* s = ref.Get();
            if (!s || !mixer) return;
            // The effects group, so the player's effects volume reaches interface sounds too.
            const auto groups = mixer->GroupsMatching("Master/Effects");
            if (!groups.empty()) s->SetOutputGroup(groups.front());
        });
}

void GameManager::LoadRecord() { State().saveData = ::SaveData::Load(); }

// Requests are counted so that overlapping pauses nest: two calls with true make 2, the first
// false leaves 1 and the game stays paused, the second reaches 0 and play resumes. A true raises
// the event only if the game was not yet paused; a false raises it each time, with true while
// requests remain.
void GameManager::SetPause(bool value) {
    auto& s = State();
    if (value) {
        ++s.pauseTransition;
        if (s.nowPaused) return;
        s.nowPaused = true;
        // Comes before the event, so listeners already find time stopped.
        UpdateTimeScale();
        s.onPaused.Raise(true);
        return;
    }
    // A withdrawal too many takes 0 to -1 and is put back to 0, so it cannot cancel out a later
    // request.
    if (--s.pauseTransition <= 0) {
        s.pauseTransition = 0;
        s.nowPaused = false;
        UpdateTimeScale();
    }
    s.onPaused.Raise(s.nowPaused);
}

void GameManager::UpdateTimeScale() {
    if (State().nowPaused) {
        engine::Time::SetScale(0);
        return;
    }
    // Play resumes in slow motion when it is still held.
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const float slow = character && character->NowSlowMotion() ? character->slowMotionScale : 1.0f;
    // The factors multiply: game speed 0.8 with a slow-motion scale of 0.5 gives 0.4.
    engine::Time::SetScale(State().gameSpeed * slow);
}

float GameManager::GameSpeed() { return State().gameSpeed; }

bool GameManager::ExtraAirJump() { return State().extraAirJump; }

void GameManager::SetExtraAirJump(bool on) {
    State().extraAirJump = on;
    // Looks at the state after the change, so switching an assist on sets the mark and switching
    // the last one off leaves it as it was.
    State().assistUsed |= AnyAssist();
}

bool GameManager::SafeGround() { return State().safeGround; }

void GameManager::SetSafeGround(bool on) {
    State().safeGround = on;
    State().assistUsed |= AnyAssist();
}

bool GameManager::AnyAssist() {
    const auto& s = State();
    // Strictly below 1, so full speed or faster does not count as an assist.
    return s.gameSpeed < 1 || s.extraAirJump || s.safeGround;
}

bool GameManager::AssistUsed() { return State().assistUsed || AnyAssist(); }

// Overwrites the mark instead of clearing it, so an assist already on when the watch starts counts
// at once.
void GameManager::StartAssistWatch() { State().assistUsed = AnyAssist(); }

void GameManager::SetGameSpeed(float speed) {
    State().gameSpeed = speed;
    State().assistUsed |= AnyAssist();
    // During a pause this keeps the scale at 0; the new speed takes hold on resuming.
    UpdateTimeScale();
}

void GameManager::LoadScene(std::string sceneName, float fadeDuration) {
    auto& s = State();
    if (s.nowSceneChanging) return;
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        // Covering first would empty the pools of the level still in play and strand the player.
        engine::Log::Error("Scene change to \"" + sceneName + "\" refused: no scene of that name; staying where we are");
        // No load will follow to lift a cover that is already closing, so it is lifted here.
        if (UI::Fader* fader = UI::Fader::Instance(); fader && fader->NowCovering()) fader->In(1);
        return;
    }
    // Set before the fade starts, so a second request during the fade is turned away too.
    s.nowSceneChanging = true;
    // Captures its own copy of the name, as the fader may run it after LoadScene has returned.
    auto whenCovered = [sceneName] {
        ObjectPoolSystem::ObjectPool<InGame::ParticleVfx>::Dispose();
        ObjectPoolSystem::ObjectPool<ReusableObject>::Dispose();
        engine::SceneManager::Load(sceneName, engine::LoadMode::Single,
                                   [sceneName](bool loaded) { FinishSceneChange(sceneName, loaded); });
    };
    if (UI::Fader* fader = UI::Fader::Instance()) {
        fader->Out(fadeDuration, whenCovered);
    } else {
        whenCovered();
    }
}

void GameManager::FinishSceneChange(const std::string& sceneName, bool loaded) {
    // A scene that failed to load must not leave the game behind an opaque cover.
    if (!loaded) engine::Log::Error("Scene change to \"" + sceneName + "\" failed; staying where we are");
    if (UI::Fader* fader = UI::Fader::Instance()) fader->In(1);
    // Cleared after a failed load as well, or LoadScene would ignore every later request.
    State().nowSceneChanging = false;
}

void GameManager::AddScene(std::string sceneName, Callback callback) {
    // The load's result is dropped, so the callback cannot tell failure from success. Neither this
    // nor unloading touches the scene-changing flag or the fader.
    engine::SceneManager::Load(std::move(sceneName), engine::LoadMode::Additive,
                               [callback = std::move(callback)](bool) {
                                   if (callback) callback();
                               });
}

void GameManager::UnLoadScene(std::string sceneName, Callback callback) {
    engine::SceneManager::Unload(std::move(sceneName), [callback = std::move(callback)](bool) {
        if (callback) callback();
    });
}

void GameManager::UnLoadScene(const engine::Scene& scene) { engine::SceneManager::Unload(scene); }
