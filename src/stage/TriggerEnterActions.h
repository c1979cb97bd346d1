#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace stage {

// Runs its designer wiring whenever a collider enters a trigger on its object; which colliders
// can reach the trigger is decided by the collision layers.
class TriggerEnterActions : public engine::Component {
public:
    engine::Event<> onEnter;

    void OnTriggerEnter(engine::Collider&) override { onEnter.Raise(); }
};

}  // namespace stage
