/*
 * Reads the running game into a trace sample. TakeTraceSample copies the clock and the play state,
 * fills the heroine's and the stage's parts when their instances exist and empties them otherwise,
 * and then reads the level's turn and the camera. One sample can be passed again and again: each
 * optional part is either set or reset, so no value from an earlier step lingers.
 */
#include "stage/TraceSample.h"

#include "camera/CameraSet.h"
#include "core/GameManager.h"
#include "objects/FolderTurn.h"
#include "objects/Dash.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "player/PlayerCharacter.h"
#include "stage/ClearZone.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageManager.h"

namespace stage {
namespace {

// Has to assign every field of `h`: a heroine already in the sample is refilled in place, so a
// skipped field would keep its value from the step before.
void SampleHeroine(const PlayerCharacter& c, TraceHeroine& h) {
    if (const engine::RigidBody* body = c.Rigidbody()) {
        const engine::Vector3 position = body->Position();
        const engine::Vector3 velocity = body->Velocity();
        h.x = position.x;
        h.y = position.y;
        h.vx = velocity.x;
        h.vy = velocity.y;
    } else {
        // Without a body the object's transform gives the position, and the velocity counts as
        // zero.
        const engine::Vector3 position = c.Transform().Position();
        h.x = position.x;
        h.y = position.y;
        h.vx = h.vy = 0;
    }
    h.ySpeed = c.YSpeed();
    h.internalSpeed = c.InternalSpeed();
    h.grounded = c.IsGrounded();
    h.faceLeft = c.IsFaceLeft();
    h.jumpCount = c.CurrentJumpCount();
    h.nowJustJump = c.NowJustJump();
    h.nowJump = c.NowJump();
    h.inFly = c.NowInFly();
    h.onMovingBox = c.CurrentMovingBox() != nullptr;
    // One enabled renderer is enough to count as visible; with no renderers, or only empty
    // references, she is recorded as hidden.
    h.visible = false;
    for (const auto& renderer : c.renderers) {
        if (const engine::Drawable* r = renderer.Get(); r && r->IsEnabled()) h.visible = true;
    }
    h.slowMotion = c.NowSlowMotion();
    h.slowLeft = c.LeftSlowMotionTime();
    const Dash* dash = c.CurrentDash();
    h.nowDash = dash && dash->NowDash();
    h.forcedDirection = c.ForcedMovementDirection().x;
    h.gravity = c.gravity;
    h.airborneSpeed = c.airborneSpeed;
}

void SampleStage(const StageManager& m, TraceStage& s) {
    s.chapter = m.Chapter();
    // The manager counts levels from 0 and the trace from 1, so its level 0 is recorded as 1.
    s.level = m.StageLevel() + 1;
    s.restartX.reset();
    s.restartY.reset();
    if (const engine::Transform* point = m.RestartPoint()) {
        const engine::Vector3 position = point->Position();
        s.restartX = position.x;
        s.restartY = position.y;
    }
    const int required = ClearZoneKey::StageRequiredKeyCount();
    s.keysRequired = required;
    // Keys still active are the ones not yet taken: 3 required with 1 active gives 2 taken.
    s.keysTaken = required - ClearZoneKey::ActiveKeyCount();
    s.exitLocked.reset();
    if (const ClearZone* exit = ClearZone::Instance()) s.exitLocked = exit->IsLocked();
    s.negativeOpen = m.NegativeMapOpen();
    s.negativeAngle = 0;
    if (const engine::Transform* inverted = m.NegativeMapFolder()) {
        // Folds the angle into a signed turn: 270 becomes -90, while 180 stays 180.
        const float z = inverted->Rotation().EulerAngles().z;
        s.negativeAngle = z > 180 ? z - 360 : z;
    }
}

}  // namespace

void TakeTraceSample(TraceSample& sample) {
    sample.step = engine::Time::StepCount();
    sample.frame = engine::Time::FrameCount();
    sample.time = engine::Time::Now();
    sample.nowInPlay = PlayerCharacter::NowInPlay();
    sample.timeScale = engine::Time::Scale();
    sample.paused = GameManager::NowPaused();
    if (const PlayerCharacter* character = PlayerCharacter::Instance()) {
        // Reuses the part already in the sample and makes a new one only when there is none.
        SampleHeroine(*character, sample.heroine ? *sample.heroine : sample.heroine.emplace());
    } else {
        sample.heroine.reset();
    }
    if (const StageManager* manager = StageManager::Instance()) {
        SampleStage(*manager, sample.stage ? *sample.stage : sample.stage.emplace());
    } else {
        sample.stage.reset();
    }
    sample.mapAngle.reset();
    // A manager may be running without a folder; the angle then stays absent although the stage
    // part is filled.
    if (const StageManager* manager = StageManager::Instance(); manager && manager->Folder()) {
        sample.mapAngle = FolderTurn::AngleOf(*manager->Folder());
    }
    sample.cameraRoll.reset();
    sample.cameraOffsetX.reset();
    sample.cameraOffsetY.reset();
    if (const CameraSystem::CameraSet* rig = CameraSystem::CameraSet::Instance()) {
        // Only the roll needs the main camera's transform; a rig without one still gives its
        // offset.
        if (const engine::Transform* eye = rig->MainCamTransform()) sample.cameraRoll = eye->Rotation().EulerAngles().z;
        sample.cameraOffsetX = rig->LocalOffset().x;
        sample.cameraOffsetY = rig->LocalOffset().y;
    }
}

}  // namespace stage
