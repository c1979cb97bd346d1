#pragma once

#include <vector>

#include "Recipe.h"

namespace synth {

// Effects over a whole channel. With `loop` set the channel is treated as endless: the effect
// runs over it twice and keeps the second pass, so what rings past the end sounds at the start.
void ApplyEcho(std::vector<float>& channel, const Echo& echo, float delayScale, bool loop);
void BlockDc(std::vector<float>& channel, bool loop);
// The room's answer to `send`, mixed into `dry`; `spread` offsets the room for a second channel.
void AddReverb(std::vector<float>& dry, const std::vector<float>& send, const Reverb& reverb, int spread, bool loop);

}  // namespace synth
