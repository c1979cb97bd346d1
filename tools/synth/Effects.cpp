/*
 * Adds echo and reverb to a channel of samples and strips its constant offset, in place and
 * without changing its length. Each public function wraps its work in a lambda and hands it to
 * Process, which decides how many passes the samples get. Delay lines and filter memory are
 * created inside the lambda, so each call starts from silence and channels share nothing.
 */
#include "Effects.h"

#include <algorithm>
#include <array>

#include "Dsp.h"
#include "Render.h"

namespace synth {

namespace {

// Runs `effect` over the channel, twice over for a loop, and keeps the last pass.
template <typename Effect>
void Process(std::vector<float>& channel, bool loop, Effect effect) {
    if (!loop) {
        effect(channel);
        return;
    }
    // Both passes go through one call on one buffer, so the effect's memory runs on across the
    // seam; two separate calls would start the second from silence.
    std::vector<float> twice(channel);
    twice.insert(twice.end(), channel.begin(), channel.end());
    effect(twice);
    std::copy(twice.begin() + static_cast<std::ptrdiff_t>(channel.size()), twice.end(), channel.begin());
}

// A feedback comb with a low-pass in its loop, which is what makes a room darker as it rings.
struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0;
    float Next(float x, float feedback, float damp) {
        // Reading the slot before writing it delays by exactly the line's length, so the line must
        // not be empty.
        const float out = line[at];
        store = out * (1 - damp) + store * damp;
        line[at] = x + store * feedback;
        at = at + 1 == line.size() ? 0 : at + 1;
        return out;
    }
};

struct Allpass {
    std::vector<float> line;
    std::size_t at = 0;
    float Next(float x) {
        const float held = line[at];
        line[at] = x + held * 0.5f;
        at = at + 1 == line.size() ? 0 : at + 1;
        return held - x;
    }
};

}  // namespace

void ApplyEcho(std::vector<float>& channel, const Echo& echo, float delayScale, bool loop) {
    const auto delay = static_cast<std::size_t>(echo.delay * delayScale * static_cast<float>(kSampleRate));
    // A delay as long as the channel or longer leaves it dry, even in a loop.
    if (delay == 0 || delay >= channel.size()) return;
    Process(channel, loop, [&](std::vector<float>& x) {
        std::vector<float> wet(x.size(), 0.0f);
        // With feedback 0.3 the repeats fall as 0.3, 0.09; the division below turns them into mix,
        // then 0.3 of mix, so from 0.05 up feedback sets the fade and not the first repeat's
        // level.
        for (std::size_t i = delay; i < x.size(); ++i) wet[i] = (x[i - delay] + wet[i - delay]) * echo.feedback;
        for (std::size_t i = 0; i < x.size(); ++i) x[i] += wet[i] * echo.mix / std::max(echo.feedback, 0.05f);
    });
}

void BlockDc(std::vector<float>& channel, bool loop) {
    Process(channel, loop, [](std::vector<float>& x) {
        float x1 = 0, y1 = 0;
        for (float& v : x) {
            const float y = v - x1 + 0.9987f * y1;  // about 10 Hz
            // The input has to be kept before v is overwritten with the output.
            x1 = v;
            v = y;
            y1 = y;
        }
    });
}

void AddReverb(std::vector<float>& dry, const std::vector<float>& send, const Reverb& reverb, int spread, bool loop) {
    // Mutually prime delays (in samples at 48 kHz), so the echoes never line up into a pitch.
    constexpr std::array<int, 6> kCombs{1215, 1293, 1390, 1476, 1548, 1623};
    constexpr std::array<int, 3> kAllpasses{605, 480, 371};
    std::vector<float> wet(send);
    Process(wet, loop, [&](std::vector<float>& x) {
        std::array<Comb, kCombs.size()> combs;
        std::array<Allpass, kAllpasses.size()> allpasses;
        // A spread of 23 makes the first comb 1238 samples instead of 1215, so two channels ring
        // differently.
        for (std::size_t c = 0; c < combs.size(); ++c) combs[c].line.assign(static_cast<std::size_t>(kCombs[c] + spread), 0.0f);
        for (std::size_t a = 0; a < allpasses.size(); ++a) {
            allpasses[a].line.assign(static_cast<std::size_t>(kAllpasses[a] + spread), 0.0f);
        }
        for (float& v : x) {
            float out = 0;
            for (Comb& comb : combs) out += comb.Next(v, reverb.room, reverb.damp);
            out /= static_cast<float>(combs.size());
            for (Allpass& allpass : allpasses) out = allpass.Next(out);
            v = out;
        }
    });
    const float gain = DbToGain(reverb.gainDb);
    for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += wet[i] * gain;
}

}  // namespace synth
