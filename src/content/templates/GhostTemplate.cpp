#include "content/templates/GhostTemplate.h"

#include "content/templates/HeroineFigure.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerPresentation.h"
#include "records/GhostFigure.h"

namespace content {
namespace {

engine::SceneObject& BuildGhost(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Ghost", parent);
    root.SetLayer(engine::Layers::IndexOf("Player"));  // drawn as she is; it has no collider to meet anything
    // The figure builder wires its parts into a presentation; this one never runs (its object
    // stays asleep), it only hands the parts over.
    auto& holder = engine::SceneObject::Create("Ghost Parts", &root.GetTransform());
    holder.Deactivate();
    auto& parts = holder.Attach<PlayerPresentation>();
    const auto drawables = BuildHeroineFigure(root, parts);
    if (!drawables.empty()) {
        if (const auto* first = drawables.front().Get()) {
            first->GetMaterial()->SetColor("_Color", {1, 1, 1, records::GhostFigure::kAlpha});
        }
    }
    for (engine::SceneObject* unused : {parts.scarf ? &parts.scarf->Object() : nullptr,
                                        parts.wisp ? &parts.wisp->Object() : nullptr}) {
        if (unused) unused->Deactivate();
    }
    auto& ghost = root.Attach<records::GhostFigure>();
    ghost.figure = parts.figure;
    ghost.limbs = {parts.frontLeg, parts.backLeg, parts.frontArm, parts.backArm};
    return root;
}

}  // namespace

void RegisterGhostTemplate() {
    engine::Assets::RegisterTemplate(records::GhostFigure::kTemplate, records::GhostFigure::kTemplate, BuildGhost);
}

}  // namespace content
