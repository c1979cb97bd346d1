#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine {
class Transform;
}

namespace CameraSystem {

enum class MagnetShape : int { Sphere = 0, Box = 1 };

// A point of interest that pulls the camera: a member of the rig's group whose weight grows
// as the character comes into its area and is 0 outside it.
class CameraMagnet : public engine::Component {
public:
    MagnetShape shape = MagnetShape::Sphere;
    float strength = 10;
    float range = 10;                     // radius of a Sphere
    engine::Vector3 size{55, 25, 0};      // full width and height of a Box; z is ignored
    engine::Vector3 offset;               // centre of the area from the magnet's position

    // -1 until the magnet has joined the rig's group.
    [[nodiscard]] int TargetGroupMemberIndex() const { return _targetGroupMemberIndex; }
    // Character position - (magnet position + offset), as of the last frame with a character.
    [[nodiscard]] engine::Vector3 DiffToPlayer() const { return _diffToPlayer; }
    void SetDiffToPlayer(engine::Vector3 value) { _diffToPlayer = value; }
    [[nodiscard]] float SqrDistanceToPlayer() const { return _diffToPlayer.SqrLength(); }

    // The weight for the current DiffToPlayer. A Sphere's fades to 0 at its range; a Box's
    // drops to 0 on crossing its border, which does not count as inside.
    [[nodiscard]] float CalculateWeight() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    engine::Transform* _transform = nullptr;
    int _targetGroupMemberIndex = -1;
    engine::Vector3 _diffToPlayer;
};

}  // namespace CameraSystem
