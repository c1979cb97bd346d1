#pragma once

#include "pool/ReusableObject.h"

namespace stage {

// A death zone: whatever reaches its trigger sends the character back to the restart point, or
// with the safe-ground assist on, back onto ground she stood on.
class DeadZone : public ReusableObject {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace stage
