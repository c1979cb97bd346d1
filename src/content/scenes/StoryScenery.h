#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace engine {
class Material;
class SpriteRenderer;
class Timeline;
class Transform;
}  // namespace engine

// Pieces more than one story picture uses.
namespace content::story {

// A child of `parent` at `at`, for a group of shapes at one depth.
engine::Transform& Group(engine::Transform& parent, const char* name, engine::Vector3 at);

// A sky of two bands meeting at `horizon + 8`, drawn far behind at depth `z`.
void Sky(engine::Transform& parent, const std::shared_ptr<engine::Material>& material, float z, engine::Color top,
         engine::Color middle, engine::Color low, float horizon);

// A flat ground from `fromX` to `toX` with its top at `topY`, lit along the top edge.
void Ground(engine::Transform& parent, const std::shared_ptr<engine::Material>& material, float fromX, float toX,
            float topY, engine::Color deep, engine::Color lit, engine::Color edge);

// A ripple of light growing from `centre` to `radius` between `start` and `end`, fading out.
void Ripple(engine::Timeline& timeline, engine::Transform& parent, const std::shared_ptr<engine::Material>& material,
            engine::Vector3 centre, double start, double end, float radius, engine::Color color);

// A light that rises from `from` to `to` between `start` and `end`, swaying as it goes.
void Rising(engine::Timeline& timeline, engine::Transform& light, engine::Vector3 from, engine::Vector3 to,
            double start, double end, float sway);

// A light that fades in over a second from `start`.
void FadeIn(engine::Timeline& timeline, engine::SpriteRenderer& light, double start);

}  // namespace content::story
