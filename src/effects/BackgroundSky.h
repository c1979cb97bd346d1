#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

// A sky backdrop that stays behind the view: every frame it sits at the main camera's x and y,
// at the depth zValue.
class BackgroundSky : public engine::Component {
public:
    float zValue = 100;

    // Its own transform; null before its first frame.
    [[nodiscard]] engine::Transform* Transform() const { return _transform; }

protected:
    void OnFirstFrame() override;
    // Late in the frame, so the sky follows where the camera has moved this frame.
    void OnLateFrame() override;

private:
    engine::Transform* _transform = nullptr;
};
