#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace engine {

class ShapeBatch;
class ViewVolume;

// Where a renderer may show relative to the sprite masks.
enum class MaskInteraction : std::uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// What the renderer draws in the world. Order: sorting layer, then order in the layer, then
// farther before nearer; ties keep one material together so they share a draw.
class Drawable : public Component {
public:
    [[nodiscard]] int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    [[nodiscard]] int OrderInLayer() const { return order_; }
    void SetOrderInLayer(int order) { order_ = order; }

    // Never null: renderers without one use the plain material.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    [[nodiscard]] MaskInteraction Masking() const { return masking_; }
    void SetMasking(MaskInteraction masking) { masking_ = masking; }

    // Adds this renderer's shapes for the frame.
    virtual void AppendTo(ShapeBatch& batch) const = 0;
    // False when none of the renderer's shapes can reach into the view, so it need not even
    // be placed; the batch still leaves out single shapes outside the view.
    [[nodiscard]] virtual bool MayShowIn(const ViewVolume&) const { return true; }
    // How far from `point` its shapes reach, as they are placed now; nothing for a renderer
    // that keeps no bounds.
    [[nodiscard]] virtual std::optional<float> ReachFrom(Vector3) const { return std::nullopt; }

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Drawable*>& Running();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingLayer_ = 0;
    int order_ = 0;
    std::shared_ptr<Material> material_ = Material::Plain();
    MaskInteraction masking_ = MaskInteraction::None;
};

}  // namespace engine
