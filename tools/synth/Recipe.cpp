/*
 * Turns a JSON document into checked ClipRecipe values. ReadRecipeFile parses the file,
 * ParseRecipes walks its clips, and ReadClip builds each one from layers, scatters and an optional
 * song. The document's presets and its full set of clips are passed down the calls, because a
 * layer may build on a preset and a clip may borrow from another clip. Missing optional keys take
 * defaults, while bad values throw, and each outer level puts its own name in front of the
 * message.
 */
#include "Recipe.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace synth {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Only an absent key gives the fallback: a key that is present but null or a string is an error.
float Number(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(key, "expected a number");
    return it->get<float>();
}

// A number, or [from, to] for a value that slides.
Slide ReadSlide(const json& j, const char* key, Slide fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Starting from the fallback keeps its curve, since the JSON value holds only the two ends. A
    // single number sets both ends alike, which means no movement.
    Slide s = fallback;
    if (it->is_number()) {
        s.from = s.to = it->get<float>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        s.from = (*it)[0].get<float>();
        s.to = (*it)[1].get<float>();
    } else {
        Fail(key, "expected a number or [from, to]");
    }
    return s;
}

// Borrows the pair syntax of a slide for [rate, depth]: [5, 0.01] is 5 Hz at one hundredth of the
// pitch for a vibrato. A missing key gives a depth of 0, which the renderer takes as off.
Wobble ReadWobble(const json& j, const char* key) {
    const Slide pair = ReadSlide(j, key, {});
    return {pair.from, pair.to};
}

Wave ReadWave(const std::string& name) {
    static const std::map<std::string, Wave> kWaves{{"sine", Wave::Sine},   {"triangle", Wave::Triangle},
                                                    {"square", Wave::Square}, {"saw", Wave::Saw},
                                                    {"noise", Wave::Noise}, {"pink", Wave::PinkNoise}};
    const auto it = kWaves.find(name);
    if (it == kWaves.end()) Fail("wave", "unknown wave \"" + name + "\"");
    return it->second;
}

FilterType ReadFilterType(const std::string& name) {
    static const std::map<std::string, FilterType> kTypes{{"none", FilterType::None},
                                                          {"lowpass", FilterType::LowPass},
                                                          {"highpass", FilterType::HighPass},
                                                          {"bandpass", FilterType::BandPass}};
    const auto it = kTypes.find(name);
    if (it == kTypes.end()) Fail("filter", "unknown filter \"" + name + "\"");
    return it->second;
}

// A layer may start from a named preset of the file and override any of its keys.
json Resolve(const json& layer, const json& presets) {
    if (!layer.is_object()) Fail("layer", "expected an object");
    const auto it = layer.find("preset");
    if (it == layer.end()) return layer;
    const std::string name = it->get<std::string>();
    // The check has to come first: indexing a const json object with a key it lacks is undefined
    // behaviour.
    if (!presets.contains(name)) Fail("preset", "unknown preset \"" + name + "\"");
    // A preset may itself name a preset, so the base is resolved first and the keys nearest the
    // layer win. If the preset has wave "saw" and gain -6 and the layer has gain -3, the result is
    // a saw at -3.
    json merged = Resolve(presets[name], presets);
    for (const auto& [key, value] : layer.items()) {
        // Values are replaced whole: a layer's "pitch" pair takes the place of the preset's pair
        // and is not mixed with it.
        if (key != "preset") merged[key] = value;
    }
    return merged;
}

Layer ReadLayer(const json& raw, const json& presets) {
    const json j = Resolve(raw, presets);
    Layer l;
    l.wave = ReadWave(j.value("wave", std::string("sine")));
    // One key bends both the pitch and the cutoff. Any word other than "linear" means exponential.
    const Curve curve = j.value("curve", std::string("exp")) == "linear" ? Curve::Linear : Curve::Exponential;
    l.pitch = ReadSlide(j, "pitch", l.pitch);
    // Has to follow ReadSlide, which returns the default's curve.
    l.pitch.curve = curve;
    l.start = Number(j, "start", l.start);
    l.length = Number(j, "length", l.length);
    l.envelope.attack = Number(j, "attack", l.envelope.attack);
    l.envelope.decay = Number(j, "decay", l.envelope.decay);
    l.envelope.sustain = Number(j, "sustain", l.envelope.sustain);
    l.envelope.release = Number(j, "release", l.envelope.release);
    l.filter.type = ReadFilterType(j.value("filter", std::string("none")));
    l.filter.cutoff = ReadSlide(j, "cutoff", l.filter.cutoff);
    l.filter.cutoff.curve = curve;
    l.filter.q = Number(j, "q", l.filter.q);
    // Written as [ratio, index]. The default ratio of 0 leaves modulation off.
    const Slide fm = ReadSlide(j, "fm", {});
    l.fm = {fm.from, fm.to};
    l.vibrato = ReadWobble(j, "vibrato");
    l.tremolo = ReadWobble(j, "tremolo");
    l.sweep = ReadWobble(j, "sweep");
    l.gainDb = Number(j, "gain", l.gainDb);
    l.sendDb = Number(j, "send", l.sendDb);
    l.pan = Number(j, "pan", l.pan);
    l.unison = static_cast<int>(Number(j, "unison", 1));
    l.detuneCents = Number(j, "detune", 0);
    l.seed = static_cast<unsigned>(Number(j, "seed", 1));
    // The renderer divides by the length to place a sample within the layer, and by the root of
    // unison to set its gain, so neither may be 0.
    if (l.length <= 0) Fail("length", "must be above 0");
    if (l.unison < 1 || l.unison > 8) Fail("unison", "must be 1 to 8");
    return l;
}

Scatter ReadScatter(const json& j, const json& presets) {
    Scatter s;
    s.layer = ReadLayer(j.at("layer"), presets);
    s.count = static_cast<int>(Number(j, "count", 0));
    s.interval = Number(j, "interval", 0);
    // Here "pitch" is a multiplier, not hertz as in a layer, and "gain" is in dB added to the
    // layer's own; the defaults of 1 and 0 change nothing. Only the two ends are kept, as the
    // renderer picks values between them at random.
    const Slide pitch = ReadSlide(j, "pitch", {1, 1});
    const Slide gain = ReadSlide(j, "gain", {0, 0});
    const Slide pan = ReadSlide(j, "pan", {0, 0});
    s.pitchFrom = pitch.from;
    s.pitchTo = pitch.to;
    s.gainFrom = gain.from;
    s.gainTo = gain.to;
    s.panFrom = pan.from;
    s.panTo = pan.to;
    s.seed = static_cast<unsigned>(Number(j, "seed", 1));
    return s;
}

// Gives a MIDI note number. A number in the JSON is taken as one already, so 60 and "C4" are the
// same key.
int ReadKey(const json& j) {
    if (j.is_number()) return j.get<int>();
    // "F4", "C#3", "Bb4": a note name and its octave.
    const std::string name = j.get<std::string>();
    static const std::map<char, int> kNotes{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !kNotes.contains(name[0])) Fail("key", "expected a note like \"F4\"");
    int semitone = kNotes.at(name[0]);
    std::size_t i = 1;
    // An accidental moves the note by a semitone and moves i on to where the octave starts.
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    // MIDI puts C of octave -1 at 0, hence the + 1: "Bb4" is 12 * 5 + 10 = 70 and "C#3" is 12 * 4
    // + 1 = 49. With no octave, as in "F#", std::stoi throws, and ParseRecipes adds the clip's
    // name to that error.
    return 12 * (std::stoi(name.substr(i)) + 1) + semitone;
}

std::vector<int> ReadScale(const json& j) {
    // A custom scale is taken as written; ReadSong checks that it has seven notes.
    if (j.is_array()) return j.get<std::vector<int>>();
    static const std::map<std::string, std::vector<int>> kScales{
        {"major", {0, 2, 4, 5, 7, 9, 11}},  {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}}, {"harmonic minor", {0, 2, 3, 5, 7, 8, 11}}};
    const std::string name = j.get<std::string>();
    const auto it = kScales.find(name);
    if (it == kScales.end()) Fail("scale", "unknown scale \"" + name + "\"");
    return it->second;
}

// A bar's chords: a degree, or [degree, degree, ...] sharing the bar evenly.
std::vector<int> ReadBar(const json& j) {
    if (j.is_number()) return {j.get<int>()};
    if (j.is_array() && !j.empty()) return j.get<std::vector<int>>();
    Fail("chords", "expected a degree or a list of degrees for each bar");
}

BassStyle ReadBassStyle(const std::string& name) {
    static const std::map<std::string, BassStyle> kStyles{
        {"halves", BassStyle::Halves}, {"walk", BassStyle::Walk}, {"pulse", BassStyle::Pulse}};
    const auto it = kStyles.find(name);
    if (it == kStyles.end()) Fail("bass", "unknown bass style \"" + name + "\"");
    return it->second;
}

// Needs the song's instruments already read, because each role under "play" is checked against
// them.
Section ReadSection(const std::string& name, const json& j, const std::map<std::string, Layer>& instruments) {
    Section s;
    s.name = name;
    const auto chords = j.find("chords");
    // Demanding at least one bar for each section also keeps the song's length above 0.
    if (chords == j.end() || !chords->is_array() || chords->empty()) Fail(name, "needs a list of chords");
    for (const auto& bar : *chords) s.bars.push_back(ReadBar(bar));
    s.play = j.value("play", std::vector<std::string>{});
    for (const auto& role : s.play) {
        if (!instruments.contains(role)) Fail(name, "plays \"" + role + "\", which the song has no instrument for");
    }
    s.melodyDensity = Number(j, "melody", s.melodyDensity);
    s.motif = static_cast<unsigned>(Number(j, "motif", 1));
    s.vary = Number(j, "vary", s.vary);
    s.leadOctave = static_cast<int>(Number(j, "leadOctave", 0));
    s.sevenths = j.value("sevenths", false);
    s.gainDb = Number(j, "gain", 0);
    s.bass = ReadBassStyle(j.value("bass", std::string("halves")));
    return s;
}

// The order matters: instruments come first, sections are checked against them, and the form then
// picks from the sections. Keys read with at() are required, and a missing one throws.
Song ReadSong(const json& j, const json& presets) {
    static const std::set<std::string> kRoles{"pad", "bass", "arp", "lead", "tick", "kick", "shaker"};
    Song s;
    s.tempo = Number(j, "tempo", s.tempo);
    s.beatsPerBar = static_cast<int>(Number(j, "beatsPerBar", static_cast<float>(s.beatsPerBar)));
    s.keyRoot = ReadKey(j.at("key"));
    s.scale = ReadScale(j.at("scale"));
    s.seed = static_cast<unsigned>(Number(j, "seed", 1));
    s.invert = j.value("invert", false);
    for (const auto& [role, layer] : j.at("instruments").items()) {
        if (!kRoles.contains(role)) Fail("instruments", "unknown role \"" + role + "\"");
        s.instruments[role] = ReadLayer(layer, presets);
    }
    std::map<std::string, Section> sections;
    for (const auto& [name, section] : j.at("sections").items()) sections[name] = ReadSection(name, section, s.instruments);
    for (const auto& name : j.at("form")) {
        const auto it = sections.find(name.get<std::string>());
        if (it == sections.end()) Fail("form", "no section \"" + name.get<std::string>() + "\"");
        // The form holds copies, so a section named twice is played twice and its bars count twice
        // in Bars().
        s.form.push_back(it->second);
    }
    // The lower bound also guards the division by tempo when ReadClip works out the clip's length.
    if (s.tempo < 40 || s.tempo > 200) Fail("tempo", "must be 40 to 200");
    if (s.beatsPerBar < 2 || s.beatsPerBar > 8) Fail("beatsPerBar", "must be 2 to 8");
    if (s.form.empty() || s.scale.size() != 7) Fail("song", "needs a form of sections and a 7-note scale");
    return s;
}

// "borrow": the layers and scatters of other clips of the file, sounding along with this one's.
void Borrow(ClipRecipe& c, const json& j, const json& clips, const json& presets, int depth) {
    if (!j.contains("borrow")) return;
    // The clip being read is at depth 0, so a chain of up to five borrowings passes. Clips that
    // borrow each other in a circle end here instead of recursing forever.
    if (depth > 4) Fail("borrow", "too deep");
    for (const auto& other : j["borrow"]) {
        const std::string name = other.get<std::string>();
        if (!clips.contains(name)) Fail("borrow", "no clip \"" + name + "\" in this file");
        const json& source = clips[name];
        // Borrowing is followed down the chain, but only layers and scatters come along; the other
        // clip's song, echo, reverb and level stay behind.
        Borrow(c, source, clips, presets, depth + 1);
        for (const auto& l : source.value("layers", json::array())) c.layers.push_back(ReadLayer(l, presets));
        for (const auto& s : source.value("scatter", json::array())) c.scatters.push_back(ReadScatter(s, presets));
    }
}

constexpr float kLongestClip = 180;

ClipRecipe ReadClip(const std::string& name, const json& j, const json& clips, const json& presets, FileFormat format) {
    ClipRecipe c;
    Borrow(c, j, clips, presets, 0);
    c.name = name;
    c.seconds = Number(j, "seconds", c.seconds);
    c.loop = j.value("loop", false);
    c.stereo = j.value("stereo", false);
    c.levelDb = Number(j, "level", c.levelDb);
    if (j.contains("layers")) {
        for (const auto& l : j["layers"]) c.layers.push_back(ReadLayer(l, presets));
    }
    if (j.contains("scatter")) {
        for (const auto& s : j["scatter"]) c.scatters.push_back(ReadScatter(s, presets));
    }
    if (j.contains("song")) {
        c.song = ReadSong(j["song"], presets);
        c.loop = true;
        // A song sets its own length and always loops, overriding "seconds" and "loop": 8 bars of
        // 4 beats at tempo 90 last 32 * 60 / 90 = 21.3 seconds.
        c.seconds = static_cast<float>(c.song->Bars() * c.song->beatsPerBar) * 60.0f / c.song->tempo;
    }
    if (j.contains("echo")) {
        const json& e = j["echo"];
        c.echo = {Number(e, "delay", 0), Number(e, "feedback", 0.3f), Number(e, "mix", 0.3f)};
    }
    if (j.contains("reverb")) {
        const json& r = j["reverb"];
        // The mere presence of "reverb" turns the room on at 0.8, while without the key room stays
        // 0 and the renderer skips it.
        c.reverb = {Number(r, "room", 0.8f), Number(r, "damp", 0.4f), Number(r, "gain", 0)};
        // Room is the feedback of the reverb's combs: at 1 or above the ringing would not die
        // away.
        if (c.reverb.room <= 0 || c.reverb.room >= 1) Fail("reverb", "room must be above 0 and below 1");
    }
    c.format = format;
    // Checked after the song has set the length, so the limit holds for songs as well.
    if (c.seconds <= 0 || c.seconds > kLongestClip) Fail("seconds", "must be above 0 and at most 180");
    if (c.layers.empty() && c.scatters.empty() && !c.song) Fail(name, "has nothing to play");
    return c;
}

}  // namespace

int Song::Bars() const {
    int bars = 0;
    for (const Section& section : form) bars += static_cast<int>(section.bars.size());
    return bars;
}

float Slide::At(float t) const {
    // The exponential form needs a ratio of two values above 0, so a slide that touches 0 or goes
    // negative runs straight whatever its curve.
    if (curve == Curve::Linear || from <= 0 || to <= 0) return from + (to - from) * t;
    // From 100 to 400 the halfway value is 100 * 4^0.5 = 200, where a straight line would give
    // 250: equal times give equal ratios.
    return from * std::pow(to / from, t);
}

std::vector<ClipRecipe> ParseRecipes(const json& document) {
    const json presets = document.value("presets", json::object());
    const json& all = document.at("clips");
    // Long pieces are written as Ogg Vorbis: a tenth of the bytes.
    const std::string formatName = document.value("format", std::string("wav"));
    if (formatName != "wav" && formatName != "ogg") Fail("format", "expected \"wav\" or \"ogg\"");
    const FileFormat format = formatName == "ogg" ? FileFormat::Ogg : FileFormat::Wav;
    std::vector<ClipRecipe> clips;
    for (const auto& [name, clip] : all.items()) {
        // Errors from the JSON library are caught here too and leave as runtime_error, with the
        // clip's name in front.
        try {
            clips.push_back(ReadClip(name, clip, all, presets, format));
        } catch (const std::exception& e) {
            Fail("clip \"" + name + "\"", e.what());
        }
    }
    return clips;
}

std::vector<ClipRecipe> ReadRecipeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file.string(), "cannot open");
    try {
        // The last two arguments make bad JSON throw and let recipe files contain comments.
        return ParseRecipes(json::parse(in, nullptr, true, true));
    } catch (const std::exception& e) {
        Fail(file.string(), e.what());
    }
}

}  // namespace synth
