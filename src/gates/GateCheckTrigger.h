#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KivUtility::GateEntry {

// One trigger volume of a gate: keeps the colliders inside it and reports each entry and exit.
class GateCheckTrigger : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> nowContactedList;
    engine::Event<engine::Collider&, GateCheckTrigger&, bool> OnTriggered;
    engine::Ref<engine::BoxCollider> boxCollider;
    // Physics reports no exit for a collider disabled or deactivated inside: with this set, a
    // step without a stay report counts as the first listed collider leaving.
    bool useExitOnDisableOnStay = false;

    [[nodiscard]] bool NowTriggerStaying() const { return _nowTriggerStaying; }
    void SetNowTriggerStaying(bool staying) { _nowTriggerStaying = staying; }

    [[nodiscard]] bool IsContacting(const engine::Collider& collider) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    bool _nowTriggerStaying = false;
    std::int32_t _frameAfterStay = 0;
};

}  // namespace KivUtility::GateEntry
