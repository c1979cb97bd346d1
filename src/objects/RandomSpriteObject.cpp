/*
 * Gives the target renderer a randomly chosen style on each reuse, once the base class has done
 * its own part.
 */
#include "objects/RandomSpriteObject.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

void RandomSpriteObject::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    UpdateSprite();
}

void RandomSpriteObject::UpdateSprite() {
    if (sprites.empty()) {
        engine::Log::Error("Random sprite \"" + Object().Name() + "\" has no sprites to pick from");
        return;
    }
    // Relies on the empty check above: three sprites allow 0, 1 or 2, none allow no index.
    const int index = engine::Random::RangeInt(0, static_cast<int>(sprites.size()));
    if (engine::SpriteRenderer* target = targetSprr.Get()) target->SetStyle(sprites[static_cast<std::size_t>(index)]);
}
