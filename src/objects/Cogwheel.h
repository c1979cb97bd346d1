#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/IRestartable.h"
#include "pool/ISwitchable.h"
#include "stage/DeadZone.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
class LoopSFXPlayer;

// A wheel that kills on contact while it turns (its colliders are triggers and the death-zone
// handler restarts the level) and is solid ground while it stands still. Each broadcast on its
// channel starts or stops it; the visible wheel spins up and coasts to a stop over a second.
// While it turns it sits on the layer "Trigger", like a death zone: her probes do not take it
// for trigger ground to stand on, and no other body sets it off.
class Cogwheel : public stage::DeadZone, public IRestartable, public ISwitchable {
public:
    float startSpeed = 100;  // degrees per second; the sign gives the direction
    bool useYAxis = false;   // turn about the wheel's own y axis instead of its z axis
    engine::Ref<engine::SceneObject> mesh;  // the visible wheel that turns
    bool startWithStop = false;
    std::int32_t eventChannel = 0;

    [[nodiscard]] bool EnableRotate() const { return _enableRotate; }
    // Starts or stops the wheel: the loop sound plays or ends on every write.
    void SetEnableRotate(bool value);
    void ChangeActivation(int channel);
    [[nodiscard]] LoopSFXPlayer* LoopSfxPlayer() const { return loopSfxPlayer_.Get(); }

    [[nodiscard]] int EventChannel() const override { return eventChannel; }
    [[nodiscard]] engine::Transform& SwitchTransform() const override { return GetTransform(); }
    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }

    // intOption channel, floatOption1 speed, boolOption start standing; then the loop sound
    // is tuned from the placement's scale x and the speed, and the wheel starts or stands.
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override { DeadZone::Sleep(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    float _currentAngle = 0;
    bool _enableRotate = false;
    std::vector<engine::Collider*> _colliders;
    int standingLayer_ = 0;  // the layer it is built on, where her probes find ground
    int turningLayer_ = 0;   // "Trigger": only she meets it, and her probes pass it by
    engine::Ref<LoopSFXPlayer> loopSfxPlayer_;
    engine::Tween spinTween_;
    bool isSaveTreeSaved_ = false;
};
