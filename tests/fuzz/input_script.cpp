#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

// An input script: a script read writes back to one that reads the same, and an error stays
// short whatever the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::InputScript::Parse(text, error);
    if (!script) {
        if (error.empty() || error.size() > engine::InputScript::kMaxQuoted + 200) std::abort();
        return 0;
    }
    const auto again = engine::InputScript::Parse(script->ToText(), error);
    if (!again || again->Presses() != script->Presses()) std::abort();
    return 0;
}
