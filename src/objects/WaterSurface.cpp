#include "objects/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "objects/GroundBlock.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace {

// Just in front of the block, so the highlight draws over its lit top.
constexpr float kInFront = -0.01f;

}  // namespace

void WaterSurface::OnFrame() {
    engine::Component::OnFrame();
    const bool open = !block || !block->GetOptionValue().boolOption;
    const engine::Vector3 scale = GetTransform().LossyScale();
    const float width = std::max(std::abs(scale.x), 1e-3f);
    const float height = std::max(std::abs(scale.y), 1e-3f);
    // Children are in the block's unit box: undo its scale to keep world sizes.
    const float thick = thickness / height;
    const float top = 0.5f - thick * 0.5f;
    if (engine::SpriteRenderer* l = line.Get()) {
        l->SetEnabled(open);
        l->GetTransform().SetLocalPosition({0, top, kInFront});
        l->GetTransform().SetLocalScale({1, thick, 1});
    }
    const float length = std::min(glintLength, width * 0.4f);
    const double travelled = engine::Time::Now() * speed;
    for (std::size_t i = 0; i < glints.size(); ++i) {
        engine::SpriteRenderer* g = glints[i].Get();
        if (!g) continue;
        g->SetEnabled(open);
        // Evenly spaced along the surface, each wrapping round from the far end to the near.
        const double spaced = travelled + static_cast<double>(i) * width / static_cast<double>(glints.size());
        const float along = static_cast<float>(std::fmod(spaced, static_cast<double>(width)));
        // Shorter near the ends, so a glint never reaches past the block.
        const float room = std::min(along, width - along) * 2;
        const float size = std::min(length, room);
        g->GetTransform().SetLocalPosition({along / width - 0.5f, top, kInFront * 2});
        g->GetTransform().SetLocalScale({size / width, thick, 1});
    }
}
