#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace engine {
class Material;
class SceneObject;
class Transform;
}  // namespace engine

// Weather that follows the camera: pooled particles falling all round the view behind the play
// plane, and a fog bank low across the view, all with the backdrop's one material so it stays
// in the backdrop's single batch.
namespace content::backdrop {

// What falls. A backdrop asks for any of them; each is one particle system of one shape.
struct WeatherFalls {
    bool rain = false;
    bool leaves = false;
    bool snow = false;
    // The fog bank's colour at its thickest, low in the view; clear for none.
    engine::Color fog = engine::Color::Clear();
    // What falls in the inverted world's colours (each channel turned over); the fog is given.
    bool inverted = false;
};

// Room for live particles of each kind: every one is made when the weather starts, none later.
inline constexpr int kRainParticles = 360;
inline constexpr int kLeafParticles = 36;
inline constexpr int kSnowParticles = 220;

// The "Weather" object under `folder`, carried by a `CameraFollowParticle`, with a child system
// per fall ("Rain", "Falling Leaves", "Snow") and the "Weather Fog". When the camera jumps, it fills
// the new view at once. With reduce motion on when it is built, about two thirds as much is in
// view, falling at 0.6 times the speed.
engine::SceneObject& Weather(engine::Transform& folder, const std::shared_ptr<engine::Material>& material,
                             const WeatherFalls& falls);

}  // namespace content::backdrop
