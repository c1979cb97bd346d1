#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"

// A stored progress record: what is read (clamped where out of range) writes back to a record
// that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto stored = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (stored.is_discarded()) return 0;
    std::string error;
    const auto record = SaveData::FromJson(stored, error);
    if (!record) return 0;
    const auto written = record->ToJson();
    const auto again = SaveData::FromJson(written, error);
    if (!again || again->ToJson() != written) std::abort();
    return 0;
}
