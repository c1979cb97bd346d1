#pragma once

#include "negative_map/NegativeMapBlock.h"

// A deadly block of the inverted world: touching it restarts the level, which closes the world.
class NegativeMapDeadZone : public NegativeMapBlock {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
