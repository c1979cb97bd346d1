#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"

// A level source: it compiles or is refused with a source error, and what compiles the game
// reads back as the same level.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    stage::StageData level;
    try {
        level = levelc::CompileLevelText(text);
    } catch (const levelc::SourceError&) {
        return 0;
    }
    const auto read = stage::ReadStageData(stage::ToJson(level), "fuzz");
    if (!read || !(*read == level)) std::abort();
    return 0;
}
