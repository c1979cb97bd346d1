#pragma once

#include "platform/core/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"

namespace engine {
class BoxCollider;
class Collider;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class SFXPlayer;

// A button with a block. At rest the block is a thin ghost (a trigger on "TransparentFX");
// a press makes it solid on "Default", shoots it up to its full size in 0.2 s of game time,
// then sinks it steadily over `duration` seconds of physics steps and puts it back at rest.
class ExpandedBlock : public ReusableObject, public IRestartable {
public:
    static constexpr float kRiseSeconds = 0.2f;

    engine::Color normalColor = engine::Color::White();
    engine::Color pressedColor = engine::Color::White();
    engine::Ref<engine::SceneObject> buttonPivot;  // its scale shows the press
    engine::Ref<engine::SpriteRenderer> buttonSprr;
    engine::Ref<SFXPlayer> buttonSfx;
    engine::Ref<engine::SceneObject> blockPivot;  // its local scale is the block's size
    engine::Ref<engine::SceneObject> blockBody;   // holds the block's collider
    engine::Vector2 maxSize{1, 1};                // x: width scale always; y: height scale when up
    float duration = 0;                           // seconds of sinking after the rise
    engine::Ref<engine::SceneObject> pressVfx;    // switched on at each press

    [[nodiscard]] bool IsOn() const { return isOn_; }
    [[nodiscard]] engine::BoxCollider* BlockCollider() const;

    // Starts the press routine.
    void Run();

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    // The rest state; a press routine under way goes on and ends in the rest state again.
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;
    // intOption duration (whole seconds), floatOption1 the block's world angle about z,
    // vectorOption1 the block pivot's local position, vectorOption2 maxSize (x, y).
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnDestroy() override;

private:
    engine::Routine Press();
    void SetBlockSolid(bool solid);

    bool isOn_ = false;
    bool isSaveTreeSaved_ = false;
    engine::Tween _blockUpTween;
};
