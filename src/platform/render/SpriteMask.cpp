/*
 * Keeps the list of enabled masks that SceneRenderer draws into the stencil: enabling appends a
 * mask, disabling takes it out, and the registered reset empties the list.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {
// Being local to the function, the list is built on first use, whatever the order of static
// initialisation.
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> running;
    return running;
}
const bool kRegistered = ResetRegistry::Register("SpriteMask", [] { Registry().clear(); });
}  // namespace

const std::vector<SpriteMask*>& SpriteMask::Running() { return Registry(); }

void SpriteMask::OnEnable() { Registry().push_back(this); }

void SpriteMask::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine
