/*
 * Turns a Song into a flat list of Layers, one for each note, by copying the instrument's template
 * and setting its pitch, time, pan and gain. Write goes through the sections in order, lays their
 * chords out in seconds and lets each wanted role add its notes. The pad comes before the
 * arpeggio, which plays the voicing the pad has just chosen; that voicing and the note counter
 * carry on from section to section. All chance comes from generators seeded by the song, so the
 * same song gives the same notes.
 */
#include "Compose.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "Dsp.h"

namespace synth {

namespace {

// MIDI note of a 1-based scale degree, walking up or down through octaves.
int DegreeToNote(const Song& song, int degree) {
    const int size = static_cast<int>(song.scale.size());
    const int index = degree - 1;
    // Integer division rounds toward zero, so degrees below 1 are rounded down by hand. In a
    // seven-note scale degree 8 has index 7, octave 1 and the first scale note; degree 0 has index
    // -1, octave -1 and the seventh note, an octave below.
    const int octave = index >= 0 ? index / size : -((-index + size - 1) / size);
    return song.keyRoot + 12 * octave + song.scale[static_cast<std::size_t>(index - octave * size)];
}

// The note moved by octaves into [low, low + 12).
int Fold(int note, int low) {
    while (note < low) note += 12;
    while (note >= low + 12) note -= 12;
    return note;
}

// Compares degrees within an octave of seven, so it fits seven-note scales. Over chord 5, degree 7
// is step 2, its third, while degree 1 gives -4, wrapped to 3, and is no chord tone. The seventh
// does not count, even where the pad plays it.
bool IsChordTone(int degree, int chord) {
    const int step = ((degree - chord) % 7 + 7) % 7;
    return step == 0 || step == 2 || step == 4;
}

// The chord tone nearest `degree`, ties going the way the tune is heading.
int NearestChordTone(int degree, int chord, int heading) {
    // Degree 9 over chord 1 lies between 8 and 10, both chord tones one step away: a rising tune
    // gets 10, a falling one 8.
    for (int d = 0; d < 4; ++d) {
        const int first = heading >= 0 ? degree + d : degree - d;
        const int second = heading >= 0 ? degree - d : degree + d;
        if (IsChordTone(first, chord)) return first;
        if (IsChordTone(second, chord)) return second;
    }
    return degree;
}

// Uses the top 24 bits, which a float holds exactly, so the result is at least 0 and always below
// 1; a chance of 1 therefore always succeeds. The standard's distributions may differ between
// libraries, this does not.
float Chance(std::mt19937& random) { return static_cast<float>(random() >> 8) / 16777216.0f; }

// One chord and the stretch of time it holds.
struct Span {
    // The scale degree of the chord's root, counted from 1.
    int chord = 1;
    float start = 0;   // seconds into the song
    float length = 0;  // seconds
};

// A note of the tune: an eighth-note slot within its section and a scale degree.
struct TuneNote {
    int slot = 0;
    int degree = 8;
};

// Writes one song and is then used up, since Write moves the notes out. It keeps a reference to
// the song, which must outlive it.
class Composer {
public:
    explicit Composer(const Song& song)
        : song_(song), beat_(60.0f / song.tempo), bar_(beat_ * static_cast<float>(song.beatsPerBar)),
          slotsPerBar_(song.beatsPerBar * 2) {}

    std::vector<Layer> Write() {
        float sectionStart = 0;
        for (std::size_t index = 0; index < song_.form.size(); ++index) {
            const Section& section = song_.form[index];
            sectionGainDb_ = section.gainDb;
            const auto spans = Spans(section, sectionStart);
            for (const Span& span : spans) {
                // Has to come before Arp, which reads the voicing this leaves behind.
                if (Plays(section, "pad")) Pad(span, section.sevenths);
                if (Plays(section, "arp")) Arp(span);
            }
            if (Plays(section, "bass")) Bass(section, spans);
            if (Plays(section, "lead")) Lead(section, index, spans, sectionStart);
            for (std::size_t b = 0; b < section.bars.size(); ++b) Percussion(section, sectionStart + bar_ * static_cast<float>(b));
            sectionStart += bar_ * static_cast<float>(section.bars.size());
        }
        return std::move(notes_);
    }

private:
    // A role needs an instrument in the song, which also keeps the lookup in Add from throwing. A
    // section with an empty play list uses every instrument there is.
    [[nodiscard]] bool Plays(const Section& section, const char* role) const {
        if (!song_.instruments.contains(role)) return false;
        return section.play.empty() || std::find(section.play.begin(), section.play.end(), role) != section.play.end();
    }

    // The chords of a bar share it evenly: two chords in a bar of 2 seconds hold 1 second each. A
    // bar without chords adds no span but still takes its time.
    std::vector<Span> Spans(const Section& section, float sectionStart) const {
        std::vector<Span> spans;
        for (std::size_t b = 0; b < section.bars.size(); ++b) {
            const auto& chords = section.bars[b];
            const float share = bar_ / static_cast<float>(chords.size());
            for (std::size_t c = 0; c < chords.size(); ++c) {
                spans.push_back({chords[c], sectionStart + bar_ * static_cast<float>(b) + share * static_cast<float>(c), share});
            }
        }
        return spans;
    }

    // `length` in seconds; a negative one takes the template's, counted in beats.
    Layer& Add(const char* role, int note, float start, float length, float pan) {
        const Layer& instrument = song_.instruments.at(role);
        Layer l = instrument;
        const float hertz = MidiToHertz(static_cast<float>(note));
        // A template's pitch is a ratio to the note: [1, 1] holds it, [1.02, 1] sags into it.
        l.pitch.from = hertz * instrument.pitch.from / 440.0f;
        // A stored 440 stands for the note itself; 448.8 would be 2 percent above it.
        l.pitch.to = hertz * instrument.pitch.to / 440.0f;
        l.start = start;
        // The release is added to a given length, so the note holds for its full time before it
        // fades. Zero takes the template's length as well.
        l.length = length > 0 ? length + instrument.envelope.release : instrument.length * beat_;
        l.pan = instrument.pan + pan;
        l.gainDb += sectionGainDb_;
        // Counts up over the whole song, giving each note its own seed; adding or dropping a note
        // shifts the seeds of all that follow.
        l.seed = ++seed_;
        notes_.push_back(l);
        // Good only until the next Add, which may move the vector's contents, so callers adjust
        // the note at once.
        return notes_.back();
    }

    // Close voice leading: each chord takes the inversion nearest the one before it.
    void Pad(const Span& span, bool sevenths) {
        std::vector<int> tones;
        for (int step : {0, 2, 4}) tones.push_back(DegreeToNote(song_, span.chord + step));
        if (sevenths) tones.push_back(DegreeToNote(song_, span.chord + 6));
        const int low = song_.keyRoot - 7;
        std::vector<int> best;
        int bestCost = 1 << 30;
        // Tries each tone as the lowest and stacks the others above it. In a major scale with
        // keyRoot 60, chord 1 first settles on 60, 64, 67. For chord 5 the candidates are 55, 59,
        // 62 at cost 15, then 59, 62, 67 at cost 3, then 62, 67, 71 at cost 9, so the second wins
        // and the hand barely moves.
        for (std::size_t inversion = 0; inversion < tones.size(); ++inversion) {
            std::vector<int> voicing;
            int previous = low - 1;
            for (std::size_t i = 0; i < tones.size(); ++i) {
                int note = Fold(tones[(inversion + i) % tones.size()], low);
                while (note <= previous) note += 12;
                voicing.push_back(note);
                previous = note;
            }
            int cost = 0;
            if (voicing_.empty()) {
                cost = std::abs(voicing.front() - song_.keyRoot);
            } else {
                // When a chord with a seventh follows one without, its fourth note is measured
                // against the last note of the shorter voicing.
                for (std::size_t i = 0; i < voicing.size(); ++i) cost += std::abs(voicing[i] - voicing_[std::min(i, voicing_.size() - 1)]);
            }
            // On a tie the earlier inversion stays.
            if (cost < bestCost) bestCost = cost, best = voicing;
        }
        voicing_ = best;
        for (std::size_t i = 0; i < best.size(); ++i) {
            // Spreads the voices from left to right, lowest first: three tones sit at -0.35, 0 and
            // 0.35. There are at least three, so the divisor is not zero.
            const float pan = -0.35f + 0.7f * static_cast<float>(i) / static_cast<float>(best.size() - 1);
            Add("pad", best[i], span.start, span.length, pan);
        }
    }

    void Arp(const Span& span) {
        if (voicing_.empty()) return;
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        const int size = static_cast<int>(voicing_.size());
        // Rounded because the division may come out just under a whole number, which would lose
        // the last eighth.
        const int steps = static_cast<int>(std::lround(span.length / (beat_ * 0.5f)));
        for (int s = 0; s < steps; ++s) {
            const int p = pattern[s % 8];
            // Plays an octave above the pad. When the pattern asks for a fourth tone and the
            // voicing has three, p = 3 wraps to the lowest tone two octaves up.
            const int note = voicing_[static_cast<std::size_t>(p % size)] + 12 * (1 + p / size);
            Add("arp", note, span.start + beat_ * 0.5f * static_cast<float>(s), -1, s % 2 == 0 ? -0.4f : 0.4f);
        }
    }

    void Bass(const Section& section, const std::vector<Span>& spans) {
        // Bass notes are folded into the octave that starts 26 semitones below the key: 34 to 45
        // for a keyRoot of 60.
        const int low = song_.keyRoot - 26;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const Span& span = spans[i];
            const int root = Fold(DegreeToNote(song_, span.chord), low);
            const int beats = std::max(1, static_cast<int>(std::lround(span.length / beat_)));
            switch (section.bass) {
            case BassStyle::Halves: {
                // Four beats split into two and two, three into one for the root and two for the
                // fifth. A single beat is all root, and no fifth follows.
                const int half = beats >= 2 ? beats / 2 : beats;
                Add("bass", root, span.start, beat_ * static_cast<float>(half), 0);
                if (half < beats) {
                    const int fifth = Fold(DegreeToNote(song_, span.chord + 4), low);
                    Add("bass", fifth, span.start + beat_ * static_cast<float>(half), beat_ * static_cast<float>(beats - half), 0);
                }
                break;
            }
            case BassStyle::Walk: {
                // Root, third, fifth, then a step into the next chord's root.
                const int next = spans[(i + 1) % spans.size()].chord;
                // The last degree leads into the next chord by step, from below if that chord is
                // higher, otherwise from above: 1 to 4 approaches by 3, 5 to 1 by 2. The last span
                // looks to the section's first chord.
                const int walk[4] = {span.chord, span.chord + 2, span.chord + 4, next + (next > span.chord ? -1 : 1)};
                for (int b = 0; b < beats; ++b) {
                    // The last beat is kept for the approach: four beats play root, third, fifth,
                    // approach; three leave out the fifth; two are root and approach; one is the
                    // root alone. Longer spans repeat the fifth.
                    const int degree = b == beats - 1 && beats > 1 ? walk[3] : walk[std::min(b, 2)];
                    Add("bass", Fold(DegreeToNote(song_, degree), low), span.start + beat_ * static_cast<float>(b), beat_ * 0.9f, 0);
                }
                break;
            }
            case BassStyle::Pulse:
                for (int e = 0; e < beats * 2; ++e) {
                    // Eighths between the beats are 5 dB softer, which brings out the beat.
                    Add("bass", root, span.start + beat_ * 0.5f * static_cast<float>(e), beat_ * 0.4f, 0).gainDb -= e % 2 ? 5.0f : 0.0f;
                }
                break;
            }
        }
    }

    void Percussion(const Section& section, float barStart) {
        for (int b = 0; b < song_.beatsPerBar; ++b) {
            const float at = barStart + beat_ * static_cast<float>(b);
            if (Plays(section, "tick")) Add("tick", b == 0 ? 84 : 79, at, -1, b % 2 ? 0.2f : -0.2f).gainDb -= b == 0 ? 0.0f : 4.0f;
            // The second kick needs an exact middle of the bar: with four beats it falls on the
            // third, with three there is only the first.
            const bool kickBeat = b == 0 || (song_.beatsPerBar % 2 == 0 && b == song_.beatsPerBar / 2);
            if (Plays(section, "kick") && kickBeat) Add("kick", 36, at, -1, 0).gainDb -= b == 0 ? 0.0f : 2.0f;
            if (Plays(section, "shaker")) {
                // The shaker is softer on the beat than between beats, so its accent falls on the
                // offbeat.
                Add("shaker", 96, at, -1, 0.25f).gainDb -= 6;
                Add("shaker", 96, at + beat_ * 0.5f, -1, 0.3f);
            }
        }
    }

    // The section's tune: a two-bar motif stated, restated over the next chords, varied, and
    // brought home; sections sharing a motif seed share the tune, `vary` ornaments it.
    void Lead(const Section& section, std::size_t index, const std::vector<Span>& spans, float sectionStart) {
        // Seeded without the section's index, so sections with the same motif draw the same tune.
        // Ornaments have a generator of their own, so they take no draws from it.
        std::mt19937 tune(song_.seed * 7919u + section.motif * 104729u);
        std::mt19937 vary(song_.seed * 31u + static_cast<unsigned>(index) * 613u + section.motif);
        const int bars = static_cast<int>(section.bars.size());
        const int phraseSlots = 2 * slotsPerBar_;

        // The motif: its rhythm (slots within two bars) and the steps between its notes.
        std::vector<int> rhythm, steps;
        for (int slot = 0; slot < phraseSlots; ++slot) {
            const bool downbeat = slot % slotsPerBar_ == 0;
            const bool onBeat = slot % 2 == 0;
            // Downbeats always get a note, so each bar of the motif has at least one. Each slot
            // draws once whatever the density, so a denser section with the same motif adds notes
            // but keeps the same steps.
            const float chance = downbeat ? 1.0f : section.melodyDensity * (onBeat ? 1.0f : 0.55f);
            if (Chance(tune) < chance) rhythm.push_back(slot);
        }
        // An answer for the motif's second bar, which the third phrase of a section plays instead.
        std::vector<int> answer(rhythm.begin(), std::find_if(rhythm.begin(), rhythm.end(), [&](int slot) { return slot >= slotsPerBar_; }));
        // The answer keeps the motif's first bar and draws the second anew, again with a sure note
        // on its downbeat.
        for (int slot = slotsPerBar_; slot < phraseSlots; ++slot) {
            const bool onBeat = slot % 2 == 0;
            if (slot == slotsPerBar_ || Chance(tune) < section.melodyDensity * (onBeat ? 0.8f : 0.7f)) answer.push_back(slot);
        }
        // One list of steps serves both rhythms by note number, so it must be as long as the
        // longer one. The first step goes unused, since the arch places a phrase's opening note.
        const std::size_t longest = std::max(rhythm.size(), answer.size());
        for (std::size_t i = 0; i < longest; ++i) {
            const int moves[8] = {-2, -1, -1, -1, 1, 1, 1, 2};  // mostly steps, now and then a skip
            steps.push_back(song_.invert ? -moves[tune() % 8] : moves[tune() % 8]);
        }
        const int arch[4] = {0, 2, 3, 1};  // where each phrase sits: rising, then settling

        std::vector<TuneNote> tuneNotes;
        const auto chordAt = [&](int slot) {
            const float at = sectionStart + beat_ * 0.5f * static_cast<float>(slot);
            int chord = spans.front().chord;
            for (const Span& s : spans) {
                // The small tolerance keeps rounding from putting a note at a chord's very start
                // under the chord before.
                if (s.start <= at + 1e-4f) chord = s.chord;
            }
            return chord;
        };
        // Rounds up: five bars make three phrases, the last of them one bar long.
        const int phrases = (bars + 1) / 2;
        int degree = 8 + 7 * section.leadOctave;
        for (int p = 0; p < phrases; ++p) {
            const int base = p * phraseSlots;
            const bool last = p == phrases - 1;
            const int phraseBars = std::min(2, bars - 2 * p);
            // Each phrase opens a step or two from where the last one ended, toward its place on the arch.
            const int lift = song_.invert ? 3 - arch[p % 4] : arch[p % 4];
            const int target = 8 + lift + 7 * section.leadOctave;
            int heading = target >= degree ? 1 : -1;
            // Moves at most two degrees toward the target and then to a chord tone, so phrases
            // join without a leap even when the target is far off.
            degree = NearestChordTone(degree + std::clamp(target - degree, -2, 2), chordAt(base), heading);
            const std::vector<int>& slots = p % 4 == 2 ? answer : rhythm;
            for (std::size_t n = 0; n < slots.size(); ++n) {
                const int slot = slots[n];
                if (slot >= phraseBars * slotsPerBar_) break;
                // The last phrase lands: one long note at its final bar.
                if (last && phraseBars == 2 && slot > slotsPerBar_) break;
                if (last && phraseBars == 1 && slot > slotsPerBar_ / 2) break;
                const bool strong = slot % 4 == 0;
                if (n > 0) {
                    heading = steps[n];
                    degree += steps[n];
                }
                // Only weak slots are ornamented, and with `vary` at 0 none are.
                if (!strong && Chance(vary) < section.vary) {
                    // The step has already been added to `degree`, so a rest silences one note
                    // without shifting the rest of the tune.
                    if (Chance(vary) < 0.4f) continue;  // a rest where the tune had a note
                    degree += Chance(vary) < 0.5f ? 1 : -1;
                }
                // Every fourth slot of the phrase is pulled onto the chord, which also reins in
                // any drift from steps and ornaments.
                if (strong) degree = NearestChordTone(degree, chordAt(base + slot), heading);
                // The closing note goes to the key's root over chord 1, otherwise to a near chord
                // tone, with ties going back against the motion. A last phrase of one bar has no
                // such note, as its only downbeat is its opening.
                if (last && slot == (phraseBars - 1) * slotsPerBar_ && slot > 0) {
                    const int chord = chordAt(base + slot);
                    degree = chord == 1 ? 8 + 7 * section.leadOctave : NearestChordTone(degree, chord, -heading);
                }
                // At the edge of its range the tune turns back rather than leaping an octave.
                const int low = 5 + 7 * section.leadOctave, high = 15 + 7 * section.leadOctave;
                // Reflects at the limits: with leadOctave 0 the range is 5 to 15, so 3 becomes 7
                // and 17 becomes 13. The inner min and max keep a large overshoot from leaving at
                // the other side.
                if (degree < low) degree = std::min(low + (low - degree), high);
                if (degree > high) degree = std::max(high - (degree - high), low);
                tuneNotes.push_back({base + slot, degree});
            }
        }

        const int sectionSlots = bars * slotsPerBar_;
        for (std::size_t i = 0; i < tuneNotes.size(); ++i) {
            // A note lasts until the next one, and the section's last note stops an eighth before
            // the end to leave a breath.
            const int end = i + 1 < tuneNotes.size() ? tuneNotes[i + 1].slot : sectionSlots - 1;
            // At most eight eighths. In four bars of four beats the closing note starts at slot 24
            // and ends at 31, so it is held for seven.
            const int held = std::clamp(end - tuneNotes[i].slot, 1, 8);
            const float length = beat_ * 0.5f * static_cast<float>(held) * 0.92f;
            Layer& note = Add("lead", DegreeToNote(song_, tuneNotes[i].degree), sectionStart + beat_ * 0.5f * static_cast<float>(tuneNotes[i].slot),
                              length, 0.1f);
            // Notes on a bar's first slot keep full gain; the others are 1.5 to 2.5 dB softer, by
            // chance, so they do not sound mechanical.
            note.gainDb += tuneNotes[i].slot % slotsPerBar_ == 0 ? 0.0f : -1.5f - Chance(vary);
        }
    }

    const Song& song_;
    // beat_ must be declared before bar_, because members are initialised in this order and bar_
    // is computed from beat_.
    const float beat_, bar_;
    const int slotsPerBar_;
    std::vector<Layer> notes_;
    // The last pad chord, lowest note first; empty until a pad has played, and then Arp stays
    // silent.
    std::vector<int> voicing_;
    // Set by Write at the start of each section and added to every note in Add.
    float sectionGainDb_ = 0;
    unsigned seed_ = 0;
};

}  // namespace

// The Composer lives only for this call, so the song need not outlast it.
std::vector<Layer> Compose(const Song& song) { return Composer(song).Write(); }

}  // namespace synth
