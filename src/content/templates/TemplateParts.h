#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace engine {
class AudioClip;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Small pieces the template builders share.
namespace content::parts {

// A generated clip ("audio/<name>.ogg" or ".wav"), or null with a warning naming `silent`
// (what stays silent) when the build made no sounds.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, std::string_view silent);

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vector3 localPosition);

// A child at `at` drawing one shape of `style`, at `order` in its layer.
engine::SpriteRenderer& Shape(engine::SceneObject& parent, std::string name, engine::Vector3 at,
                              const engine::ShapeStyle& style, int order);

engine::ShapeStyle Style(engine::ShapeKind kind, engine::Vector2 size, engine::Color bottom, engine::Color top,
                         float rim = 0, float glow = 0, float cornerRadius = 0);

}  // namespace content::parts
