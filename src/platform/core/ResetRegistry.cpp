#include "platform/core/ResetRegistry.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string owner;
    std::function<void()> reset;
};

// Function-local so registration from other translation units' static initialisers is safe.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool ResetRegistry::Register(std::string_view owner, std::function<void()> reset) {
    Entries().push_back({std::string(owner), std::move(reset)});
    return true;
}

void ResetRegistry::ResetAll() {
    // Later registrations often build on earlier ones (a game registry on the engine), so they
    // are reset first. By index and on a copy: a reset may register state it touches first.
    auto& entries = Entries();
    for (std::size_t i = entries.size(); i-- > 0;) {
        const std::function<void()> reset = entries[i].reset;
        reset();
    }
}

}  // namespace engine
