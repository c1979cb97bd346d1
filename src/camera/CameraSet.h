#pragma once

#include <vector>

#include "core/TempSingleton.h"
#include "platform/camera/CameraPass.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
class CameraBrain;
class SceneObject;
class TargetGroup;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace CameraSystem {

// The camera rig of a level scene: the main camera with its brain, the follow camera and the
// group it follows (the character's anchor and the magnets). The follow camera keeps 40 units
// in front of the play plane, shifted by the two offsets, which it slides toward at 16 units
// per second of real time.
class CameraSet : public TempSingleton<CameraSet> {
public:
    // Authored before creation: the rendering camera, which carries the brain, and the follow
    // camera, which may carry a ViewConfiner.
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::VirtualCamera> vCam;

    [[nodiscard]] engine::Transform* MainCamTransform() const;
    [[nodiscard]] engine::Transform* vCamTransform() const;
    [[nodiscard]] engine::Vector3 LocalOffset() const { return _localOffset; }
    void SetLocalOffset(engine::Vector3 value);
    [[nodiscard]] engine::Vector3 ManualOffset() const { return _manualOffset; }
    void SetManualOffset(engine::Vector3 value);
    // The group the follow camera follows; null before creation.
    [[nodiscard]] engine::TargetGroup* FollowedGroup() const;

    // Does nothing before the group exists or for a null target.
    void AddMember(engine::Transform* target, float weight, float radius);
    // -1 when absent.
    [[nodiscard]] int GetMemberIndex(const engine::Transform* member) const;
    // An index beyond the last member is ignored.
    void SetMemberWeight(int memberIndex, float value);
    // World-space corners of the level's camera bounds.
    void SetConfinerBound(std::vector<engine::Vector2> col);
    // Bounds that follow a component offering world-space corners (`WorldPoints()`), such as
    // the level's polygon collider, which turns with the level.
    template <typename Source>
    void SetConfinerBound(Source& col) {
        if (engine::ViewConfiner* confiner = _confiner.Get()) confiner->TrackBounds(col);
    }
    void SetConfinerActive(bool value);
    // Jumps both cameras to the position, unrolled and without smoothing.
    void MoveImmediately(engine::Vector3 position);
    // Both cameras at rest on the group at once: its position plus the whole offset, inside the
    // bounds. Done at creation and when the first member that weighs joins, so a level starts
    // at its distance and framed, not sliding in from the play plane.
    void SettleAtRest();
    void SetUpdateMode(engine::CameraPass updateMethod, engine::CameraPass brainUpdateMethod);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    static constexpr float kOffsetSlideSpeed = 16.0f;  // units per second of real time

    engine::Vector3 _localOffset;
    engine::Vector3 _manualOffset;
    engine::Vector3 _offsetZ{0, 0, -40};
    engine::Ref<engine::TargetGroup> _targetGroup;
    engine::Ref<engine::ViewConfiner> _confiner;
    engine::Ref<engine::CameraBrain> _brain;
    engine::Ref<engine::SceneObject> _mainCamObject;
    engine::Ref<engine::SceneObject> _vCamObject;
};

}  // namespace CameraSystem
