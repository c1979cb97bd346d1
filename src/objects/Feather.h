#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "pool/ReusableObject.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
class PlayerCharacter;
class SFXPlayer;

// A piece she touches in passing. The touch holds the game still for a second while the piece
// pulses, tints her and arms her next take-off: that jump uses the feather's gravity and jump
// power, with a floating loop, until she lands, jumps again in the air or restarts.
// IsUsed is true from the touch until the feather lets go of her.
class Feather : public ReusableObject {
public:
    float targetGravity = 10;
    float targetJumpPower = 10;
    engine::Ref<engine::SceneObject> buffVfx;  // carried by her while armed
    engine::Ref<engine::SceneObject> jumpVfx;  // shown where the feathered jump takes off
    engine::Color movementParticleColor{1, 0, 0.8f, 1};

    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }

    void Run();
    // At her take-off, before its speed is read: the first jump after the touch is feathered,
    // any other ends the feather.
    void SetGravity(int jumpCount);
    void ResetGravity();

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Detach();

    float _originGravity = 0;  // 0 while no feathered jump holds her gravity
    engine::Ref<SFXPlayer> sfxPlayer_;
    engine::Ref<PlayerCharacter> character_;  // the one it acts on since the touch
};
