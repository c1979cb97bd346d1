#include "player/PlayerPresentation.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"

namespace {

constexpr float kTurnWidth = 0.3f;  // her width halfway through a turn, where the body is edge-on
constexpr float kLimbFollow = 25;   // per second: how fast limbs reach their pose
constexpr float kWidening = 0.6f;   // width lost per unit of stretch, so she keeps her bulk
constexpr float kTeleport = 3;      // a neck that moves this far in a frame was moved, not run
constexpr float kTurn = 2 * engine::kPi;

// Degrees from hanging straight down; positive swings forward.
struct Pose {
    float frontLeg = 0, backLeg = 0, frontArm = 0, backArm = 0;
};

float Approach(float value, float target, float seconds) {
    return value + (target - value) * (1 - std::exp(-kLimbFollow * seconds));
}

void Turn(const engine::Ref<engine::SceneObject>& pivot, float degrees) {
    if (engine::SceneObject* object = pivot.Get()) {
        object->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
    }
}

}  // namespace

void PlayerPresentation::OnCreate() {
    _character = engine::Ref<PlayerCharacter>(Object().Find<PlayerCharacter>());
    if (!_character) engine::Log::Warning("PlayerPresentation on \"" + Object().Name() + "\" finds no heroine; she stays still");
    if (engine::LineRenderer* line = scarf.Get()) _scarf.Bind(*line);
    const engine::Animator* animator = _character ? _character->Animator() : nullptr;
    if (const engine::AnimatorController* controller = animator ? animator->Controller() : nullptr) {
        _runState = controller->StateIndex("Run");
        _jumpState = controller->StateIndex("Jump");
        _fallState = controller->StateIndex("Fall");
        _balanceState = controller->StateIndex("Balance");
    }
    _bounce = engine::Tweens::Float([this] { return _stretch; }, [this](float value) { _stretch = value; }, 0,
                                    squashSeconds)
                  .WithEase(engine::Ease::BackOut)
                  .KeepWhenDone()
                  .TieTo(engine::Ref<PlayerPresentation>(this));
}

void PlayerPresentation::OnEnable() {
    if (PlayerCharacter* character = _character.Get()) {
        character->OnGrounded.Add(this, &PlayerPresentation::OnLanded);
        character->OnJump.Add(this, &PlayerPresentation::OnTookOff);
    }
    _scarfLaid = false;
}

void PlayerPresentation::OnDisable() {
    if (PlayerCharacter* character = _character.Get()) {
        character->OnGrounded.Remove(this, &PlayerPresentation::OnLanded);
        character->OnJump.Remove(this, &PlayerPresentation::OnTookOff);
    }
}

void PlayerPresentation::OnDestroy() { _bounce.Discard(); }

// The harder the fall, the flatter she lands.
void PlayerPresentation::OnLanded() {
    // Her own vertical speed: the body may already have been stopped by the ground.
    const float fall = _character ? -_character->YSpeed() : 0;
    Bounce(-engine::math::Lerp(softSquash, landSquash, engine::math::Clamp01(fall / hardFall)), squashSeconds);
}

void PlayerPresentation::OnTookOff(int) { Bounce(jumpStretch, stretchSeconds); }

void PlayerPresentation::Bounce(float from, float seconds) {
    _stretch = from;
    _bounce.Retarget(from, 0.0f, seconds);
    _bounce.Replay(false);
}

void PlayerPresentation::OnLateFrame() {
    const float seconds = engine::Time::FrameSeconds();
    // Facing: the body turns about y over half a second; the figure stays flat to the camera and
    // narrows through the turn instead, mirrored once past its middle.
    const engine::Vector3 ahead = GetTransform().Rotation() * engine::Vector3::Forward();
    const float facing = ahead.x < 0 ? -1.0f : 1.0f;
    if (engine::SceneObject* body = figure.Get()) {
        engine::Transform& t = body->GetTransform();
        t.SetRotation(engine::Quaternion::Identity());
        const float width = engine::math::Lerp(kTurnWidth, 1, std::fabs(ahead.x));
        t.SetLocalScale({facing * width * (1 - kWidening * _stretch), 1 + _stretch, 1});
    }
    PoseLimbs(facing, seconds);
    TrailScarf(facing, seconds);
    Circle(seconds);
}

void PlayerPresentation::PoseLimbs(float facing, float seconds) {
    const PlayerCharacter* character = _character.Get();
    const engine::Animator* animator = character ? character->Animator() : nullptr;
    if (!animator || !animator->Controller()) return;
    const int state = animator->CurrentState();
    const float clock = animator->StateSeconds();
    Pose pose;
    if (state == _runState) {
        // The legs reach their furthest at the cycle's footfalls, a quarter and three quarters in.
        const float length = animator->Controller()->States()[static_cast<std::size_t>(state)].length;
        const float swing = std::sin(kTurn * clock / length);
        pose = {38 * swing, -38 * swing, -32 * swing, 32 * swing};
    } else if (state == _jumpState) {
        pose = {45, -20, 150, -40};
    } else if (state == _fallState) {
        const float flail = 12 * std::sin(kTurn * clock * 1.5f);
        pose = {15, -25, 125 + flail, 150 - flail};
    } else if (state == _balanceState) {
        const float wobble = 18 * std::sin(kTurn * clock * 1.2f);
        pose = {8, -8, 85 + wobble, -85 + wobble};
    } else {
        const float breath = 4 * std::sin(kTurn * clock * 0.4f);
        pose = {0, 0, 6 + breath, -6 - breath};
    }
    const float targets[4] = {pose.frontLeg, pose.backLeg, pose.frontArm, pose.backArm};
    const engine::Ref<engine::SceneObject>* pivots[4] = {&frontLeg, &backLeg, &frontArm, &backArm};
    for (int i = 0; i < 4; ++i) {
        _limbAngles[i] = Approach(_limbAngles[i], targets[i], seconds);
        // World rotations ignore a mirroring parent's scale, so a mirrored limb swings the other way.
        Turn(*pivots[i], facing * _limbAngles[i]);
    }
}

void PlayerPresentation::TrailScarf(float facing, float seconds) {
    const engine::LineRenderer* line = scarf.Get();
    const engine::SceneObject* knot = neck.Get();
    if (!line || !knot) return;
    // Hidden (a flight, a portal): laid afresh where she shows again, not dragged across the level.
    if (!line->IsRunning()) {
        _scarfLaid = false;
        return;
    }
    const engine::Vector3 at = knot->GetTransform().Position();
    if (!_scarfLaid || engine::Vector3::Distance(at, _lastNeck) > kTeleport) {
        _scarf.Lay(at, -facing);
        _scarfLaid = true;
    } else {
        _scarf.Follow(at, -facing, seconds);
    }
    _lastNeck = at;
}

void PlayerPresentation::Circle(float seconds) {
    engine::SpriteRenderer* sprite = wisp.Get();
    if (!sprite || wispSeconds <= 0) return;
    _wispTurn = std::fmod(_wispTurn + seconds / wispSeconds, 1.0f);
    const float angle = kTurn * _wispTurn;
    // A ring seen a little from above: the far half rides higher and passes behind her.
    const float far = std::sin(angle);
    const engine::Vector3 head = GetTransform().Position() + engine::Vector3{0, wispHeight, 0};
    engine::Transform& t = sprite->GetTransform();
    t.SetRotation(engine::Quaternion::Identity());  // flat to the camera whichever way she faces
    t.SetPosition(head + engine::Vector3{wispRadius * std::cos(angle), 0.22f * far + 0.06f * std::sin(3 * angle), 0});
    const float pulse = 1 + 0.12f * std::sin(kTurn * _wispTurn * 5);
    t.SetLocalScale({pulse, pulse, 1});
    sprite->SetOrderInLayer(far > 0 ? wispOrderBehind : wispOrderInFront);
}
