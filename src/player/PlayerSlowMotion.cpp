// Slow motion on a budget of real time.
#include "camera/CameraSet.h"
#include "core/GameManager.h"
#include "sound/BGMPlayer.h"
#include "sound/LocalReverbZone.h"
#include "sound/LoopSFXPlayer.h"
#include "effects/PostProcessingController.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "player/SlowMotionGauge.h"

// Starts only from a full budget: after a slow motion cut short, _leftSlowMotionTime has to climb
// back to maxSlowMotionTime first. It is also refused while the time scale is 0, in flight and out
// of play.
void PlayerCharacter::StartSlow() {
    if (_leftSlowMotionTime < maxSlowMotionTime || engine::Time::Scale() == 0 || _nowInFly || !NowInPlay()) return;
    if (auto* gauge = SlowMotionGauge::Instance()) gauge->WakeUp();
    // Without a PostProcessingController no tween gets built, so the next start comes through
    // BuildSlowTween and tries again; the slow motion itself goes ahead without the effects.
    if (_slowTween.IsAlive()) {
        _slowTween.Replay();
    } else {
        BuildSlowTween();
    }
    if (slowMotionSfxPlayer) slowMotionSfxPlayer->Play();
    BGMPlayer::Instance()->SetVolume(0, 1, true);
    if (slowMotionReverbZone) slowMotionReverbZone->Run();
    if (auto* cameraSet = CameraSystem::CameraSet::Instance()) {
        cameraSet->SetUpdateMode(engine::CameraPass::EndOfFrame, engine::CameraPass::EndOfFrame);
    }
    _nowSlowMotion = true;
    GameManager::UpdateTimeScale();
}

void PlayerCharacter::StopSlow() {
    if (!_nowSlowMotion) return;
    float musicReturn = 1;
    // The music comes back over the same time the loop takes to fade out, or over 1 when there is
    // no loop player.
    if (auto* loop = slowMotionSfxPlayer.Get()) {
        loop->Stop(false);
        musicReturn = loop->fadeOutDuration;
    }
    BGMPlayer::Instance()->SetVolume(1, musicReturn, true);
    if (slowMotionReverbZone) slowMotionReverbZone->Restart();
    _slowTween.RunBackward();
    _nowSlowMotion = false;
    GameManager::UpdateTimeScale();  // a pause still asked for keeps the game stopped
    if (auto* cameraSet = CameraSystem::CameraSet::Instance()) {
        cameraSet->SetManualOffset({0, 0, 0});
        cameraSet->SetUpdateMode(engine::CameraPass::PhysicsStep, engine::CameraPass::PhysicsStep);
    }
}

// Made once and replayed, so that slow motion allocates nothing after its first use.
void PlayerCharacter::BuildSlowTween() {
    auto* effects = PostProcessingController::Instance();
    if (!effects) return;
    // Kept when done, so that StopSlow can run it backward and StartSlow can replay it. On the
    // real clock the effects take as long as written, however slow the game runs.
    _slowTween = engine::Tweens::Sequence()
                     .Then(effects->Chromatic(0.5f, 1, engine::Ease::Linear, true, {}, false))
                     .With(effects->Exposure(0.5f, 1, engine::Ease::Linear, true, false, {}, {}))
                     .With(effects->Saturation(0.5f, -30, engine::Ease::Linear, true, false, {}))
                     .KeepWhenDone()
                     .UsingClock(engine::TweenClock::RealFrame);
}

engine::Routine PlayerCharacter::SlowMotionBudget() {
    co_await engine::NextFrame{};
    while (true) {
        // Drains in real time, refills at twice the game's pace, so nothing refills in a pause.
        SetLeftSlowMotionTime(_nowSlowMotion ? _leftSlowMotionTime - engine::Time::RealFrameSeconds()
                                             : _leftSlowMotionTime + 2 * engine::Time::FrameSeconds());
        // This exact test needs SetLeftSlowMotionTime to stop at 0: a budget left below zero would
        // slip past it.
        if (_nowSlowMotion && _leftSlowMotionTime == 0) StopSlow();
        co_await engine::NextFrame{};
    }
}
