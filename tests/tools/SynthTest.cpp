/*
 * Tests the sound generator as a separate program. Synth writes a recipe into a temporary folder,
 * runs the generator on it through the shell, and hands back the exit code and error text; the
 * tests then look at the files left in the folder. Good recipes are checked for repeatable output
 * and for cleaning up after a change of format, bad ones for an exit code of 1 and a message that
 * names the mistake.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/GameBinary.h"
#include "support/TempFolder.h"

using nlohmann::json;

namespace {

// The sound generator run on one recipe as the build runs it.
struct SynthRun {
    int code = -1;
    std::string err;
};

// Calls in one folder share recipe.json, err.txt and the stamp path, so only outDir keeps the
// results of two runs apart.
SynthRun Synth(const testsupport::TempFolder& folder, const json& recipe, const std::string& outDir = "out") {
    folder.Write("recipe.json", recipe.dump());
    const auto at = [&](const std::string& name) { return testsupport::ShellQuoted((folder.Path() / name).string()); };
    const std::string command = testsupport::ShellQuoted(WISPRUN_SYNTH) + " " + at("recipe.json") + " " + at(outDir) + " " +
                                at("stamp") + " 2>" + at("err.txt");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadWholeFile(folder.Path() / "err.txt")};
}

// Four bars in two sections, with a reverb: small, but every part of a song.
json ShortSong() {
    // Section A has two bars, chords 1 and 4. Section B has two as well, 5 and then the pair 4 and
    // 5, which share a bar. Played once each, they make the four bars.
    return json::parse(R"({
      "format": "ogg",
      "clips": { "music_test_loop": { "stereo": true, "level": -21, "reverb": { "room": 0.8 },
        "song": { "tempo": 120, "key": "C4", "scale": "major",
          "instruments": { "pad": { "wave": "triangle", "send": -6 }, "lead": { "wave": "sine" }, "bass": { "wave": "sine" } },
          "sections": { "A": { "chords": [1, 4], "motif": 1, "play": ["pad", "lead"] },
                        "B": { "chords": [5, [4, 5]], "motif": 2, "bass": "walk" } },
          "form": ["A", "B"] } } } })");
}

TEST(Synth, SameRecipeSameBytesAndNoFileOfAnOldFormatLeft) {
    testsupport::TempFolder folder;
    ASSERT_EQ(Synth(folder, ShortSong(), "first").code, 0);
    ASSERT_EQ(Synth(folder, ShortSong(), "second").code, 0);
    const std::string first = testsupport::ReadWholeFile(folder.Path() / "first/music_test_loop.ogg");
    // Rules out two empty files, which would compare equal.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, testsupport::ReadWholeFile(folder.Path() / "second/music_test_loop.ogg"));

    json asWav = ShortSong();
    asWav["format"] = "wav";
    // Goes to the folder that already holds the ogg, so the run has something old to remove.
    ASSERT_EQ(Synth(folder, asWav, "first").code, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "first/music_test_loop.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "first/music_test_loop.ogg"));
}

// A mistake in a recipe stops the step with a message naming the clip and what is wrong.
TEST(Synth, RefusesABadSongByName) {
    const struct {
        const char* mistake;
        // Changes one thing in a valid song, so the refusal can be put down to that change.
        std::function<void(json&)> make;
        const char* message;
    } cases[] = {
        {"form names no section", [](json& r) { r["clips"]["music_test_loop"]["song"]["form"].push_back("C"); },
         "no section \"C\""},
        {"a section plays a missing role",
         [](json& r) { r["clips"]["music_test_loop"]["song"]["sections"]["A"]["play"].push_back("arp"); },
         "plays \"arp\", which the song has no instrument for"},
        {"an unknown role", [](json& r) { r["clips"]["music_test_loop"]["song"]["instruments"]["cello"] = json::object(); },
         "unknown role \"cello\""},
        {"an unknown bass style", [](json& r) { r["clips"]["music_test_loop"]["song"]["sections"]["B"]["bass"] = "stride"; },
         "unknown bass style \"stride\""},
        {"a section without chords",
         [](json& r) { r["clips"]["music_test_loop"]["song"]["sections"]["B"]["chords"] = json::array(); },
         "needs a list of chords"},
        {"a room that rings for ever", [](json& r) { r["clips"]["music_test_loop"]["reverb"]["room"] = 1; },
         "room must be above 0 and below 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        // A new folder for each case, so a stamp found here could only come from this run.
        testsupport::TempFolder folder;
        json recipe = ShortSong();
        c.make(recipe);
        const SynthRun run = Synth(folder, recipe);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("clip \"music_test_loop\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A stamp left by a failed run would make the step look done.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "stamp"));
    }

    testsupport::TempFolder folder;
    // The format belongs to the whole recipe and not to a clip, so no clip name is expected here.
    json flac = ShortSong();
    flac["format"] = "flac";
    const SynthRun run = Synth(folder, flac);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("expected \"wav\" or \"ogg\""), std::string::npos) << run.err;
}

}  // namespace
