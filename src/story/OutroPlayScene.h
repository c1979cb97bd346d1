#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The playable outro: brings in its backdrop ("Main Background") and flies the heroine back to
// where she started when she falls.
class OutroPlayScene : public engine::Component {
public:
    // Its transform is where she returns to; authored before creation.
    engine::Ref<engine::SceneObject> startPoint;

    // She flies back to the start point, facing left, over 2 seconds; nothing without her or
    // without a start point.
    void Restart();

protected:
    void OnCreate() override;
};
