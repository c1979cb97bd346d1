/*
 * Runs a fuzz target over stored inputs without the fuzzing engine: each regular file is read
 * whole, as binary, and passed to the target linked in. A target that aborts ends the run at that
 * file.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Feeds every file under the folders given to the target once, as libFuzzer would its corpus.
int main(int argc, char** argv) {
    int fed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++fed;
        }
    }
    // An empty folder, or no argument at all, counts as a failure instead of passing with nothing
    // tested.
    if (fed == 0) {
        std::fprintf(stderr, "no seed files to feed\n");
        return 1;
    }
    std::printf("%d seeds fed\n", fed);
    return 0;
}
