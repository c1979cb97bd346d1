#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace stage {

// Puts its object back where it started once it has strayed `distanceToReset` or further.
class ResetPosition : public engine::Component {
public:
    float distanceToReset = 5;
    engine::Vector3 startPosition;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace stage
