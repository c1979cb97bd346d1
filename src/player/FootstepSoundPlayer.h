#pragma once

#include <array>

#include "platform/physics/RayHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

class SFXPlayer;

// Footsteps by the surface under any object that carries it.
class FootstepSoundPlayer : public engine::Component {
public:
    engine::LayerMask footstepLayerMask = 0;
    engine::Ref<SFXPlayer> footstepSoundPlayer;

    // Plays the surface's bundle; an unknown surface, or none, plays "Untagged".
    void PlayFootstepSound();

private:
    std::array<engine::RayHit, 1> _footstepRayHits{};
};
