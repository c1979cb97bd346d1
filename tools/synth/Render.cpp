/*
 * Turns one recipe into finished interleaved samples. Layers from the recipe, its scatters and its
 * song are gathered into one list, and AddLayer sums each into a shared Canvas, with a second set
 * of buffers feeding the reverb. Reverb, echo and DC blocking then run over the whole mix, after
 * which the level is set, and clips that do not loop get faded edges. All randomness comes from
 * seeds in the recipe, so the same recipe gives the same sound again.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Compose.h"
#include "Dsp.h"
#include "Effects.h"

namespace synth {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kPeakCeiling = 0.891f;  // -1 dBFS
constexpr int kFilterUpdate = 16;       // samples between cutoff updates of a sliding filter

// The dry mix and, when the clip has a reverb, what its layers send to it. A loop's canvas is
// one loop long and layers running past its end wrap round to its start.
struct Canvas {
    // Only left is always filled: right needs stereo, sendLeft needs sends and sendRight needs
    // both, so test the flags before indexing.
    std::vector<float> left, right, sendLeft, sendRight;
    std::size_t frames = 0;
    bool loop = false;
    bool stereo = false;
    bool sends = false;
};

float Uniform(std::mt19937& random, float from, float to) {
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the fraction
    // stays below 1.
    return from + (to - from) * static_cast<float>(random() >> 8) / 16777216.0f;
}

// 0..1 over the layer, a sample at a time; silent exactly at both ends. The decay runs as a
// product rather than an exponential per sample: notes are most of the generator's work.
class EnvelopeRun {
public:
    // Keeps a reference to the envelope, which must outlive this object. The release is cut to the
    // layer's length, so noteOff_ cannot be negative.
    EnvelopeRun(const Envelope& e, float length)
        : e_(e), release_(std::min(e.release, length)), noteOff_(length - release_),
          fall_(std::exp(-5.0f / (std::max(e.decay, 1e-4f) * kRate))), releaseFrom_(Held(noteOff_)) {}

    // Call once per sample with t rising: the decay advances by one step per call and does not
    // look at t.
    float Next(float t) {
        if (t >= noteOff_) {
            // A squared cosine falls from 1 to 0 over the release, starting from whatever level
            // was reached, so a note let go during its attack does not jump.
            const float c = std::cos(0.25f * kTwoPi * (t - noteOff_) / std::max(release_, 1e-4f));
            return releaseFrom_ * c * c;
        }
        if (t < e_.attack) {
            const float s = std::sin(0.25f * kTwoPi * t / e_.attack);
            return s * s;
        }
        // After `decay` seconds e^-5, about 0.007, of the gap to the sustain is left: with sustain
        // 0.4 the level is then about 0.404.
        const float level = e_.sustain + (1 - e_.sustain) * decayed_;
        decayed_ *= fall_;
        return level;
    }

private:
    // The level at any time before the release, in closed form. It has to trace the same curve as
    // Next, or the release would begin with a click.
    [[nodiscard]] float Held(float at) const {
        if (at < e_.attack) {
            const float s = std::sin(0.25f * kTwoPi * at / e_.attack);
            return s * s;
        }
        return e_.sustain + (1 - e_.sustain) * std::exp(-5.0f * (at - e_.attack) / std::max(e_.decay, 1e-4f));
    }

    const Envelope& e_;
    // Members are initialised in this order: noteOff_ needs release_, and releaseFrom_ needs
    // noteOff_ and e_.
    const float release_, noteOff_, fall_, releaseFrom_;
    float decayed_ = 1;
};

// Whole cycles per loop, so a wobble or a held tone joins itself at the wrap.
float FitToLoop(float hertz, float loopSeconds) {
    // A loop length of 0 stands for a clip that does not loop, whose rates stay as they are.
    if (loopSeconds <= 0 || hertz <= 0) return hertz;
    // A 5.3 Hz wobble in a 2 second loop makes 10.6 cycles, rounded to 11, so it runs at 5.5 Hz.
    // Very slow rates are raised to one cycle per loop.
    return std::max(1.0f, std::round(hertz * loopSeconds)) / loopSeconds;
}

// Into [0, 1); phases move by less than a cycle a sample.
float Wrap(float phase) { return phase - std::floor(phase); }

// Here step is the phase advance per sample, which sets how wide an edge PolyBlep smooths.
float Oscillator(Wave wave, float phase, float step) {
    switch (wave) {
    case Wave::Sine: return SineOfPhase(phase);
    case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Square: {
        // The square jumps up at phase 0 and down at 0.5, so it needs two corrections of opposite
        // sign, the second on a phase shifted by half a cycle.
        float v = phase < 0.5f ? 1.0f : -1.0f;
        v += PolyBlep(phase, step);
        v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
        return v;
    }
    default: return 0;
    }
}

// Adds one layer starting at frame `offset`. A `continuous` layer fills a loop unenveloped; it is
// drawn over two loops and the second kept, so its filters have settled when the loop comes round.
void AddLayer(Canvas& canvas, const Layer& layer, std::size_t offset, bool continuous) {
    const std::size_t loopFrames = canvas.loop ? canvas.frames : 0;
    const float loopSeconds = static_cast<float>(loopFrames) / kRate;
    const std::size_t frames = continuous ? 2 * canvas.frames : static_cast<std::size_t>(layer.length * kRate);
    const float vibratoRate = FitToLoop(layer.vibrato.rate, loopSeconds);
    const float tremoloRate = FitToLoop(layer.tremolo.rate, loopSeconds);
    const float sweepRate = FitToLoop(layer.sweep.rate, loopSeconds);
    // Detuned copies add up in power rather than in amplitude, so 4 voices play at half gain each.
    const float gain = DbToGain(layer.gainDb) / std::sqrt(static_cast<float>(layer.unison));
    const float send = canvas.sends && layer.sendDb > -120 ? DbToGain(layer.sendDb) : 0.0f;
    // Maps pan to a quarter circle, which keeps the total power even: -1 is left only, and 0 gives
    // both sides 0.707. In mono the pan has no effect.
    const float panAngle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1) * 0.125f * kTwoPi;
    const float toLeft = canvas.stereo ? std::cos(panAngle) : 1.0f, toRight = std::sin(panAngle);
    const bool noise = layer.wave == Wave::Noise || layer.wave == Wave::PinkNoise;
    const bool sliding = layer.pitch.from != layer.pitch.to;

    const std::size_t voices = static_cast<std::size_t>(layer.unison);
    std::vector<float> phases(voices), modPhases(voices), detune(voices);
    for (std::size_t v = 0; v < voices; ++v) {
        // Staggered starts keep the copies from beginning in step: 4 voices start at 0, 0.25, 0.5
        // and 0.75.
        phases[v] = static_cast<float>(v) / static_cast<float>(voices);
        const float spread = voices > 1 ? static_cast<float>(v) / static_cast<float>(voices - 1) - 0.5f : 0;
        // detuneCents is the full width of the spread: 3 voices at 20 cents sit at -10, 0 and +10.
        detune[v] = std::pow(2.0f, spread * layer.detuneCents / 1200);
        // Each voice of a held tone must close its own cycle at the wrap, so its final frequency
        // is rounded and then turned back into a ratio.
        if (continuous) detune[v] = FitToLoop(layer.pitch.from * detune[v], loopSeconds) / layer.pitch.from;
    }
    PinkFilter pink;
    Biquad filter;
    const bool filtered = layer.filter.type != FilterType::None;
    const auto kind = layer.filter.type == FilterType::LowPass    ? BiquadKind::LowPass
                      : layer.filter.type == FilterType::HighPass ? BiquadKind::HighPass
                                                                  : BiquadKind::BandPass;
    EnvelopeRun shape(layer.envelope, layer.length);
    const bool steadyFilter = layer.filter.cutoff.from == layer.filter.cutoff.to && layer.sweep.depth == 0;
    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t at = continuous ? i : offset + i;
        if (at >= canvas.frames) {
            if (!canvas.loop) break;
            // One subtraction is enough: the offset is below the loop's length, and a layer that
            // long or longer is drawn as continuous.
            at -= canvas.frames;
        }
        const float t = static_cast<float>(i) / kRate;
        // A continuous layer has no beginning or end, so its slides stay at their starting values.
        const float u = continuous ? 0.0f : t / layer.length;
        const float envelope = continuous ? 1.0f : shape.Next(t);
        const float wobble = layer.vibrato.depth != 0 ? 1 + layer.vibrato.depth * std::sin(kTwoPi * vibratoRate * t) : 1.0f;
        // Swings between full gain and 1 - depth, starting at full: depth 0.5 dips to half.
        const float tremolo =
            layer.tremolo.depth != 0 ? 1 - layer.tremolo.depth * 0.5f * (1 - std::cos(kTwoPi * tremoloRate * t)) : 1.0f;

        float value = 0;
        if (noise) {
            // Hashed by place in the canvas and not by i, so both passes of a continuous layer see
            // the same noise and the loop closes.
            const float white = HashNoise(at, layer.seed);
            value = layer.wave == Wave::PinkNoise ? pink.Next(white) : white;
        } else {
            const float pitch = continuous || !sliding ? layer.pitch.from : layer.pitch.At(u);
            for (std::size_t v = 0; v < voices; ++v) {
                const float step = pitch * detune[v] * wobble / kRate;
                float phase = phases[v];
                if (layer.fm.ratio > 0) {
                    modPhases[v] = Wrap(modPhases[v] + step * layer.fm.ratio);
                    // The modulator shifts only the phase that is read, while phases[v] advances
                    // as before, so the pitch does not drift. Dividing by kTwoPi turns the index
                    // from radians into cycles.
                    phase = Wrap(phase + layer.fm.index * envelope * SineOfPhase(modPhases[v]) / kTwoPi);
                }
                value += Oscillator(layer.wave, phase, step);
                phases[v] = Wrap(phases[v] + step);
            }
        }
        if (filtered) {
            if (steadyFilter ? i == 0 : i % kFilterUpdate == 0) {
                const float sweep = layer.sweep.depth != 0 ? std::pow(2.0f, layer.sweep.depth * std::sin(kTwoPi * sweepRate * t)) : 1.0f;
                // The sweep counts in octaves: a depth of 1 moves the cutoff between half and
                // double.
                filter.Set(kind, layer.filter.cutoff.At(u) * sweep, layer.filter.q, kRate);
            }
            value = filter.Next(value);
        }
        if (continuous && i < canvas.frames) continue;  // the first pass only settles the filters
        const float out = value * gain * envelope * tremolo;
        canvas.left[at] += out * toLeft;
        if (canvas.stereo) canvas.right[at] += out * toRight;
        if (send > 0) {
            canvas.sendLeft[at] += out * send * toLeft;
            if (canvas.stereo) canvas.sendRight[at] += out * send * toRight;
        }
    }
}

// Turns a scatter into separate layers. The random draws are made in a fixed order, so adding or
// moving one changes the values that follow for the same seed.
std::vector<Layer> Expand(const Scatter& s, float seconds) {
    std::mt19937 random(s.seed);
    std::vector<Layer> layers;
    for (int n = 0; n < s.count; ++n) {
        Layer l = s.layer;
        l.start = s.interval > 0 ? s.layer.start + s.interval * static_cast<float>(n) : Uniform(random, 0, seconds);
        const float pitch = Uniform(random, s.pitchFrom, s.pitchTo);
        l.pitch.from *= pitch;
        l.pitch.to *= pitch;
        // The filter follows the pitch, so a higher copy keeps its colour; for noise, which has no
        // pitch, this is what makes the copies differ in height.
        l.filter.cutoff.from *= pitch;
        l.filter.cutoff.to *= pitch;
        l.gainDb += Uniform(random, s.gainFrom, s.gainTo);
        l.pan = s.layer.pan + Uniform(random, s.panFrom, s.panTo);
        // Noise depends only on place and seed, so overlapping copies with one seed would play
        // identical samples.
        l.seed = s.layer.seed + static_cast<unsigned>(n) * 7919u;
        layers.push_back(l);
    }
    return layers;
}

}  // namespace

std::vector<float> Render(const ClipRecipe& recipe) {
    const auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * kRate));
    Canvas canvas;
    canvas.stereo = recipe.stereo;
    canvas.loop = recipe.loop;
    canvas.frames = frames;
    canvas.sends = recipe.reverb.room > 0;
    canvas.left.assign(frames, 0.0f);
    if (canvas.stereo) canvas.right.assign(frames, 0.0f);
    if (canvas.sends) {
        canvas.sendLeft.assign(frames, 0.0f);
        if (canvas.stereo) canvas.sendRight.assign(frames, 0.0f);
    }

    std::vector<Layer> layers = recipe.layers;
    for (const Scatter& s : recipe.scatters) {
        const auto more = Expand(s, recipe.seconds);
        layers.insert(layers.end(), more.begin(), more.end());
    }
    if (recipe.song) {
        const auto notes = Compose(*recipe.song);
        layers.insert(layers.end(), notes.begin(), notes.end());
    }
    for (const Layer& layer : layers) {
        // A negative start is raised to 0, as converting a negative float to an unsigned type is
        // undefined.
        const auto start = static_cast<std::size_t>(std::max(layer.start, 0.0f) * kRate);
        const bool continuous = recipe.loop && layer.length >= recipe.seconds;
        // In a loop a late start wraps round: 2.5 seconds in a 2 second loop sounds at 0.5.
        AddLayer(canvas, layer, recipe.loop ? start % frames : start, continuous);
    }

    if (canvas.sends) {
        AddReverb(canvas.left, canvas.sendLeft, recipe.reverb, 0, recipe.loop);
        if (canvas.stereo) AddReverb(canvas.right, canvas.sendRight, recipe.reverb, 23, recipe.loop);
    }
    // Runs after the reverb, so the echo repeats the room's sound as well.
    if (recipe.echo.delay > 0) {
        ApplyEcho(canvas.left, recipe.echo, 1.0f, recipe.loop);
        if (canvas.stereo) ApplyEcho(canvas.right, recipe.echo, 1.5f, recipe.loop);  // a wider echo on the right
    }
    BlockDc(canvas.left, recipe.loop);
    if (canvas.stereo) BlockDc(canvas.right, recipe.loop);

    const int channels = canvas.stereo ? 2 : 1;
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        out[i * channels] = canvas.left[i];
        if (canvas.stereo) out[i * channels + 1] = canvas.right[i];
    }

    double energy = 0;
    float peak = 0;
    for (float v : out) {
        energy += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    const float rms = static_cast<float>(std::sqrt(energy / static_cast<double>(std::max<std::size_t>(out.size(), 1))));
    if (rms > 0) {
        // The smaller gain wins: at -18 dB with rms 0.1 and peak 0.9 the level asks for 1.26, but
        // the ceiling allows 0.99, so the clip ends up quieter than its target.
        const float gain = std::min(DbToGain(recipe.levelDb) / rms, kPeakCeiling / peak);
        for (float& v : out) v *= gain;
    }

    if (!recipe.loop) {
        // Short raised-cosine edges: whatever the layers left, the clip starts and ends at zero.
        const std::size_t fadeIn = std::min<std::size_t>(frames / 4, kSampleRate / 500);
        // At most a quarter of the clip, so in a very short one the two fades cannot overlap.
        const std::size_t fadeOut = std::min<std::size_t>(frames / 4, kSampleRate / 100);
        for (std::size_t i = 0; i < frames; ++i) {
            float g = 1;
            if (i < fadeIn) g = 0.5f - 0.5f * std::cos(0.5f * kTwoPi * static_cast<float>(i) / static_cast<float>(fadeIn));
            // Samples still to come: 0 at the last one, which makes its gain exactly 0.
            const std::size_t left = frames - 1 - i;
            if (left < fadeOut) g *= 0.5f - 0.5f * std::cos(0.5f * kTwoPi * static_cast<float>(left) / static_cast<float>(fadeOut));
            for (int c = 0; c < channels; ++c) out[i * channels + c] *= g;
        }
    }
    return out;
}

}  // namespace synth
