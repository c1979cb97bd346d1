#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/IRestartable.h"
#include "pool/ISwitchable.h"
#include "pool/ReusableObject.h"

namespace engine {
class Animator;
class Collider;
class RigidBody;
}  // namespace engine
class LoopSFXPlayer;

// A platform that travels from its start to start + relativeDestination and back, for ever,
// carrying the character who lands on it while it moves. Each broadcast on its channel halts or
// starts it; a halted box (IsUsed true) keeps its place on the path and is ordinary ground.
// The path is in its parent's frame, so it turns with the level.
class MovingBox : public ReusableObject, public IRestartable, public ISwitchable {
public:
    static const std::int32_t AnimParam_ToLeft;
    static const std::int32_t AnimParam_ToRight;

    engine::Vector3 relativeDestination;
    float duration = 2;  // seconds for one leg
    bool startWithStop = false;
    std::int32_t eventChannel = 0;

    [[nodiscard]] engine::Animator* Animator() const { return animator_.Get(); }
    [[nodiscard]] engine::RigidBody* Rigidbody() const { return rigidbody_.Get(); }
    [[nodiscard]] LoopSFXPlayer* LoopSfxPlayer() const { return loopSfxPlayer_.Get(); }
    // Its displacement during the last physics step, not divided by the step time.
    [[nodiscard]] engine::Vector3 Velocity() const;
    // The coming or current leg runs left (or, on a vertical path, down).
    [[nodiscard]] bool StartToLeft() const { return _startToLeft; }

    // Halts a moving box or starts a halted one when `channel` is its own.
    void ChangeActivation(int channel);
    // Makes the back-and-forth movement, started; done the first time the box starts.
    void Tween();
    // At the end of every leg: the animation turns to the other way.
    void UpdateAnim();

    [[nodiscard]] int EventChannel() const override { return eventChannel; }
    [[nodiscard]] engine::Transform& SwitchTransform() const override { return GetTransform(); }
    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }

    // intOption channel, floatOption1 duration, vectorOption1 relative destination, boolOption
    // start halted. Ends with Restart.
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;
    // Back at the start, at the start of its first leg, moving or halted as its options say.
    void Restart() override;
    // Places the box and records its start; keeps IsUsed.
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override { ReusableObject::Sleep(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A box that has her caught against solid ground crushes her: she goes back to the
    // restart point rather than being pushed through it.
    void OnPhysicsStep() override;

private:
    // The leg now under way or next to come runs left (down when purely vertical).
    [[nodiscard]] bool LegRunsLeft() const;

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::RigidBody> rigidbody_;
    engine::Ref<LoopSFXPlayer> loopSfxPlayer_;
    engine::Ref<engine::Collider> collider_;
    bool _startToLeft = false;
    bool onReturnLeg_ = false;  // the leg under way runs from the far end back to the start
    engine::Vector3 _startPos;  // in the parent's frame
    engine::Tween _tween;
    bool isSaveTreeSaved_ = false;
};
