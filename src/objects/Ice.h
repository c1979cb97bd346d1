#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "pool/IRestartable.h"
#include "pool/ISwitchable.h"
#include "pool/ReusableObject.h"

namespace engine {
class BoxCollider;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class SFXPlayer;

// A block of ice that a switch channel melts (no collision, nearly clear) and freezes again
// (solid, opaque, its rim flashing). IsUsed means melted.
class Ice : public ReusableObject, public IRestartable, public ISwitchable {
public:
    static constexpr std::string_view ShaderProp_Alpha = "_Alpha";
    static constexpr std::string_view ShaderProp_Fresnel = "_Fresnel";

    engine::Ref<engine::SceneObject> meltVfx;
    float startFresnel = 2.7f;
    float brightFresnel = 0.17f;
    float meltedAlpha = 0.1f;
    engine::Event<> onIced;
    engine::Event<> onMelt;

    [[nodiscard]] engine::SpriteRenderer* Renderer() const { return renderer_.Get(); }
    [[nodiscard]] engine::BoxCollider* Collider() const { return collider_.Get(); }
    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }
    [[nodiscard]] bool StartWithMelt() const { return startWithMelt; }
    // The melt routine is under way.
    [[nodiscard]] bool NowMelting() const { return !_meltCor.IsEmpty(); }
    // Frozen, but its collider waits for the heroine to leave the block.
    [[nodiscard]] bool WaitingToHarden() const { return _hardenWhenClear; }

    // The state at once, without animation.
    void Init(bool isMelt);
    // The switch channel's subscriber: toggles when `channel` is this block's.
    void SetMelt(std::int32_t channel);

    [[nodiscard]] std::int32_t EventChannel() const override { return eventChannel; }
    [[nodiscard]] engine::Transform& SwitchTransform() const override { return GetTransform(); }
    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;
    void Restart() override;
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    engine::Routine Melt(bool isMelt);
    void RestartMelt(bool isMelt);
    // Solid exactly when frozen; never shut around the heroine (she would be stuck inside).
    void SetSolid(bool solid);
    [[nodiscard]] bool HoldsHeroine() const;

    bool startWithMelt = false;
    std::int32_t eventChannel = 0;
    engine::RoutineHandle _meltCor;
    bool isSaveTreeSaved_ = false;
    bool _hardenWhenClear = false;
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::BoxCollider> collider_;
    engine::Ref<SFXPlayer> sfxPlayer_;
};
