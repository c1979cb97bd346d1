/*
 * Turns a table of surfaces into templates: each row becomes a builder that makes one unit block
 * with a box collider, a rounded sprite and a GroundBlock. Registration only stores the builders;
 * a row's tag and colours are read later, when a block is built. The trigger ground goes through
 * the same builder with a flag that makes its collider a trigger and swaps the stone look for
 * light. Water is the one surface that gets extra parts, and it is picked by its tag.
 */
#include "content/templates/GroundTemplates.h"

#include "content/templates/TemplateParts.h"
#include "objects/GroundBlock.h"
#include "objects/WaterSurface.h"
#include "core/CachePool.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

// One row of the table. The address serves three times: as the template's address, as its second
// registered name and as the built object's name.
struct Surface {
    const char* address;
    std::string_view tag;
    engine::Color body;  // the stone or metal itself
    engine::Color top;   // its lit upper edge
};

// The first chapter's warm dusk: amber stone, with each surface readable at a glance.
constexpr Surface kSurfaces[] = {
    {"Ground", CachePool::tag_untagged, {0.42f, 0.30f, 0.20f}, {0.95f, 0.72f, 0.42f}},
    {"Ground Grass", CachePool::tag_grass, {0.30f, 0.26f, 0.17f}, {0.55f, 0.85f, 0.35f}},
    {"Ground Snow", CachePool::tag_snow, {0.60f, 0.64f, 0.70f}, {0.98f, 0.98f, 1.00f}},
    {"Ground Metal", CachePool::tag_metal, {0.30f, 0.33f, 0.38f}, {0.70f, 0.76f, 0.84f}},
    {"Ground Hard Metal", CachePool::tag_hardMetal, {0.18f, 0.19f, 0.22f}, {0.48f, 0.52f, 0.58f}},
    {"Ground Ice", CachePool::tag_ice, {0.35f, 0.62f, 0.78f}, {0.80f, 0.96f, 1.00f}},
    {"Ground Brick", CachePool::tag_brick, {0.45f, 0.20f, 0.16f}, {0.85f, 0.48f, 0.36f}},
    {"Ground Water", CachePool::tag_water, {0.06f, 0.18f, 0.40f}, {0.18f, 0.46f, 0.78f}},
};

// A bright line along the water's top with glints running along it.
void AddWaterSurface(engine::SceneObject& root, GroundBlock& block) {
    // The line and the glints are all made at the block's origin with unit size; no placement
    // happens here. WaterSurface gets references to them and to the block.
    auto& surface = root.Attach<WaterSurface>();
    surface.block = block;
    using engine::ShapeKind;
    surface.line = parts::Shape(root, "Water Line", {}, parts::Style(ShapeKind::RoundedBox, {1, 1},
                                {0.55f, 0.85f, 1.0f, 0.85f}, {0.85f, 0.97f, 1.0f, 0.95f}, 0, 0.12f), 0);
    const engine::ShapeStyle glint =
        parts::Style(ShapeKind::Capsule, {1, 1}, {0.85f, 0.97f, 1.0f, 0.7f}, {1.0f, 1.0f, 1.0f, 0.85f}, 0, 0.25f);
    for (auto& g : surface.glints) g = parts::Shape(root, "Water Glint", {}, glint, 0);
}

engine::SceneObject& BuildGround(engine::Transform* parent, const Surface& surface, bool trigger) {
    auto& root = engine::SceneObject::Create(surface.address, parent);
    root.SetTag(std::string(surface.tag));
    root.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(trigger);
    engine::ShapeStyle style;
    style.kind = engine::ShapeKind::RoundedBox;
    style.cornerRadius = 0.06f;
    style.bottom = surface.body;
    style.top = surface.top;
    style.rim = 0.35f;
    // These colours replace the row's own, which is why kTriggerGround can leave both of its
    // colours empty.
    if (trigger) {  // light bridges: they hold her up but glow as light, not stone
        style.bottom = {0.95f, 0.85f, 0.45f, 0.35f};
        style.top = {1.0f, 0.95f, 0.70f, 0.85f};
        style.glow = 0.25f;
    }
    auto& sprite = root.Attach<engine::SpriteRenderer>();
    sprite.SetStyle(style);
    auto& block = root.Attach<GroundBlock>();
    block.sprite = sprite;
    // Taken after the trigger branch, so GroundBlock holds the top colour really in use: for
    // "Trigger Ground" that is {1.0, 0.95, 0.70, 0.85}, not the row's empty one.
    block.litTop = style.top;
    if (surface.tag == CachePool::tag_water) AddWaterSurface(root, block);
    return root;
}

}  // namespace

void RegisterGroundTemplates() {
    for (const Surface& surface : kSurfaces) {
        // Capturing by reference is sound because the row lives in the namespace-level table,
        // which outlasts this loop and the stored builder. A row copied into a local would leave
        // the builder dangling.
        engine::Assets::RegisterTemplate(surface.address, surface.address,
                                         [&surface](engine::Transform* parent) -> engine::SceneObject& {
                                             return BuildGround(parent, surface, false);
                                         });
    }
    // Static for the same reason: the builder runs long after this function has returned.
    static constexpr Surface kTriggerGround{"Trigger Ground", CachePool::tag_untagged, {}, {}};
    engine::Assets::RegisterTemplate(kTriggerGround.address, kTriggerGround.address,
                                     [](engine::Transform* parent) -> engine::SceneObject& {
                                         return BuildGround(parent, kTriggerGround, true);
                                     });
}

}  // namespace content
