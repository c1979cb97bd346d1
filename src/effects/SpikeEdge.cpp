/*
 * Lays out a zigzag of whole teeth in local space and hands it to the line renderer; a missing
 * line, a zero scale or a tooth width of zero or less leaves the line as it was.
 */
#include "effects/SpikeEdge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"

void SpikeEdge::OnEnable() {
    engine::Component::OnEnable();
    auto* line = Object().Find<engine::LineRenderer>();
    if (!line) return;
    const engine::Vector3 scale = GetTransform().LossyScale();
    const float width = std::fabs(scale.x);
    const float height = std::fabs(scale.y);
    if (width <= 0 || height <= 0 || toothWidth <= 0) return;
    // A width of 3.2 with teeth of 0.5 gives 6.4, rounded to 6 teeth of about 0.53 each; a very
    // narrow box still gets one.
    const int teeth = std::max(1, static_cast<int>(std::lround(width / toothWidth)));
    // Local units: the transform's scale stretches them back to world size.
    const float step = 1.0f / static_cast<float>(teeth);
    // On a box 2 units high, a tooth of 0.35 is 0.175 in local units, which puts the tip at 0.675.
    const float tip = 0.5f + toothHeight / height;
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(2 * teeth + 1));
    for (int i = 0; i < teeth; ++i) {
        const float left = -0.5f + step * static_cast<float>(i);
        points.push_back({left, 0.5f, 0});
        points.push_back({left + step / 2, tip, 0});
    }
    points.push_back({0.5f, 0.5f, 0});
    line->SetWorldSpace(false);
    line->SetPoints(std::move(points));
}
