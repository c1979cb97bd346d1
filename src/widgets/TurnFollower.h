#pragma once

#include "platform/scene/Component.h"

namespace KivUI {

// Interface images are drawn upright, so an element that turns carries its pointer round
// instead: this keeps its element `radius` canvas units from the middle of its parent, on the
// side the parent's up side is turned to.
class TurnFollower : public engine::Component {
public:
    float radius = 0;

protected:
    void OnLateFrame() override;
};

}  // namespace KivUI
