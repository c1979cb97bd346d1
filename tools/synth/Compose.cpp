#include "Compose.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Dsp.h"

namespace synth {

namespace {

// MIDI note of a 1-based scale degree, walking up or down through octaves.
int DegreeToNote(const Song& song, int degree) {
    const int size = static_cast<int>(song.scale.size());
    const int index = degree - 1;
    const int octave = index >= 0 ? index / size : -((-index + size - 1) / size);
    return song.keyRoot + 12 * octave + song.scale[static_cast<std::size_t>(index - octave * size)];
}

Layer Note(const Layer& instrument, int note, float start, float beat, float pan, unsigned seed) {
    Layer l = instrument;
    const float hertz = MidiToHertz(static_cast<float>(note));
    // A template's pitch is a ratio to the note: [1, 1] holds it, [1.02, 1] sags into it.
    l.pitch.from = hertz * instrument.pitch.from / 440.0f;
    l.pitch.to = hertz * instrument.pitch.to / 440.0f;
    l.start = start;
    l.length = instrument.length * beat;  // instrument lengths count beats
    l.pan = instrument.pan + pan;
    l.seed = seed;
    return l;
}

float Chance(std::mt19937& random) { return static_cast<float>(random() >> 8) / 16777216.0f; }

}  // namespace

std::vector<Layer> Compose(const Song& song) {
    std::mt19937 random(song.seed);
    const float beat = 60.0f / song.tempo;
    const float bar = beat * static_cast<float>(song.beatsPerBar);
    const auto has = [&](const char* role) { return song.instruments.contains(role); };
    std::vector<Layer> notes;
    unsigned seed = song.seed;

    int melodyDegree = 8;  // starts on the tonic an octave up
    for (int b = 0; b < song.bars; ++b) {
        const int chord = song.progression[static_cast<std::size_t>(b) % song.progression.size()];
        const float barStart = bar * static_cast<float>(b);
        const int triad[3] = {chord, chord + 2, chord + 4};

        if (has("pad")) {
            const float pans[3] = {-0.35f, 0.0f, 0.35f};
            for (int i = 0; i < 3; ++i) {
                notes.push_back(Note(song.instruments.at("pad"), DegreeToNote(song, triad[i]), barStart, beat, pans[i], ++seed));
            }
        }
        if (has("bass")) {
            for (int beatIndex = 0; beatIndex < song.beatsPerBar; beatIndex += 2) {
                const int degree = beatIndex == 0 ? chord : chord + 4;
                notes.push_back(Note(song.instruments.at("bass"), DegreeToNote(song, degree) - 12,
                                     barStart + beat * static_cast<float>(beatIndex), beat, 0, ++seed));
            }
        }
        if (has("arp")) {
            // Up and down the chord in eighths, an octave over the pad.
            const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
            const int steps = song.beatsPerBar * 2;
            for (int s = 0; s < steps; ++s) {
                const int p = pattern[s % 8];
                const int note = DegreeToNote(song, triad[p % 3]) + 12 * (1 + p / 3);
                notes.push_back(Note(song.instruments.at("arp"), note, barStart + beat * 0.5f * static_cast<float>(s), beat,
                                     s % 2 == 0 ? -0.4f : 0.4f, ++seed));
            }
        }
        if (has("tick")) {
            for (int beatIndex = 0; beatIndex < song.beatsPerBar; ++beatIndex) {
                Layer tick = Note(song.instruments.at("tick"), beatIndex == 0 ? 84 : 79,
                                  barStart + beat * static_cast<float>(beatIndex), beat, beatIndex % 2 ? 0.2f : -0.2f, ++seed);
                if (beatIndex != 0) tick.gainDb -= 4;
                notes.push_back(tick);
            }
        }
        if (has("lead")) {
            // A stepwise walk that lands on chord tones on strong beats and home at the end.
            const bool lastBar = b == song.bars - 1;
            for (int half = 0; half < song.beatsPerBar * 2; ++half) {
                const bool strong = half % 4 == 0;
                if (!strong && Chance(random) > song.melodyDensity) continue;
                if (lastBar && half >= song.beatsPerBar) break;  // a breath before the loop comes round
                if (strong) {
                    int best = triad[0] + 7;
                    for (int t : triad) {
                        for (int octave : {0, 7}) {
                            if (std::abs(t + octave - melodyDegree) < std::abs(best - melodyDegree)) best = t + octave;
                        }
                    }
                    melodyDegree = best;
                } else {
                    const int steps[5] = {-2, -1, 1, 1, 2};
                    melodyDegree += steps[random() % 5];
                }
                if (lastBar && half == 0) melodyDegree = 8;
                melodyDegree = std::clamp(melodyDegree, 5, 13);
                notes.push_back(Note(song.instruments.at("lead"), DegreeToNote(song, melodyDegree),
                                     barStart + beat * 0.5f * static_cast<float>(half), beat, 0.1f, ++seed));
            }
        }
    }
    return notes;
}

}  // namespace synth
