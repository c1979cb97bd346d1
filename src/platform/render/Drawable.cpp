/*
 * Keeps the list of enabled renderers: OnEnable appends, OnDisable erases without disturbing the
 * order of the rest, and a registered reset empties it.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {
std::vector<Drawable*>& Registry() {
    static std::vector<Drawable*> running;
    return running;
}
const bool kRegistered = ResetRegistry::Register("Drawable", [] { Registry().clear(); });
}  // namespace

void Drawable::SetMaterial(std::shared_ptr<Material> material) {
    // A null argument selects the plain material, so GetMaterial never returns null.
    material_ = material ? std::move(material) : Material::Plain();
}

const std::vector<Drawable*>& Drawable::Running() { return Registry(); }

void Drawable::OnEnable() { Registry().push_back(this); }

void Drawable::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine
