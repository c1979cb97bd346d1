#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace engine {
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

// Building blocks of code-drawn backdrops: broken columns, arches, walls, hills and ground,
// shaded by one vertical gradient per layer.
namespace content::backdrop {

// A backdrop scene's objects: a root named `name` holding a "Backdrop" folder that `layers`
// fills (with one shared material, so it draws in one batch), the root's `BackgroundRoot`
// pointing at the folder. The root stays asleep while it is built, so the root reads its folder
// and any particles their settings only once they are whole.
void BuildBackdrop(const char* name, const char* materialName,
                   const std::function<void(engine::Transform& folder, const std::shared_ptr<engine::Material>&)>& layers);

// An empty layer object under `folder`, `z` deep.
engine::Transform& MakeLayer(const char* name, engine::Transform& folder, float z);
// A soft light: a circle of `core` across with a glow reaching `reach` beyond it.
engine::ShapeStyle Glow(engine::Color color, float core, float reach);

// Behind the level's own sorting layer, so no backdrop piece ever covers the play plane.
inline constexpr int kSortingLayer = -1;

// A layer's stone: colour `low` at height `lowY` blending to `high` at `highY`, with a rim of
// light along every edge. Pieces take their gradient from where they stand, so a layer reads
// as one lit surface rather than as separately shaded shapes.
struct Tones {
    engine::Color low;
    engine::Color high;
    float lowY = 0;
    float highY = 1;
    float rim = 0;

    [[nodiscard]] engine::Color At(float y) const;
    // A shape of this stone spanning `bottomY` to `topY` in the world.
    [[nodiscard]] engine::ShapeStyle Stone(engine::ShapeKind kind, engine::Vector2 size, float bottomY, float topY,
                                           float corner = 0) const;
};

// The same numbers on every run, so a backdrop looks the same each time it loads. Draw at most
// once per call's arguments: their order is the compiler's choice.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    // Uniform in [low, high).
    float Range(float low, float high);
    bool Chance(float probability) { return Range(0, 1) < probability; }

private:
    std::uint32_t state_;
};

// Places shapes under one parent (a layer), all with one material in the backdrop's sorting
// layer, so the renderer batches the whole backdrop together. Layers stand at height 0, so
// positions in a layer are world heights.
class Painter {
public:
    Painter(engine::Transform& layer, std::shared_ptr<engine::Material> material);

    // `turn` in degrees about the view axis; `mirrored` flips x (a wedge then slopes down).
    engine::SpriteRenderer& Shape(const char* name, const engine::ShapeStyle& style, engine::Vector2 at,
                                  float turn = 0, bool mirrored = false);
    [[nodiscard]] engine::Transform& Layer() const { return layer_; }

private:
    engine::Transform& layer_;
    std::shared_ptr<engine::Material> material_;
};

// A column standing on `baseY`: plinth, shaft and capital, or, with `broken`, a shaft snapped
// off in a slant.
void Column(Painter& p, const Tones& t, float x, float baseY, float height, float width, bool broken, Scatter& s);
// Two pillars joined by a ring of wedge stones; `stonesLeft` below the full count leaves the
// arch fallen on its right side.
void Arch(Painter& p, const Tones& t, float x, float baseY, float span, float pillarHeight, float width,
          int stonesLeft);
// A stretch of wall with a ragged top.
void Wall(Painter& p, const Tones& t, float x, float baseY, float length, float height, Scatter& s);
// A fallen block lying on the ground.
void Rubble(Painter& p, const Tones& t, float x, float baseY, float size, Scatter& s);
// A sky of two gradient bands, `width` wide, meeting in `middle`: the upper one rises from
// `middle` to `top`, the lower one from `low` to `middle`. Each band is given by its height and
// centre; the lower is drawn over the upper's lower edge, where both are the middle colour, so
// no seam shows.
struct SkyBands {
    engine::Color top, middle, low;
    float width = 0;
    float upperHeight = 0, upperY = 0;
    float lowerHeight = 0, lowerY = 0;
};
void Sky(Painter& p, const SkyBands& sky);
// A rounded hill whose top is at `topY`.
void Hill(Painter& p, const Tones& t, float x, float topY, float radius);
// The layer's ground from `fromX` to `toX`, its top at `topY` with low mounds along it,
// reaching far below the view.
void Ground(Painter& p, const Tones& t, float fromX, float toX, float topY, Scatter& s);

}  // namespace content::backdrop
