#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace engine {
class Collider;
}

// Runs authored callbacks when enabled and when something enters its trigger volume, at once
// or after `delay` seconds of real time (also while the game is paused). Each occasion starts
// its own wait; disabling cancels none.
class SimpleTrigger : public engine::Component {
public:
    float delay = 0;
    engine::Event<> onEnable;
    engine::Event<> onTriggerEnter;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;

private:
    void Invoke(engine::Event<> SimpleTrigger::*list);
};
