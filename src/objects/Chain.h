#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

// A staged effect: on Run, chains (two-point lines) shoot from the heroine toward fixed anchors,
// each line's own position. They move for 3 s after the first Run and then stay as they are.
class Chain : public engine::Component {
public:
    static constexpr float kShootSpeed = 70;   // units per second toward the anchor
    static constexpr float kMovingSeconds = 3;  // counted from the first Run, never reset

    std::vector<engine::Ref<engine::LineRenderer>> chains;
    engine::Ref<engine::SceneObject> heroin;  // the chains start from her transform

    // Bound by the scene or cutscene that holds the component.
    void Run();

    [[nodiscard]] bool Moving() const { return _enable; }
    [[nodiscard]] float Time() const { return _time; }
    [[nodiscard]] const std::vector<engine::Vector3>& StartPointOffsets() const { return _startPointOffsets; }
    [[nodiscard]] const std::vector<engine::Vector3>& EndPoints() const { return _endPoints; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    [[nodiscard]] engine::Vector3 StartOf(std::size_t i) const;

    bool _enable = false;
    std::vector<engine::Vector3> _startPointOffsets;
    std::vector<engine::Vector3> _endPoints;
    float _time = 0;
};
