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
    // Later registrations often depend on earlier ones (a game registry on the engine), so
    // they are reset first.
    auto& entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

}  // namespace engine
