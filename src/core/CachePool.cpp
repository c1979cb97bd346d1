#include "core/CachePool.h"

engine::LayerMask CachePool::GroundLayerMask() {
    // Read on use: the layer table is engine configuration that tests may reset.
    return engine::Layers::MaskOf({"Default", "2F"});
}
