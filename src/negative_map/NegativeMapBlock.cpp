/*
 * Ties a pooled block's visibility to the mask's open and close event. The subscription lasts from
 * OnCreate to OnDestroy, while isReady_ decides whether the block obeys it.
 */
#include "negative_map/NegativeMapBlock.h"

#include "core/UUtil.h"
#include "negative_map/NegativeMapMask.h"
#include "platform/scene/SceneObject.h"

void NegativeMapBlock::OnCreate() {
    ReusableObject::OnCreate();
    NegativeMapMask::OnActive().Add(this, &NegativeMapBlock::SetActive);
}

void NegativeMapBlock::OnDestroy() {
    ReusableObject::OnDestroy();
    NegativeMapMask::OnActive().Remove(this, &NegativeMapBlock::SetActive);
}

void NegativeMapBlock::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    isReady_ = true;
    // The callback holds a Ref instead of this, as the block may be destroyed during the wait.
    UUtil::Wait(1, [self = engine::Ref<NegativeMapBlock>(*this)] {
        if (self) self->Object().Deactivate();
    });
}

void NegativeMapBlock::Sleep() {
    ReusableObject::Sleep();
    isReady_ = false;
}

void NegativeMapBlock::SetActive(bool isActive) {
    if (!isReady_) return;
    isActive ? Object().Activate() : Object().Deactivate();
}
