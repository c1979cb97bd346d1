#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine {
class Transform;
}

namespace InGame {

// Plays a short effect at a place on request. The effect itself comes with the particle
// systems; until then a call is counted and its place kept, which is what callers rely on.
class VfxCaller : public engine::Component {
public:
    // At t's world position, with no rotation.
    void Call(const engine::Transform& t);

    [[nodiscard]] int CallCount() const { return calls_; }
    [[nodiscard]] engine::Vector3 LastPosition() const { return lastPosition_; }

private:
    int calls_ = 0;
    engine::Vector3 lastPosition_;
};

}  // namespace InGame
