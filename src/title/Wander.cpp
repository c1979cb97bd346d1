/*
 * Notes the start position once, then each frame works out the position from the accumulated real
 * time instead of adding steps, so no error builds up in the position.
 */
#include "title/Wander.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Transform.h"

void Wander::OnFirstFrame() {
    engine::Component::OnFirstFrame();
    origin_ = GetTransform().LocalPosition();
}

void Wander::OnFrame() {
    clock_ += engine::Time::RealFrameSeconds();
    constexpr double kTurn = 2 * std::numbers::pi;
    const auto swing = [this](float period) {
        // A period of 0 or less holds that axis at its start and avoids dividing by zero.
        return period > 0 ? static_cast<float>(std::sin(clock_ * kTurn / period)) : 0.0f;
    };
    GetTransform().SetLocalPosition(
        {origin_.x + reach.x * swing(periods.x), origin_.y + reach.y * swing(periods.y), origin_.z});
}
