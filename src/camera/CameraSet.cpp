/*
 * Keeps the follow camera at a summed offset from a target group: a local part, a manual part and
 * a fixed depth. Each physics step slides the camera's body toward that sum, while settling writes
 * it at once. Creation builds the group and resolves the references that later calls look up
 * again. A call that finds its reference empty does nothing, so callers need not check whether the
 * rig is complete.
 */
#include "camera/CameraSet.h"

#include <cmath>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace CameraSystem {
namespace {

bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A refused value leaves the caller's earlier one in force. Were {0, NaN, 0} stored as an offset,
// the sum in each later step would be NaN too.
bool Acceptable(engine::Vector3 v, const char* what) {
    if (IsFinite(v)) return true;
    engine::Log::Error(std::string("CameraSet: ") + what + " that is not a number was refused");
    return false;
}

engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace

void CameraSet::OnCreate() {
    TempSingleton::OnCreate();
    auto& groupObject = engine::SceneObject::Create("Camera Target Group");
    _targetGroup = engine::Ref<engine::TargetGroup>(groupObject.Attach<engine::TargetGroup>());
    if (engine::VirtualCamera* v = vCam.Get()) {
        v->SetFollowed(&groupObject.GetTransform());
        _confiner = engine::Ref<engine::ViewConfiner>(v->Confiner());
        _vCamObject = engine::Ref<engine::SceneObject>(v->Object());
    }
    if (engine::Camera* c = mainCam.Get()) {
        _mainCamObject = engine::Ref<engine::SceneObject>(c->Object());
        _brain = engine::Ref<engine::CameraBrain>(c->Object().Find<engine::CameraBrain>());
    }
    // Comes last because settling reads the group, and reaches the main camera's transform through
    // the object reference set just above.
    SettleAtRest();
}

void CameraSet::OnPhysicsStep() {
    TempSingleton::OnPhysicsStep();
    engine::VirtualCamera* v = vCam.Get();
    const float scale = engine::Time::Scale();
    // Also keeps the division below from running at scale 0, when time stands still.
    if (!v || scale <= 0.0f) return;
    // A step stands for step / scale seconds of real time, so the slide keeps its real-time
    // speed through slow motion.
    const float realSeconds = engine::Time::StepSeconds() / scale;
    // With a step of 0.02 s, full speed gives 0.02 * 16 = 0.32 units a step; at scale 0.5 the step
    // counts as 0.04 s and gives 0.64.
    v->Body().SlideOffset(_localOffset + _manualOffset + _offsetZ, realSeconds * kOffsetSlideSpeed);
}

engine::Transform* CameraSet::MainCamTransform() const { return TransformOf(_mainCamObject); }

engine::Transform* CameraSet::vCamTransform() const { return TransformOf(_vCamObject); }

void CameraSet::SetLocalOffset(engine::Vector3 value) {
    if (Acceptable(value, "a local offset")) _localOffset = value;
}

void CameraSet::SetManualOffset(engine::Vector3 value) {
    if (Acceptable(value, "a manual offset")) _manualOffset = value;
}

engine::TargetGroup* CameraSet::FollowedGroup() const { return _targetGroup.Get(); }

void CameraSet::AddMember(engine::Transform* target, float weight, float radius) {
    engine::TargetGroup* group = _targetGroup.Get();
    if (!group || !target) return;
    bool weighed = false;
    // Looked up before the newcomer is added, or it would count itself. With members weighing 0
    // and 0, a newcomer of weight 1 settles the camera; the next one of weight 1 does not.
    for (int i = 0; i < group->MemberCount(); ++i) weighed = weighed || group->MemberWeight(i) > 0;
    group->AddMember(*target, weight, radius);
    if (!weighed && weight > 0) SettleAtRest();  // the heroine arriving: framed at once
}

int CameraSet::GetMemberIndex(const engine::Transform* member) const {
    const engine::TargetGroup* group = _targetGroup.Get();
    return group && member ? group->MemberIndex(*member) : -1;
}

// Unlike AddMember, a weight raised from zero here does not settle the camera.
void CameraSet::SetMemberWeight(int memberIndex, float value) {
    if (engine::TargetGroup* group = _targetGroup.Get()) group->SetMemberWeight(memberIndex, value);
}

void CameraSet::SetConfinerBound(std::vector<engine::Vector2> col) {
    if (engine::ViewConfiner* confiner = _confiner.Get()) confiner->SetBounds(std::move(col));
}

void CameraSet::SetConfinerActive(bool value) {
    if (engine::ViewConfiner* confiner = _confiner.Get()) confiner->SetEnabled(value);
}

void CameraSet::MoveImmediately(engine::Vector3 position) {
    // Checked before anything moves, so a refused position leaves both cameras where they were.
    if (!Acceptable(position, "a camera position")) return;
    if (engine::VirtualCamera* v = vCam.Get()) v->PlaceAt(position, engine::Quaternion::Identity());
    if (engine::Transform* t = MainCamTransform()) t->SetPosition(position);
    if (engine::Transform* t = vCamTransform()) t->SetPosition(position);
    if (engine::TargetGroup* group = _targetGroup.Get()) group->Recompute();
}

void CameraSet::SettleAtRest() {
    engine::VirtualCamera* v = vCam.Get();
    const engine::Camera* lens = mainCam.Get();
    if (!v || !lens) return;
    // The group's position has to be current before the follow camera is advanced against it.
    if (engine::TargetGroup* group = _targetGroup.Get()) group->Recompute();
    engine::FollowOffsetBody& body = v->Body();
    // Set outright, not slid: at 16 units per second the 40 units of depth alone would take 2.5
    // seconds.
    body.SetOffset(_localOffset + _manualOffset + _offsetZ);
    // One rigid update, so the confiner has its say, then the authored lag again.
    const engine::Vector3 damping = body.Damping();
    body.SetDamping({0, 0, 0});
    v->Advance(engine::Time::kStepSeconds, *lens);
    body.SetDamping(damping);
    // Copied after the update, so the main camera gets the pose as the confiner left it.
    if (engine::Transform* t = MainCamTransform()) {
        t->SetPosition(v->GetTransform().Position());
        t->SetRotation(v->GetTransform().Rotation());
    }
}

void CameraSet::SetUpdateMode(engine::CameraPass updateMethod, engine::CameraPass brainUpdateMethod) {
    engine::CameraBrain* brain = _brain.Get();
    if (!brain) return;
    brain->SetUpdatePass(updateMethod);
    brain->SetBlendUpdatePass(brainUpdateMethod);
}

}  // namespace CameraSystem
