/*
 * Shoots two-point lines from the heroine to fixed anchors. Creation records an offset and an
 * anchor for each line, Run collapses the lines onto their starts, and the frame update moves the
 * far ends while the near ends follow her.
 */
#include "objects/Chain.h"

#include "platform/core/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace {

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
    const engine::Vector3 gap = to - from;
    const float length = gap.Length();
    // The first case also covers a zero gap, which would otherwise divide by zero.
    return length <= maxStep ? to : from + gap * (maxStep / length);
}

}  // namespace

void Chain::OnCreate() {
    Component::OnCreate();
    _startPointOffsets.clear();
    _endPoints.clear();
    for (const auto& chain : chains) {
        // Pushed for a missing line too, so the indexes match those of chains. The start lies 1.3
        // to 1.8 above her position.
        _startPointOffsets.push_back({-0.3f, 1.5f + engine::Random::Range(-0.2f, 0.3f), 0});
        engine::LineRenderer* line = chain.Get();
        _endPoints.push_back(line ? line->GetTransform().Position() : engine::Vector3{});
        if (line) {
            line->SetWorldSpace(true);
            line->SetPoints({{}, {}});
            line->SetEnabled(false);
        }
    }
}

engine::Vector3 Chain::StartOf(std::size_t i) const {
    const engine::SceneObject* her = heroin.Get();
    return (her ? her->GetTransform().Position() : engine::Vector3{}) + _startPointOffsets[i];
}

void Chain::Run() {
    _enable = true;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        engine::LineRenderer* line = chains[i].Get();
        if (!line) continue;
        line->SetEnabled(true);
        const engine::Vector3 start = StartOf(i);
        line->SetPoint(0, start);
        line->SetPoint(1, start);
    }
}

void Chain::OnFrame() {
    if (!_enable) return;
    const float dt = engine::Time::FrameSeconds();
    _time += dt;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        engine::LineRenderer* line = chains[i].Get();
        if (!line) continue;
        line->SetPoint(0, StartOf(i));
        // A frame of 0.02 s moves the end by 1.4 units.
        line->SetPoint(1, MoveTowards(line->Points()[1], _endPoints[i], kShootSpeed * dt));
    }
    // Tested after the move, so the frame that passes the limit still counts.
    if (_time > kMovingSeconds) _enable = false;
}
