#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Named float and colour properties the shape shader reads for everything drawn with this
// material: "_Color" (tint, white), "_Alpha" (1), "_Fresnel" (falloff power of a light from the
// edge inward: small floods the shape, large is a thin rim; 0, none) and "_Emission" (glow
// strength, 0). Renderers share materials; draws are batched per material.
class Material {
public:
    explicit Material(std::string name = "Shape");

    [[nodiscard]] const std::string& Name() const { return name_; }

    void SetFloat(std::string_view property, float value);
    [[nodiscard]] float Float(std::string_view property, float fallback = 0) const;
    void SetColor(std::string_view property, Color value);
    [[nodiscard]] Color ColorOf(std::string_view property, Color fallback = Color::White()) const;

    // A copy with the same properties and a serial of its own, for a renderer that must change
    // its look without changing the others sharing the original.
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    // Unique per material, for ordering batches the same way every run.
    [[nodiscard]] std::uint64_t Serial() const { return serial_; }

    // The plain material of renderers given none.
    static const std::shared_ptr<Material>& Plain();

private:
    std::string name_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::uint64_t serial_;
};

}  // namespace engine
