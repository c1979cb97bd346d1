/*
 * Decides once per render phase which watches have something in view and tells the components
 * beside them when that changes. JudgeAll builds one view volume and one footprint from the camera
 * and hands both to the watches in a shared list. Judge tries the cheap distance test first and
 * asks the drawables when that cannot rule the watch out. Enabling and waking put a watch on the
 * list; disabling and resting take it off and report it unseen.
 */
#include "platform/render/VisibilityWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/camera/Camera.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/Drawable.h"
#include "platform/render/ViewMatrix.h"
#include "platform/render/ViewVolume.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

// The list holds raw pointers, so a watch must take itself out before it goes: OnDisable and
// OnRestBegin both do.
struct WatchState {
    std::vector<VisibilityWatch*> running;
    Ref<Camera> camera;
};

WatchState& State() {
    static WatchState state;
    return state;
}

const bool kRegistered = ResetRegistry::Register("VisibilityWatch", [] {
    State().running.clear();
    State().camera = nullptr;
});
// After the late hooks and the camera brain, so the view is this frame's.
const int kSystem = Engine::AddSystem(FramePhase::Render, [] { VisibilityWatch::JudgeAll(); });

// The one the renderer picks: looked for again only when the one in use is gone.
Camera* ViewCamera() {
    WatchState& s = State();
    if (Camera* c = s.camera.Get(); c && c->IsRunning()) return c;
    s.camera = SceneManager::FindFirst<Camera>();
    return s.camera.Get();
}

// Renderers may move a little below their object after the reach was measured (a bob).
constexpr float kReachMargin = 0.5f;
constexpr float kReachShare = 0.25f;

VisibilityWatch::Footprint FootprintOf(const Camera& camera, float aspect) {
    const Transform& t = camera.GetTransform();
    const Quaternion turn = t.Rotation();
    const Vector3 forward = turn * Vector3{0, 0, 1};
    // The box test holds for a camera looking along +z, rolled or not. With any real tilt the
    // footprint stays unknown and FarFrom rules nothing out.
    if (std::fabs(forward.x) > 1e-4f || std::fabs(forward.y) > 1e-4f || forward.z <= 0) return {};
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * kDegToRad);
    const Vector3 right = turn * Vector3{1, 0, 0};  // the roll
    // Half sides of the upright box around the rolled view. At a roll of 90 degrees c is 0 and s
    // is 1, so width and height swap: tanHalf across and tanHalf * aspect up.
    const float c = std::fabs(right.x), s = std::fabs(right.y);
    return {true, t.Position(), tanHalf * (aspect * c + s), tanHalf * (aspect * s + c)};
}

void Gather(const Transform& at, std::vector<Ref<Drawable>>& into) {
    for (const auto& component : at.Object().Components()) {
        if (auto* drawable = dynamic_cast<Drawable*>(component.get())) into.emplace_back(*drawable);
    }
    for (const Transform* child : at.Children()) Gather(*child, into);
}

}  // namespace

void VisibilityWatch::JudgeAll() {
    WatchState& s = State();
    if (s.running.empty()) return;
    const Camera* camera = ViewCamera();
    if (!camera) {
        // Nothing is drawn, so nothing is seen. By index: a report may switch watches off.
        for (std::size_t i = 0; i < s.running.size(); ++i) s.running[i]->Report(false);
        return;
    }
    const Vector2 screen = ui::Screen::Size();
    // A screen without height would divide by zero, so the camera's own aspect stands in.
    const float aspect = screen.y > 0 ? screen.x / screen.y : camera->Aspect();
    const ViewVolume view(ViewProjection(*camera, aspect));
    const Footprint footprint = FootprintOf(*camera, aspect);
    for (std::size_t i = 0; i < s.running.size(); ++i) s.running[i]->Judge(view, footprint);
}

void VisibilityWatch::OnCreate() {
    Component::OnCreate();
    Gather(GetTransform(), drawables_);
}

void VisibilityWatch::OnEnable() {
    Component::OnEnable();
    // The object may have moved or changed while off; -1 makes FarFrom measure again on its first
    // use.
    reach_ = -1;  // placed anew since it last watched
    if (!IsResting()) State().running.push_back(this);
}

bool VisibilityWatch::MayRest() const { return (reach_ >= 0 ? reach_ : MeasureReach()) <= kRestReach; }

void VisibilityWatch::OnRestBegin() {
    Component::OnRestBegin();
    auto& running = State().running;
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    Report(false);
}

void VisibilityWatch::OnRestEnd(float seconds) {
    Component::OnRestEnd(seconds);
    State().running.push_back(this);
}

void VisibilityWatch::OnDisable() {
    Component::OnDisable();
    auto& running = State().running;
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    Report(false);
}

// One drawable that cannot tell its reach makes the whole result infinite. FarFrom then never
// rules the watch out, and its drawables are asked one by one.
float VisibilityWatch::MeasureReach() const {
    const Vector3 at = GetTransform().Position();
    float reach = 0;
    for (const Ref<Drawable>& ref : drawables_) {
        const Drawable* drawable = ref.Get();
        if (!drawable) continue;
        const std::optional<float> r = drawable->ReachFrom(at);
        if (!r) return std::numeric_limits<float>::infinity();
        reach = std::max(reach, *r);
    }
    // The margin grows with the shape and has a fixed part: a measured reach of 4 becomes 4 * 1.25
    // + 0.5 = 5.5.
    return reach * (1 + kReachShare) + kReachMargin;
}

bool VisibilityWatch::FarFrom(const Footprint& footprint) {
    if (!footprint.known) return false;
    if (reach_ < 0) reach_ = MeasureReach();
    if (!std::isfinite(reach_)) return false;
    const Vector3 at = GetTransform().Position();
    const float depth = at.z + reach_ - footprint.eye.z;  // its farthest part: the widest view
    if (depth <= 0) return true;                           // wholly behind the camera
    // The reach widens the box on both sides. With reach 5.5, the object 10 in front of the eye
    // and halfWidthPerDepth 1, depth is 15.5 and the watch is far once it is more than 21 to the
    // side.
    return std::fabs(at.x - footprint.eye.x) > depth * footprint.halfWidthPerDepth + reach_ ||
           std::fabs(at.y - footprint.eye.y) > depth * footprint.halfHeightPerDepth + reach_;
}

void VisibilityWatch::Judge(const ViewVolume& view, const Footprint& footprint) {
    if (FarFrom(footprint)) {
        Report(false);
        return;
    }
    bool seen = false;
    for (const Ref<Drawable>& ref : drawables_) {
        const Drawable* drawable = ref.Get();
        if (drawable && drawable->IsRunning() && drawable->MayShowIn(view)) {
            seen = true;
            break;
        }
    }
    Report(seen);
}

void VisibilityWatch::Report(bool seen) {
    if (seen == seen_) return;
    // Stored before the hooks run, so a hook that leads back here with the same value, say by
    // switching the watch off as it leaves the view, does not report twice.
    seen_ = seen;
    // By index: a hook may add components to the object.
    const auto& components = Object().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsRunning()) continue;
        seen ? c.OnBecameVisible() : c.OnBecameInvisible();
    }
}

}  // namespace engine
