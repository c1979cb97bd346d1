#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// A feather that lets the character float while it acts on her.
class Feather : public engine::Component {
public:
    engine::Color movementParticleColor = engine::Color::White();
};
