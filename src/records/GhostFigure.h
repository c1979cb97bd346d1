#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "records/GhostFrame.h"

namespace engine {
class SceneObject;
}

namespace records {

// The ghost of a best run: the heroine's figure, translucent, with no body, collider or sound,
// put in the pose of one recorded physics step at a time.
class GhostFigure : public engine::Component {
public:
    static constexpr const char* kTemplate = "Ghost";
    static constexpr float kAlpha = 0.35f;

    // Authored on the template.
    engine::Ref<engine::SceneObject> figure;
    std::array<engine::Ref<engine::SceneObject>, 4> limbs;  // front leg, back leg, front arm, back arm

    // Where and how the step left her; a frame she was hidden in hides the figure.
    void Pose(const GhostFrame& frame);
};

}  // namespace records
