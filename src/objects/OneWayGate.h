#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/ReusableObject.h"

namespace engine {
class BoxCollider;
class Collider;
class SpriteRenderer;
}  // namespace engine
class SFXPlayer;

// A barrier whose solid collider is off while something is in the gate's trigger volume. The
// template lays the volume out on one side only, so the gate lets her through one way.
class OneWayGate : public ReusableObject {
public:
    static constexpr engine::Color kFlashColor{0.6f, 1, 0.8f, 1};
    static constexpr float kFlashSeconds = 1;

    engine::Ref<engine::BoxCollider> col;  // the solid barrier

    [[nodiscard]] engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer_.Get(); }
    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }
    // The colour the sprite shows at rest and fades back to after each flash.
    [[nodiscard]] engine::Color RestColor() const { return restColor_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    engine::Ref<SFXPlayer> sfxPlayer_;
    engine::Color restColor_ = engine::Color::White();
    engine::Tween flash_;
};
