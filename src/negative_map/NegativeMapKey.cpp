/*
 * Makes a level key follow the mask's open and close event while it is in use, and hides it again
 * on a restart.
 */
#include "negative_map/NegativeMapKey.h"

#include "core/UUtil.h"
#include "negative_map/NegativeMapMask.h"
#include "platform/scene/SceneObject.h"

void NegativeMapKey::OnCreate() {
    ClearZoneKey::OnCreate();
    NegativeMapMask::OnActive().Add(this, &NegativeMapKey::SetActive);
}

void NegativeMapKey::OnDestroy() {
    ClearZoneKey::OnDestroy();
    NegativeMapMask::OnActive().Remove(this, &NegativeMapKey::SetActive);
}

void NegativeMapKey::Reuse(const stage::TransformData& tData) {
    ClearZoneKey::Reuse(tData);
    isReady_ = true;
    // The key hides after kHideFrames (5) frames; the Ref covers a key destroyed before then.
    UUtil::Wait(kHideFrames, [self = engine::Ref<NegativeMapKey>(*this)] {
        if (self) self->Object().Deactivate();
    });
}

void NegativeMapKey::Sleep() {
    ClearZoneKey::Sleep();
    isReady_ = false;
}

// A taken key stays hidden: shown again it would stand there untakeable.
void NegativeMapKey::SetActive(bool isActive) {
    if (!isReady_) return;
    isActive && !IsUsed() ? Object().Activate() : Object().Deactivate();
}

void NegativeMapKey::Restart() {
    // A key already saved in the save tree is left as it is; others are hidden and put back.
    if (IsSaveTreeSaved()) return;
    Object().Deactivate();
    PutBack();
}
