#pragma once

#include <vector>

#include "Recipe.h"

namespace synth {

// Writes the song out as notes: one layer per note, timed in seconds within the loop.
std::vector<Layer> Compose(const Song& song);

}  // namespace synth
