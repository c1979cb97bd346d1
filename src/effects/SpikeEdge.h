#pragma once

#include "platform/scene/Component.h"

// Draws a row of spikes along the top edge of its object's 1 × 1 box, through the line
// renderer on the same object. Teeth keep their size in world units whatever the object's
// scale, so the row is laid out again each time the object is enabled (after it was placed).
class SpikeEdge : public engine::Component {
public:
    float toothWidth = 0.5f;
    float toothHeight = 0.35f;

protected:
    void OnEnable() override;
};
