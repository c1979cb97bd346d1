#include "Render.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Compose.h"
#include "Dsp.h"

namespace synth {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kPeakCeiling = 0.891f;  // -1 dBFS
constexpr int kFilterUpdate = 16;       // samples between cutoff updates of a sliding filter

struct Canvas {
    std::vector<float> left, right;
    std::size_t loopFrames = 0;  // 0 for one-shots; else noise repeats with this period
    bool stereo = false;
};

float Uniform(std::mt19937& random, float from, float to) {
    return from + (to - from) * static_cast<float>(random() >> 8) / 16777216.0f;
}

// 0..1 over the layer; silent exactly at both ends.
float EnvelopeAt(const Envelope& e, float t, float length) {
    const float release = std::min(e.release, length);
    const float noteOff = length - release;
    const auto held = [&](float at) {
        if (at < e.attack) {
            const float s = std::sin(0.5f * kTwoPi * 0.5f * at / e.attack);
            return s * s;
        }
        const float sinceDecay = at - e.attack;
        return e.sustain + (1 - e.sustain) * std::exp(-5.0f * sinceDecay / std::max(e.decay, 1e-4f));
    };
    if (t < noteOff) return held(t);
    const float c = std::cos(0.25f * kTwoPi * (t - noteOff) / std::max(release, 1e-4f));
    return held(noteOff) * c * c;
}

// Whole cycles per loop, so a wobble or a held tone joins itself at the wrap.
float FitToLoop(float hertz, float loopSeconds) {
    if (loopSeconds <= 0 || hertz <= 0) return hertz;
    return std::max(1.0f, std::round(hertz * loopSeconds)) / loopSeconds;
}

float Oscillator(Wave wave, float phase, float step) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Square: {
        float v = phase < 0.5f ? 1.0f : -1.0f;
        v += PolyBlep(phase, step);
        v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
        return v;
    }
    default: return 0;
    }
}

// Adds one layer starting at frame `offset`; `continuous` layers fill the canvas unenveloped.
void AddLayer(Canvas& canvas, const Layer& layer, std::size_t offset, bool continuous) {
    const float loopSeconds = static_cast<float>(canvas.loopFrames) / kRate;
    const float fitSeconds = continuous ? loopSeconds : 0.0f;
    const std::size_t frames = continuous ? canvas.left.size() : static_cast<std::size_t>(layer.length * kRate);
    const float vibratoRate = FitToLoop(layer.vibrato.rate, loopSeconds);
    const float tremoloRate = FitToLoop(layer.tremolo.rate, loopSeconds);
    const float sweepRate = FitToLoop(layer.sweep.rate, loopSeconds);
    const float gain = DbToGain(layer.gainDb) / std::sqrt(static_cast<float>(layer.unison));
    const float panAngle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1) * 0.125f * kTwoPi;
    const float toLeft = canvas.stereo ? std::cos(panAngle) : 1.0f, toRight = std::sin(panAngle);
    const bool noise = layer.wave == Wave::Noise || layer.wave == Wave::PinkNoise;

    std::vector<float> phases(static_cast<std::size_t>(layer.unison)), modPhases(phases.size());
    for (std::size_t u = 0; u < phases.size(); ++u) phases[u] = static_cast<float>(u) / static_cast<float>(phases.size());
    PinkFilter pink;
    Biquad filter;
    const bool filtered = layer.filter.type != FilterType::None;
    const auto kind = layer.filter.type == FilterType::LowPass    ? BiquadKind::LowPass
                      : layer.filter.type == FilterType::HighPass ? BiquadKind::HighPass
                                                                  : BiquadKind::BandPass;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = offset + i;
        if (at >= canvas.left.size()) break;
        const float t = static_cast<float>(i) / kRate;
        const float u = continuous ? 0.0f : t / layer.length;
        const float envelope = continuous ? 1.0f : EnvelopeAt(layer.envelope, t, layer.length);
        const float wobble = 1 + layer.vibrato.depth * std::sin(kTwoPi * vibratoRate * t);
        const float tremolo = 1 - layer.tremolo.depth * 0.5f * (1 - std::cos(kTwoPi * tremoloRate * t));

        float value = 0;
        if (noise) {
            const std::size_t index = canvas.loopFrames ? at % canvas.loopFrames : at;
            const float white = HashNoise(index, layer.seed);
            value = layer.wave == Wave::PinkNoise ? pink.Next(white) : white;
        } else {
            for (std::size_t v = 0; v < phases.size(); ++v) {
                const float spread = phases.size() > 1 ? static_cast<float>(v) / static_cast<float>(phases.size() - 1) - 0.5f : 0;
                const float base = continuous ? FitToLoop(layer.pitch.from * std::pow(2.0f, spread * layer.detuneCents / 1200), fitSeconds)
                                              : layer.pitch.At(u) * std::pow(2.0f, spread * layer.detuneCents / 1200);
                const float hertz = base * wobble;
                const float step = hertz / kRate;
                float phase = phases[v];
                if (layer.fm.ratio > 0) {
                    modPhases[v] = std::fmod(modPhases[v] + step * layer.fm.ratio, 1.0f);
                    phase = std::fmod(phase + 1 + layer.fm.index * envelope * std::sin(kTwoPi * modPhases[v]) / kTwoPi, 1.0f);
                }
                value += Oscillator(layer.wave, phase, step);
                phases[v] = std::fmod(phases[v] + step, 1.0f);
            }
        }
        if (filtered) {
            if (i % kFilterUpdate == 0) {
                const float sweep = std::pow(2.0f, layer.sweep.depth * std::sin(kTwoPi * sweepRate * t));
                filter.Set(kind, layer.filter.cutoff.At(u) * sweep, layer.filter.q, kRate);
            }
            value = filter.Next(value);
        }
        const float out = value * gain * envelope * tremolo;
        canvas.left[at] += out * toLeft;
        if (canvas.stereo) canvas.right[at] += out * toRight;
    }
}

std::vector<Layer> Expand(const Scatter& s, float seconds) {
    std::mt19937 random(s.seed);
    std::vector<Layer> layers;
    for (int n = 0; n < s.count; ++n) {
        Layer l = s.layer;
        l.start = s.interval > 0 ? s.layer.start + s.interval * static_cast<float>(n) : Uniform(random, 0, seconds);
        const float pitch = Uniform(random, s.pitchFrom, s.pitchTo);
        l.pitch.from *= pitch;
        l.pitch.to *= pitch;
        l.filter.cutoff.from *= pitch;
        l.filter.cutoff.to *= pitch;
        l.gainDb += Uniform(random, s.gainFrom, s.gainTo);
        l.pan = s.layer.pan + Uniform(random, s.panFrom, s.panTo);
        l.seed = s.layer.seed + static_cast<unsigned>(n) * 7919u;
        layers.push_back(l);
    }
    return layers;
}

void ApplyEcho(std::vector<float>& channel, const Echo& echo, float delayScale) {
    const auto delay = static_cast<std::size_t>(echo.delay * delayScale * kRate);
    if (delay == 0 || delay >= channel.size()) return;
    std::vector<float> wet(channel.size(), 0.0f);
    for (std::size_t i = delay; i < channel.size(); ++i) wet[i] = (channel[i - delay] + wet[i - delay]) * echo.feedback;
    for (std::size_t i = 0; i < channel.size(); ++i) channel[i] += wet[i] * echo.mix / std::max(echo.feedback, 0.05f);
}

void BlockDc(std::vector<float>& channel) {
    float x1 = 0, y1 = 0;
    for (float& x : channel) {
        const float y = x - x1 + 0.9987f * y1;  // about 10 Hz
        x1 = x;
        y1 = y;
        x = y;
    }
}

}  // namespace

std::vector<float> Render(const ClipRecipe& recipe) {
    const auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * kRate));
    // A loop is drawn twice over and its second pass kept: tails of the first pass spill over
    // the wrap exactly as they would while looping, and filters have settled.
    Canvas canvas;
    canvas.stereo = recipe.stereo;
    canvas.loopFrames = recipe.loop ? frames : 0;
    const std::size_t length = recipe.loop ? 2 * frames : frames;
    canvas.left.assign(length, 0.0f);
    if (canvas.stereo) canvas.right.assign(length, 0.0f);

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
        const auto start = static_cast<std::size_t>(std::max(layer.start, 0.0f) * kRate);
        if (recipe.loop && layer.length >= recipe.seconds) {
            AddLayer(canvas, layer, 0, true);
            continue;
        }
        const std::size_t offset = recipe.loop ? start % frames : start;
        AddLayer(canvas, layer, offset, false);
        if (recipe.loop) AddLayer(canvas, layer, offset + frames, false);
    }

    if (recipe.echo.delay > 0) {
        ApplyEcho(canvas.left, recipe.echo, 1.0f);
        if (canvas.stereo) ApplyEcho(canvas.right, recipe.echo, 1.5f);  // a wider echo on the right
    }
    BlockDc(canvas.left);
    if (canvas.stereo) BlockDc(canvas.right);

    const std::size_t from = recipe.loop ? frames : 0;
    const int channels = canvas.stereo ? 2 : 1;
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        out[i * channels] = canvas.left[from + i];
        if (canvas.stereo) out[i * channels + 1] = canvas.right[from + i];
    }

    double energy = 0;
    float peak = 0;
    for (float v : out) {
        energy += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    const float rms = static_cast<float>(std::sqrt(energy / static_cast<double>(std::max<std::size_t>(out.size(), 1))));
    if (rms > 0) {
        const float gain = std::min(DbToGain(recipe.levelDb) / rms, kPeakCeiling / peak);
        for (float& v : out) v *= gain;
    }

    if (!recipe.loop) {
        // Short raised-cosine edges: whatever the layers left, the clip starts and ends at zero.
        const std::size_t fadeIn = std::min<std::size_t>(frames / 4, kSampleRate / 500);
        const std::size_t fadeOut = std::min<std::size_t>(frames / 4, kSampleRate / 100);
        for (std::size_t i = 0; i < frames; ++i) {
            float g = 1;
            if (i < fadeIn) g = 0.5f - 0.5f * std::cos(0.5f * kTwoPi * static_cast<float>(i) / static_cast<float>(fadeIn));
            const std::size_t left = frames - 1 - i;
            if (left < fadeOut) g *= 0.5f - 0.5f * std::cos(0.5f * kTwoPi * static_cast<float>(left) / static_cast<float>(fadeOut));
            for (int c = 0; c < channels; ++c) out[i * channels + c] *= g;
        }
    }
    return out;
}

}  // namespace synth
