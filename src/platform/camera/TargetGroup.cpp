/*
 * Keeps a list of weighted members and moves the group's transform to their average position each
 * frame. Indices stay valid, since members are only ever appended.
 */
#include "platform/camera/TargetGroup.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void TargetGroup::AddMember(Transform& target, float weight, float radius) {
    // Starts at weight 0 so that the real weight goes through the check in SetMemberWeight.
    members_.push_back({Ref<SceneObject>(target.Object()), 0.0f, radius, false});
    SetMemberWeight(MemberCount() - 1, weight);
}

int TargetGroup::MemberIndex(const Transform& target) const {
    for (int i = 0; i < MemberCount(); ++i) {
        // An object added twice is found at its first index.
        if (members_[i].target.Get() == &target.Object()) return i;
    }
    return -1;
}

void TargetGroup::SetMemberWeight(int index, float weight) {
    // This lets a caller pass on the -1 from MemberIndex without harm.
    if (!Contains(index)) return;
    Member& member = members_[index];
    if (!std::isfinite(weight)) {
        if (!member.weightRefused) {
            Log::Error("TargetGroup: member " + std::to_string(index) + " was given a weight that is not a number; it weighs 0");
        }
        member.weightRefused = true;
        member.weight = 0.0f;
        return;
    }
    member.weightRefused = false;
    member.weight = weight;
}

float TargetGroup::MemberWeight(int index) const { return Contains(index) ? members_[index].weight : 0.0f; }

float TargetGroup::MemberRadius(int index) const { return Contains(index) ? members_[index].radius : 0.0f; }

void TargetGroup::Recompute() {
    Vector3 sum;
    float total = 0.0f;
    for (const Member& member : members_) {
        if (member.weight <= 0.0f) continue;
        const SceneObject* target = member.target.Get();
        if (!target) continue;
        // Weights 1 and 3 at x = 0 and x = 8 sum to 24 over a total of 4, which places the group
        // at x = 6.
        sum += target->GetTransform().Position() * member.weight;
        total += member.weight;
    }
    if (total > 0.0f) GetTransform().SetPosition(sum / total);
}

void TargetGroup::OnFrame() {
    Component::OnFrame();
    Recompute();
}

}  // namespace engine
