#pragma once

#include "pool/PoolObject.h"
#include "platform/core/Event.h"
#include "stage/OptionValue.h"
#include "stage/TransformData.h"

// Base of every level object: a pooled copy that the map loader places and configures.
class ReusableObject : public ObjectPoolSystem::PoolObject<ReusableObject> {
public:
    // The object's already-triggered flag; each kind gives it its own meaning.
    [[nodiscard]] bool IsUsed() const { return isUsed_; }
    void SetIsUsed(bool used) { isUsed_ = used; }

    // Designer wiring run at the end of every Reuse.
    engine::Event<> onReset;

    // Clears IsUsed, places the object (world position and rotation, local scale), wakes it
    // (its enable handlers run) and runs onReset. Overrides call this first.
    virtual void Reuse(const stage::TransformData& tData);
    // Kinds without options ignore them.
    virtual void SetOptionValue(const stage::OptionValue& optionValue);
    // The kind's current settings in the layout its SetOptionValue reads.
    [[nodiscard]] virtual stage::OptionValue GetOptionValue() const;

private:
    bool isUsed_ = false;
};
