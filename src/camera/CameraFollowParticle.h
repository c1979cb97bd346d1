#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine {
class Transform;
}

// Keeps an effect (weather, mostly) at a fixed offset from the main camera, so it falls
// wherever the view goes.
class CameraFollowParticle : public engine::Component {
public:
    engine::Vector3 offset;

    // Its own transform; null before creation.
    [[nodiscard]] engine::Transform* Transform() const { return _transform; }

protected:
    void OnCreate() override;
    // Late in the frame, after the camera has moved.
    void OnLateFrame() override;

private:
    engine::Transform* _transform = nullptr;
};
