/*
 * Looks up the sprite renderer on its own object once, at creation.
 */
#include "effects/ColorFilter.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

void ColorFilter::OnCreate() {
    if (auto* renderer = Object().Find<engine::SpriteRenderer>()) _sprr = engine::Ref<engine::SpriteRenderer>(*renderer);
}
