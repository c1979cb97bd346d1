#pragma once

#include <vector>

#include "platform/render/Shape.h"
#include "platform/scene/Ref.h"
#include "pool/ReusableObject.h"

namespace engine {
class SpriteRenderer;
}

// Scenery that shows one sprite, picked at random from `sprites`, each time it is placed.
class RandomSpriteObject : public ReusableObject {
public:
    std::vector<engine::ShapeStyle> sprites;
    engine::Ref<engine::SpriteRenderer> targetSprr;

    void Reuse(const stage::TransformData& tData) override;
    // An empty list is refused with a logged error; the renderer keeps what it showed.
    void UpdateSprite();
};
