/*
 * Shows or hides a touch point by the mask's state and, on a touch, plays its sound, asks the mask
 * to open or close, and sets off its effect.
 */
#include "negative_map/NegativeMapEntrance.h"

#include "negative_map/NegativeMapMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SFXPlayer.h"

void NegativeMapEntrance::OnCreate() {
    ReusableObject::OnCreate();
    sfxPlayer_ = Object().FindInChildren<SFXPlayer>(true);
    NegativeMapMask::OnActive().Add(this, &NegativeMapEntrance::SetActive);
}

void NegativeMapEntrance::OnDestroy() {
    ReusableObject::OnDestroy();
    NegativeMapMask::OnActive().Remove(this, &NegativeMapEntrance::SetActive);
}

void NegativeMapEntrance::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    isReady_ = true;
    // The event reports only changes, so a copy placed later must read the current state itself.
    // No mask counts as closed: an entrance shows, an exit hides.
    const NegativeMapMask* mask = NegativeMapMask::Instance();
    SetActive(mask && mask->IsOn());
}

void NegativeMapEntrance::Sleep() {
    ReusableObject::Sleep();
    isReady_ = false;
}

void NegativeMapEntrance::SetActive(bool isOpen) {
    if (!isReady_) return;
    // While the world is open, an exit (true == true) shows and an entrance (true == false) hides;
    // closed, it is the reverse.
    isOpen == isExit ? Object().Activate() : Object().Deactivate();
}

// The touch hides the entrance at once: its sound and sparks leave it first, to play out.
void NegativeMapEntrance::Release(engine::Transform& part) const {
    // Only a direct child is moved, so a part released by an earlier touch stays where it is.
    if (part.Parent() == &GetTransform()) part.SetParent(GetTransform().Parent(), true);
}

void NegativeMapEntrance::OnTriggerEnter(engine::Collider&) {
    if (SFXPlayer* sounds = sfxPlayer_.Get()) {
        Release(sounds->GetTransform());
        sounds->PlayByIndex(0);
    }
    NegativeMapMask* mask = NegativeMapMask::Instance();
    if (!mask) return;
    mask->Run(GetTransform().Position());
    // Run may ignore the touch during a transition, but the effect still plays. A part released
    // earlier no longer follows the entrance, hence the new position.
    if (engine::SceneObject* vfx = activationVfx.Get()) {
        Release(vfx->GetTransform());
        vfx->GetTransform().SetPosition(GetTransform().Position());
        vfx->Activate();
    }
}
