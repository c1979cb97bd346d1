#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

// White birches in grey-green mist, for the forest memory and the outro's backdrop.
namespace content::story {

// A row of birch trunks at depth `z` from `fromX` to `toX`, standing on `groundY`; `shade` 0
// is near and clear, towards 1 they fade into the mist.
void Birches(engine::Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float fromX,
             float toX, float groundY, float shade, std::uint32_t seed, engine::Color mist);

}  // namespace content::story
