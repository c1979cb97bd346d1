#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// Moves its object slowly about where it started, on a looping figure (a sine on each axis with
// its own period), so a still screen stays alive: the title's view drifting over the ruins, the
// wisp circling in front of them.
class Wander : public engine::Component {
public:
    engine::Vector2 reach{1, 1};      // units each way from the start
    engine::Vector2 periods{20, 13};  // seconds for one swing on x and on y

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vector3 origin_{};
    double clock_ = 0;
};
