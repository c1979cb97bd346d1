#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/ReusableObject.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
namespace InGame {
class ParticleVfx;
}
class PlayerCharacter;
class SFXPlayer;

enum class DashDirection { Upward = 0, Rightward = 1, Leftward = 2 };

// A piece she flies through. The touch holds the game still for a second while the piece
// pulses, tints her and arms her next take-off: that jump becomes a straight, gravity-free dash
// of fixed length, moved in the physics step, after which gravity acts again. A sideways dash
// keeps her going its way until she lands; an upward one leaves her without airborne speed
// until her next take-off. IsUsed is true from the touch until the dash state is reset.
class Dash : public ReusableObject {
public:
    static constexpr float kSidewaysDistance = 27;
    static constexpr float kSidewaysSeconds = 1;
    static constexpr float kUpwardDistance = 22;
    static constexpr float kUpwardSeconds = 0.8f;
    static constexpr float kJumpVfxDelay = 0.1f;  // game time after the take-off
    static constexpr float kJumpVfxLift = 1.5f;

    DashDirection dashDirection = DashDirection::Rightward;
    engine::Ref<engine::SceneObject> buffVfx;  // carried by her while armed
    engine::Ref<InGame::ParticleVfx> jumpVfx;  // bursts as the dash starts
    engine::Color characterColor{0.3f, 1, 0.5f, 1};

    [[nodiscard]] bool NowDash() const { return nowDash_; }
    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }

    // At her take-off: the first jump after the touch dashes, any other loses the dash.
    void SetDashState(int jumpCount);
    // Ends the dash or the armed state: gravity back, untinted, usable again. The forced
    // direction stays until she lands or restarts.
    void ResetDashState();
    // Gives back the airborne speed an upward dash took; the argument is not read.
    void ResetSpeed(int param);
    void ResetForceDirection();

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    [[nodiscard]] engine::Vector3 Travel() const;
    [[nodiscard]] float TravelSeconds() const;
    // A restart gives the speed back too, also once the dash has ended.
    void ResetSpeedOnRestart() { ResetSpeed(0); }
    // The dash's own speed, written in every physics step of the dash.
    void Push(float progress);

    bool nowDash_ = false;
    bool forcing_ = false;  // its forced-direction reset is attached
    float _originGravity = 0;
    float _originAirborneSpeed = 0;
    float progress_ = 0;
    engine::Tween _tween;
    engine::Ref<SFXPlayer> sfxPlayer_;
    engine::Ref<PlayerCharacter> character_;  // the one it acts on since the touch
};
