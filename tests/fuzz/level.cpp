/*
 * Reads the same JSON both as a chapter container and as a single level, and aborts if what was
 * read does not survive being written and read again.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "stage/StageDataJson.h"

// A level or chapter file: whatever reads must write and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last `false` turns exceptions off, so malformed text gives a discarded value.
    const nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
    if (file.is_discarded()) return 0;
    if (const auto container = stage::ReadStageDataContainer(file, "fuzz")) {
        nlohmann::json written{{"chapter", container->chapter}, {"dataList", container->dataList}};
        if (stage::ReadStageDataContainer(written, "fuzz") != container) std::abort();
    }
    const auto level = stage::ReadStageData(file, "fuzz");
    if (!level) return 0;
    const nlohmann::json written = stage::ToJson(*level);
    const auto again = stage::ReadStageData(written, "fuzz");
    // Compares the levels and also their JSON, so a difference in either one aborts.
    if (!again || !(*again == *level) || stage::ToJson(*again) != written) std::abort();
    return 0;
}
