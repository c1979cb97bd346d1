#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;

// Places its own transform at the weighted average of its members' positions, counting only
// members that weigh more than 0. When none does the transform stays where it is. The group
// recomputes every frame and on demand. Members are never removed; one whose object is gone
// no longer counts.
class TargetGroup : public Component {
public:
    // Radius is kept with the member for framing; the weighted average does not use it.
    void AddMember(Transform& target, float weight, float radius);
    // The member's index, -1 when it is not a member.
    [[nodiscard]] int MemberIndex(const Transform& target) const;
    [[nodiscard]] int MemberCount() const { return static_cast<int>(members_.size()); }
    // An index outside the members is ignored. A weight that is not finite is logged and
    // counts as 0.
    void SetMemberWeight(int index, float weight);
    [[nodiscard]] float MemberWeight(int index) const;
    [[nodiscard]] float MemberRadius(int index) const;

    void Recompute();

protected:
    void OnFrame() override;

private:
    struct Member {
        Ref<SceneObject> target;
        float weight;
        float radius;
        bool weightRefused;  // logged once until a finite weight comes again
    };
    [[nodiscard]] bool Contains(int index) const { return index >= 0 && index < MemberCount(); }

    std::vector<Member> members_;
};

}  // namespace engine
