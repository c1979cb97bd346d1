#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

// Keeps its object upright and unrotated in the world, whatever its parents do (for example
// while the level turns).
class RotationFix : public engine::Component {
public:
    // Only the look: set upright again on waking.
    [[nodiscard]] bool MayRest() const override { return true; }

protected:
    // Late in the frame, after this frame's turns of its parents.
    void OnLateFrame() override;
    void OnRestEnd(float seconds) override;

private:
    std::uint32_t parentSerial_ = 0;  // the parent's change count when it was last seen upright
    bool parentSeen_ = false;
};
