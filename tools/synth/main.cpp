// Generates the game's sound clips from a recipe file: wisprun_synth RECIPE OUT_DIR STAMP
#include <cstdio>
#include <exception>
#include <fstream>
#include <future>

#include "Ogg.h"
#include "Recipe.h"
#include "Render.h"
#include "Wav.h"

namespace {

constexpr float kOggQuality = 0.5f;  // about 150 kbit/s for stereo music: codec noise stays small at the loop's seam

// The clip's file, or an empty path when it cannot be written.
std::filesystem::path Write(const synth::ClipRecipe& clip, const std::filesystem::path& outDir) {
    const auto samples = synth::Render(clip);
    const int channels = clip.stereo ? 2 : 1;
    const bool ogg = clip.format == synth::FileFormat::Ogg;
    // A clip that changed format leaves no file of the old one behind to be found first.
    std::error_code ignored;
    std::filesystem::remove(outDir / (clip.name + (ogg ? ".wav" : ".ogg")), ignored);
    const auto file = outDir / (clip.name + (ogg ? ".ogg" : ".wav"));
    const bool written = ogg ? synth::WriteOgg(file, samples, channels, synth::kSampleRate, kOggQuality)
                             : synth::WriteWav16(file, samples, channels, synth::kSampleRate);
    return written ? file : std::filesystem::path();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: wisprun_synth RECIPE.json OUT_DIR STAMP_FILE\n", stderr);
        return 2;
    }
    const std::filesystem::path outDir = argv[2];
    try {
        const auto clips = synth::ReadRecipeFile(argv[1]);
        std::filesystem::create_directories(outDir);
        // Every clip on a thread of its own: the long pieces take the time, and they are few.
        std::vector<std::future<std::filesystem::path>> written;
        for (const auto& clip : clips) written.push_back(std::async(std::launch::async, Write, std::cref(clip), std::cref(outDir)));
        bool ok = true;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (written[i].get().empty()) {
                std::fprintf(stderr, "wisprun_synth: cannot write %s into %s\n", clips[i].name.c_str(), outDir.c_str());
                ok = false;
            }
        }
        if (!ok) return 1;
        std::ofstream(argv[3]) << clips.size() << " clips\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wisprun_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
