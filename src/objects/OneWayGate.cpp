#include "objects/OneWayGate.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "sound/SFXPlayer.h"

void OneWayGate::OnCreate() {
    ReusableObject::OnCreate();
    spriteRenderer_ = Object().Find<engine::SpriteRenderer>();
    sfxPlayer_ = Object().Find<SFXPlayer>();
    if (const engine::SpriteRenderer* sprite = spriteRenderer_.Get()) restColor_ = sprite->GetColor();
}

// Put away with her inside, the gate would come back open; physics reports no exit then.
void OneWayGate::OnDisable() {
    ReusableObject::OnDisable();
    flash_.Discard();
    if (engine::SpriteRenderer* sprite = spriteRenderer_.Get()) sprite->SetColor(restColor_);
    if (engine::BoxCollider* barrier = col.Get()) barrier->SetEnabled(true);
}

void OneWayGate::OnTriggerEnter(engine::Collider&) {
    if (engine::BoxCollider* barrier = col.Get()) barrier->SetEnabled(false);
    if (engine::SpriteRenderer* sprite = spriteRenderer_.Get()) {
        // Fading to the rest colour, not the colour of the moment: a second entry during a
        // flash would otherwise leave the gate tinted for good.
        flash_.Discard();
        sprite->SetColor(kFlashColor);
        flash_ = engine::Tweens::Colour([sprite] { return sprite->GetColor(); },
                                        [sprite](engine::Color c) { sprite->SetColor(c); }, restColor_, kFlashSeconds)
                     .WithEase(engine::Ease::QuinticOut)
                     .TieTo(spriteRenderer_);
    }
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(0);
}

void OneWayGate::OnTriggerExit(engine::Collider&) {
    if (engine::BoxCollider* barrier = col.Get()) barrier->SetEnabled(true);
}
