/*
 * Keeps a material's named floats and colours in two lists searched by name. Setters overwrite a
 * property they find and append one they don't, so a name appears once per list; getters return
 * the caller's fallback for a name that was not set.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t lastSerial = 0;

template <typename Pairs>
auto FindIn(Pairs& pairs, std::string_view key) {
    return std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; });
}
}  // namespace

Material::Material(std::string name) : name_(std::move(name)), serial_(++lastSerial) {}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor draws the new serial, so only the properties are copied over.
    auto copy = std::make_shared<Material>(name_);
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    return copy;
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto it = FindIn(floats_, property); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace_back(std::string(property), value);
    }
}

float Material::Float(std::string_view property, float fallback) const {
    const auto it = FindIn(floats_, property);
    return it != floats_.end() ? it->second : fallback;
}

void Material::SetColor(std::string_view property, Color value) {
    if (auto it = FindIn(colors_, property); it != colors_.end()) {
        it->second = value;
    } else {
        colors_.emplace_back(std::string(property), value);
    }
}

Color Material::ColorOf(std::string_view property, Color fallback) const {
    const auto it = FindIn(colors_, property);
    return it != colors_.end() ? it->second : fallback;
}

const std::shared_ptr<Material>& Material::Plain() {
    // Built on the first call and shared from then on: setting a property on it changes every
    // renderer using it.
    static const std::shared_ptr<Material> plain = std::make_shared<Material>("Plain");
    return plain;
}

}  // namespace engine
