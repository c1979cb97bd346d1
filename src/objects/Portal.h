#pragma once

#include <cstdint>

#include "effects/KivSpriteRenderer.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/IRestartable.h"
#include "pool/ISwitchable.h"
#include "pool/ReusableObject.h"

namespace engine {
class Collider;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class SFXPlayer;

// One end of a pair: the heroine touching an open portal vanishes in a flash and, 0.4 s of real
// time later with the game held still, shows up 1.5 below the partner, the first other portal
// with the same eventChannel. A switch broadcast on activationSwitchChannel opens or closes it.
// IsUsed means open.
class Portal : public ReusableObject, public IRestartable, public ISwitchable {
public:
    static constexpr float kTeleportSeconds = 0.4f;  // real time, the game held still
    static constexpr float kGuardSeconds = 1;        // game time, after the departure
    static constexpr float kArrivalDrop = 1.5f;      // below the partner's centre
    static constexpr float kFlashSeconds = 0.5f;

    bool startWithStop = false;
    std::int32_t eventChannel = 0;
    std::int32_t activationSwitchChannel = 0;
    engine::Ref<engine::SceneObject> part;         // standing effect, shown exactly while open
    KivSpriteRenderer flash;                       // over the portal, faded by its alpha
    engine::Ref<engine::SceneObject> getOutPart;   // on opening and when she comes out
    engine::Ref<engine::SceneObject> disablePart;  // on closing

    // True while some portal's teleport is under way, from the touch until she is shown again.
    [[nodiscard]] static bool TeleportUnderWay();

    [[nodiscard]] bool NowTransitioning() const { return nowTransitioning_; }
    void SetNowTransitioning(bool value) { nowTransitioning_ = value; }
    [[nodiscard]] engine::Collider* Collider() const { return collider_.Get(); }
    [[nodiscard]] Portal* OtherSide() const { return otherSide_.Get(); }
    void SetOtherSide(Portal* portal) { otherSide_ = portal; }
    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }

    // Closes (isStop) or opens it, with the matching effect.
    void Init(bool isStop);
    // A broadcast on its activation channel opens a closed portal and closes an open one.
    void ChangeActivation(int channel);
    // The flash sprite shows and fades out in real time.
    void Flash();

    [[nodiscard]] int EventChannel() const override { return eventChannel; }
    [[nodiscard]] engine::Transform& SwitchTransform() const override { return GetTransform(); }
    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }

    // intOption pairing channel, floatOption1 activation channel (truncated), boolOption start
    // closed. Ends with Init(startWithStop).
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;
    void Restart() override { Init(startWithStop); }
    void Reuse(const stage::TransformData& tData) override { ReusableObject::Reuse(tData); }
    void Sleep() override { ReusableObject::Sleep(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The first other enabled portal with the same eventChannel, in scene order.
    [[nodiscard]] Portal* FindPartner() const;

    bool nowTransitioning_ = false;
    bool isSaveTreeSaved_ = false;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<Portal> otherSide_;
    engine::Ref<SFXPlayer> sfxPlayer_;
    engine::Tween flashFade_;
    engine::RoutineHandle guard_;
};
