#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animator;
}

// A rose by the door that is not there (scale 0) until it blooms: after its delay it grows to
// its size over 4 seconds and its animation starts. Both run in game time.
class Rose : public engine::Component {
public:
    float size = 1;
    float bloomDelay = 0;  // seconds

    // The animator on its object (authored disabled); null when it has none.
    [[nodiscard]] engine::Animator* Animator() const { return _animator.Get(); }

    void Bloom();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
};
