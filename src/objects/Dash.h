#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

enum class DashDirection { Upward, Downward, Left, Right };

// A dash that takes over the character's motion while it runs.
class Dash : public engine::Component {
public:
    DashDirection dashDirection = DashDirection::Right;
    engine::Color characterColor = engine::Color::White();

    [[nodiscard]] bool NowDash() const { return nowDash_; }
    void SetNowDash(bool value) { nowDash_ = value; }
    // Ends the dash's hold on the character's speed.
    void ResetSpeed(float) { nowDash_ = false; }

private:
    bool nowDash_ = false;
};
