// Generates the game's sound clips from a recipe file: wisprun_synth RECIPE OUT_DIR STAMP
#include <cstdio>
#include <exception>
#include <fstream>

#include "Recipe.h"
#include "Render.h"
#include "Wav.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: wisprun_synth RECIPE.json OUT_DIR STAMP_FILE\n", stderr);
        return 2;
    }
    const std::filesystem::path outDir = argv[2];
    try {
        const auto clips = synth::ReadRecipeFile(argv[1]);
        std::filesystem::create_directories(outDir);
        for (const auto& clip : clips) {
            const auto samples = synth::Render(clip);
            const auto file = outDir / (clip.name + ".wav");
            if (!synth::WriteWav16(file, samples, clip.stereo ? 2 : 1, synth::kSampleRate)) {
                std::fprintf(stderr, "wisprun_synth: cannot write %s\n", file.c_str());
                return 1;
            }
        }
        std::ofstream(argv[3]) << clips.size() << " clips\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wisprun_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
