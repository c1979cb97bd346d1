#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace content {

// "Old Clock Tower", the backdrop of chapter 4's levels, loaded on top of the level: a moonlit
// night sky that follows the camera, far clock faces and great cogs turning behind a frame of
// dark wood, a middle row of brass clockwork on beams, moonlit haze, light snow and a dark near
// row of beams and cogs.
void RegisterClockTowerBackgroundScene();

inline constexpr const char* kClockTowerBackgroundScene = "Old Clock Tower";

// The tower's colour in the inverted world: every channel turned over, alpha kept.
[[nodiscard]] engine::Color ClockTowerInverted(engine::Color color);

// Fills `folder` with the tower's layers, every shape with `material` in the backdrop's sorting
// layer. `inverted` paints the same pieces, in the same places and order, in the inverted
// world's colours (`ClockTowerInverted` of each), for a copy shown inside the inverted world.
void BuildClockTowerLayers(engine::Transform& folder, const std::shared_ptr<engine::Material>& material,
                           bool inverted);

}  // namespace content
