#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

// Bobs its object up and down about where it was built, for ever, while it is active: an eased
// sine in and out from `height` below to `height` above and back, each way in half a period.
// Its clock stops while the object is inactive. The place follows from the clock, so the
// `BobField` moves it only while a camera can see it.
class FloatBob : public engine::Component, private engine::TransformWatch {
public:
    float height = 0.15f;  // units above and below the rest place
    float period = 1.8f;   // seconds for a full cycle

    // Puts the object where its clock stands when the field's clock reads `clock`.
    void Place(double clock);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TransformChanged() override;

    engine::Vector3 rest_;
    double played_ = 0;  // seconds bobbed before the last enable
    double since_ = 0;   // the field's clock at the last enable
    bool placing_ = false;
};
