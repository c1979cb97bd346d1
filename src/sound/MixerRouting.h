#pragma once

#include "platform/audio/SoundSource.h"

namespace sound {

// Routes a source that has no group yet to the current mixer's "Effects" or "Music" group, so
// the player's volume settings reach it; without a mixer it keeps its own volume.
void RouteToEffects(engine::SoundSource& source);
void RouteToMusic(engine::SoundSource& source);

}  // namespace sound
