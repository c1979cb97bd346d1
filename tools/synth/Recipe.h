#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, PinkNoise };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class Curve { Linear, Exponential };

// A value that moves from `from` to `to` over a layer's life.
struct Slide {
    float from = 0;
    float to = 0;
    Curve curve = Curve::Exponential;
    [[nodiscard]] float At(float t) const;  // t in 0..1
};

// A slow periodic wobble; in loops its rate is nudged so whole cycles fit the loop.
struct Wobble {
    float rate = 0;   // Hz
    float depth = 0;  // vibrato: fraction of the pitch; tremolo: 0..1 of the gain; sweep: octaves
};

struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1;
    float release = 0.05f;  // ends the layer: the level falls to silence exactly at its end
};

struct Filter {
    FilterType type = FilterType::None;
    Slide cutoff{1000, 1000, Curve::Exponential};
    float q = 0.707f;
};

// Frequency modulation: a sine modulator at `ratio` × pitch, its depth following the envelope.
struct Fm {
    float ratio = 0;
    float index = 0;
};

// One sounding element of a clip.
struct Layer {
    Wave wave = Wave::Sine;
    Slide pitch{440, 440, Curve::Exponential};
    float start = 0;
    float length = 0.1f;
    Envelope envelope;
    Filter filter;
    Fm fm;
    Wobble vibrato, tremolo, sweep;
    float gainDb = 0;
    float sendDb = -200;  // level sent to the clip's reverb
    float pan = 0;  // -1 left .. 1 right
    int unison = 1;  // detuned copies, for body
    float detuneCents = 0;
    unsigned seed = 1;
};

// Copies of a layer strewn over the clip: drips, rain, ticks, crunches.
struct Scatter {
    Layer layer;
    int count = 0;
    float interval = 0;  // > 0: evenly spaced from the layer's start instead of at random times
    float pitchFrom = 1, pitchTo = 1;  // multipliers of the layer's pitch
    float gainFrom = 0, gainTo = 0;    // dB added
    float panFrom = 0, panTo = 0;
    unsigned seed = 1;
};

struct Echo {
    float delay = 0;  // seconds; 0 for none
    float feedback = 0.3f;
    float mix = 0.3f;
};

enum class BassStyle { Halves, Walk, Pulse };

// A stretch of a song: its chords bar by bar and how the band plays them.
struct Section {
    std::string name;
    std::vector<std::vector<int>> bars;  // scale degrees (1-based): one chord a bar, or several sharing it
    std::vector<std::string> play;       // roles that sound here; empty: every instrument
    float melodyDensity = 0.5f;          // 0..1: how busy the tune is between its strong beats
    unsigned motif = 1;                  // the tune's seed: sections sharing it share a tune
    float vary = 0;                      // 0..1: how far this statement strays from that tune
    int leadOctave = 0;
    bool sevenths = false;               // the pad adds each chord's seventh
    float gainDb = 0;                    // the whole band louder or softer here: the piece's dynamics
    BassStyle bass = BassStyle::Halves;
};

// Music written by the composer: a bass under voiced chords, an arpeggio, a tune built from a
// motif that follows the chords, and light percussion, section after section.
struct Song {
    float tempo = 90;
    int beatsPerBar = 4;
    int keyRoot = 60;  // MIDI note of the tonic
    std::vector<int> scale;  // semitone steps from the tonic, e.g. major 0 2 4 5 7 9 11
    std::vector<Section> form;  // the sections in playing order
    std::map<std::string, Layer> instruments;  // templates by role: pad, bass, arp, lead, tick, kick, shaker
    unsigned seed = 1;
    bool invert = false;  // every tune turned upside down: its steps mirrored, its arches hanging
    [[nodiscard]] int Bars() const;
};

// A Schroeder-style room the layers send to; its return is mixed under the dry sound.
struct Reverb {
    float room = 0;   // 0..1: how long the tail rings; 0 for none
    float damp = 0.4f;  // 0..1: how fast its highs die
    float gainDb = 0;   // the return's level
};

enum class FileFormat { Wav, Ogg };

struct ClipRecipe {
    std::string name;
    float seconds = 0.5f;
    bool loop = false;
    bool stereo = false;
    float levelDb = -18;  // target RMS
    std::vector<Layer> layers;
    std::vector<Scatter> scatters;
    std::optional<Song> song;
    Echo echo;
    Reverb reverb;
    FileFormat format = FileFormat::Wav;
};

// Every clip of one recipe file, in name order. Throws std::runtime_error naming the problem.
std::vector<ClipRecipe> ReadRecipeFile(const std::filesystem::path& file);
std::vector<ClipRecipe> ParseRecipes(const nlohmann::json& document);

}  // namespace synth
