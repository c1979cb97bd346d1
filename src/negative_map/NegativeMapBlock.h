#pragma once

#include "pool/ReusableObject.h"

// A piece of the inverted world's ground or scenery: after its first frame in the level it waits
// hidden, and shows only while the inverted world is open.
class NegativeMapBlock : public ReusableObject {
public:
    // In use in the level, from Reuse to Sleep: only a ready block obeys the mask, so copies
    // asleep in the pool are never woken by it.
    [[nodiscard]] bool IsReady() const { return isReady_; }
    void SetActive(bool isActive);

    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool isReady_ = false;
};
