#include "stage/BackgroundScenes.h"

#include <functional>
#include <set>

namespace stage {
namespace {

// Like the scene builders, registered once per process.
std::set<std::string, std::less<>>& Names() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

void BackgroundScenes::Register(std::string name) { Names().insert(std::move(name)); }

bool BackgroundScenes::Contains(std::string_view name) { return Names().contains(name); }

}  // namespace stage
