#pragma once

#include "platform/scene/Component.h"

// Turns its object about the view axis at a steady rate in game time, as the backdrop's cogs
// and clock hands turn (slow motion slows them too).
class ClockworkTurn : public engine::Component {
public:
    float degreesPerSecond = 0;
    // The turn it starts from, degrees.
    float angle = 0;

protected:
    void OnFrame() override;
};
