#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// A box that carries the character. A box that has come to rest for good is used.
class MovingBox : public engine::Component {
public:
    // Its displacement during the last physics step.
    [[nodiscard]] engine::Vector3 Velocity() const;
    [[nodiscard]] bool IsUsed() const { return isUsed_; }
    void SetIsUsed(bool used) { isUsed_ = used; }

private:
    bool isUsed_ = false;
};
