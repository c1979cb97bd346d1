#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Makes every body under it kinematic or dynamic at once.
class PhysicsController : public engine::Component {
public:
    [[nodiscard]] const std::vector<engine::Ref<engine::Collider>>& Children() const { return children; }
    void SetKinematic(bool value);

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::Collider>> children;
};
