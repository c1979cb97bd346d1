/*
 * Readies a level object for its next use; the flag and transform are set before WakeUp, so enable
 * handlers already see the new placement.
 */
#include "pool/ReusableObject.h"

#include "platform/scene/Transform.h"

void ReusableObject::Reuse(const stage::TransformData& tData) {
    isUsed_ = false;
    engine::Transform& t = GetTransform();
    t.SetPosition(tData.position);
    t.SetRotation(tData.rotation);
    t.SetLocalScale(tData.scale);
    WakeUp();
    onReset.Raise();
}

void ReusableObject::SetOptionValue(const stage::OptionValue&) {}

stage::OptionValue ReusableObject::GetOptionValue() const { return {}; }
