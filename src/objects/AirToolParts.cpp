/*
 * Holds the game still for a touch piece's hit, and moves the piece's effect to the heroine and
 * back.
 */
#include "objects/AirToolParts.h"

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace airtools {

void HitStop(engine::Transform& pulse) {
    GameManager::SetPause(true);
    // Real time, since the pulse plays while the game is held.
    engine::Tweens::Scale(pulse, kPulseScale, kHitStopSeconds / 2)
        .Looping(2, engine::LoopMode::PingPong)
        .UsingClock(engine::TweenClock::RealFrame);
    UUtil::WaitTime(kHitStopSeconds, [] { GameManager::SetPause(false); }, true);
}

void Carry(engine::SceneObject* effect, engine::Transform& heroine) {
    if (!effect) return;
    effect->GetTransform().SetParent(&heroine, false);
    // Zeroed after the parent changes, so it counts from the heroine.
    effect->GetTransform().SetLocalPosition({0, 0, 0});
    effect->Activate();
}

void TakeBack(engine::SceneObject* effect, engine::Transform& piece) {
    if (!effect) return;
    // Hidden first, so the jump back is not seen.
    effect->Deactivate();
    effect->GetTransform().SetParent(&piece, false);
    effect->GetTransform().SetLocalPosition({0, 0, 0});
}

}  // namespace airtools
