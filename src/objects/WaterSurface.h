#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}
class GroundBlock;

// The open top of a block of water: a thin bright line along it and glints running along
// the line, of the same size in the world however the block is scaled. Hidden while the block
// lies under more water, where no surface shows.
class WaterSurface : public engine::Component {
public:
    engine::Ref<GroundBlock> block;
    engine::Ref<engine::SpriteRenderer> line;
    std::array<engine::Ref<engine::SpriteRenderer>, 2> glints;
    float thickness = 0.12f;    // units, the line's and the glints'
    float glintLength = 1.6f;   // units, at most two fifths of the surface
    float speed = 0.9f;         // units per second along the surface

protected:
    void OnFrame() override;
};
