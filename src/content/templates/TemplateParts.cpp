/*
 * Builds the pieces that template builders assemble their objects from: a clip loaded by name, a
 * parented child, a child that draws one shape, and a filled-in shape style. Shape goes through
 * Child, so both hand back something already hung under the parent and placed. Nothing here keeps
 * state between calls.
 */
#include "content/templates/TemplateParts.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace content::parts {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, std::string_view silent) {
    return engine::AudioClip::LoadNamed(name, engine::ClipLoading::Whole, silent);
}

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vector3 localPosition) {
    auto& child = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
    // Local, so the offset follows the parent's own scale: y = -0.42 under a root scaled by 2 ends
    // up 0.84 below it.
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

engine::SpriteRenderer& Shape(engine::SceneObject& parent, std::string name, engine::Vector3 at,
                              const engine::ShapeStyle& style, int order) {
    auto& sprite = Child(parent, std::move(name), at).Attach<engine::SpriteRenderer>();
    sprite.SetStyle(style);
    sprite.SetOrderInLayer(order);
    return sprite;
}

engine::ShapeStyle Style(engine::ShapeKind kind, engine::Vector2 size, engine::Color bottom, engine::Color top,
                         float rim, float glow, float cornerRadius) {
    engine::ShapeStyle style;
    style.kind = kind;
    style.size = size;
    style.bottom = bottom;
    style.top = top;
    style.rim = rim;
    style.glow = glow;
    style.cornerRadius = cornerRadius;
    return style;
}

}  // namespace content::parts
