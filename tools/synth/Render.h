#pragma once

#include <vector>

#include "Recipe.h"

namespace synth {

inline constexpr int kSampleRate = 48000;

// Interleaved samples (two channels when the recipe is stereo), levelled to the recipe's RMS
// and kept below -1 dBFS. One-shots fade to silence at both ends; loops join seamlessly.
std::vector<float> Render(const ClipRecipe& recipe);

}  // namespace synth
