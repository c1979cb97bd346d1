#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiChanges.h"

namespace engine::ui {

namespace {

struct Registry {
    std::vector<Canvas*> running;
    std::uint64_t lastSerial = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

const bool kRegistered = ResetRegistry::Register("Canvas", [] { State().running.clear(); });

}  // namespace

void Canvas::SetSortOrder(int order) {
    if (sortOrder_ == order) return;
    sortOrder_ = order;
    UiChanges::Note();
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchHeight) {
    referenceResolution_ = resolution;
    matchHeight_ = math::Clamp01(matchHeight);
    UiChanges::Note();
}

float Canvas::Scale() const {
    const Vector2 ref = referenceResolution_;
    const Vector2 screen = Screen::Size();
    if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
    const float byWidth = screen.x / ref.x;
    const float byHeight = screen.y / ref.y;
    // Same shape as the reference: exact, so whole-number scales stay whole.
    if (byWidth == byHeight) return byWidth;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    const float scale = std::pow(byWidth, 1.0f - matchHeight_) * std::pow(byHeight, matchHeight_);
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

Bounds Canvas::CanvasArea() const { return {{0, 0}, Screen::Size() * (1.0f / Root().Scale())}; }

bool Canvas::IsRoot() const { return &Root() == this; }

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (const Canvas* c = t->Object().Find<Canvas>()) root = c;
    }
    return *root;
}

const std::vector<Canvas*>& Canvas::InDrawingOrder() {
    // Sorting in place keeps the list's storage. Serials are unique, so the order is total and
    // a nested walk's re-sort leaves an outer walk's order as it was.
    auto& list = State().running;
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder_ != b->sortOrder_ ? a->sortOrder_ < b->sortOrder_ : a->serial_ < b->serial_;
    });
    return list;
}

void Canvas::OnCreate() { serial_ = ++State().lastSerial; }

void Canvas::OnEnable() {
    Component::OnEnable();
    State().running.push_back(this);
    UiChanges::Note();
}

void Canvas::OnDisable() {
    Component::OnDisable();
    std::erase(State().running, this);
    UiChanges::Note();
}

// A switched-off canvas still hides its subtree; once destroyed it no longer does.
void Canvas::OnDestroy() {
    Component::OnDestroy();
    UiChanges::Note();
}

}  // namespace engine::ui
