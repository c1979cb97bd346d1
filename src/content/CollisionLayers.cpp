/*
 * Walks every layer and lets the trigger layer collide with the player's alone, switching off the
 * other pairs, trigger against trigger included.
 */
#include "content/CollisionLayers.h"

#include "platform/physics/CollisionMatrix.h"
#include "platform/scene/Layers.h"

namespace content {

void ConfigureCollisionLayers() {
    const int trigger = engine::Layers::IndexOf("Trigger");
    const int player = engine::Layers::IndexOf("Player");
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        engine::CollisionMatrix::SetCollide(trigger, layer, layer == player);
    }
}

}  // namespace content
