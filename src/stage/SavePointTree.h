#pragma once

#include "particles/ParticleVfx.h"
#include "pool/ReusableObject.h"
#include "effects/MaterialEmissionController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace stage {

// A checkpoint: touching it moves the restart point to its revive point. It lights once and
// stays lit through restarts; only Reuse unlights it.
class SavePointTree : public ReusableObject {
public:
    engine::Ref<engine::ParticleSystem> idleParticle;        // shown once lit
    engine::Ref<InGame::ParticleVfx> activationParticle;     // plays once when lit
    engine::Ref<engine::SceneObject> revivePoint;            // a child: it turns with the level
    engine::Ref<engine::SpriteRenderer> pinLight;            // shown once lit
    engine::Ref<MaterialEmissionController> mec;
    bool startFaceLeft = false;

    void Activate();

    void Reuse(const stage::TransformData& tData) override;
    // intOption 1 sends the character back facing left; anything else, right.
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;

private:
    void ShowLitParts(bool shown);
};

}  // namespace stage
