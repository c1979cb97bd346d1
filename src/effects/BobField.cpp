/*
 * Keeps one shared list of joined bobs and, in the engine's frame phase, advances one clock and
 * places the bobs near the camera. Joining or carrying a bob only marks the list as out of order.
 * The next pass that has a camera then reads the positions again and sorts once, however many
 * marks were made.
 */
#include "effects/BobField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/FloatBob.h"
#include "platform/camera/Camera.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace {

// Beyond the view's edge: a bob's own size and travel, and a frame of the camera's motion.
constexpr float kMargin = 3.0f;

struct Entry {
    float x;
    FloatBob* bob;
};

struct Field {
    std::vector<Entry> entries;  // by x once in order
    bool inOrder = true;
    float nearZ = 0, farZ = 0;  // the bobs' depths
    double clock = 0;
    engine::Ref<engine::Camera> camera;
};

Field& State() {
    static Field field;
    return field;
}

void PutInOrder(Field& f) {
    f.nearZ = INFINITY;
    f.farZ = -INFINITY;
    for (Entry& e : f.entries) {
        const engine::Vector3 at = e.bob->GetTransform().Position();
        e.x = at.x;
        f.nearZ = std::min(f.nearZ, at.z);
        f.farZ = std::max(f.farZ, at.z);
    }
    std::sort(f.entries.begin(), f.entries.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
    f.inOrder = true;
}

engine::Camera* ViewCamera(Field& f) {
    if (engine::Camera* c = f.camera.Get(); c && c->IsRunning()) return c;
    f.camera = engine::SceneManager::FindFirst<engine::Camera>();
    return f.camera.Get();
}

void RunPass() {
    Field& f = State();
    // Counted before the early returns, so time goes on for the bobs even while no camera runs.
    f.clock += engine::Time::FrameSeconds();
    if (f.entries.empty()) return;
    const engine::Camera* camera = ViewCamera(f);
    if (!camera) return;
    if (!f.inOrder) PutInOrder(f);
    const engine::Vector3 eye = camera->GetTransform().Position();
    // The farther depth bound gives the widest view: with the eye at z -10 and bobs from 0 to 5,
    // the distance is 15. If the half sizes there are 8 by 6, their diagonal is 10 and the reach
    // 13.
    const float distance = std::max(std::fabs(f.nearZ - eye.z), std::fabs(f.farZ - eye.z));
    const float reach = camera->ViewHalfSizeAt(distance).Length() + kMargin;
    auto it = std::lower_bound(f.entries.begin(), f.entries.end(), eye.x - reach,
                               [](const Entry& e, float x) { return e.x < x; });
    for (; it != f.entries.end() && it->x <= eye.x + reach; ++it) it->bob->Place(f.clock);
}

// Initialising this constant hooks the pass into the frame and registers a reset, which clears the
// clock and the camera but keeps the joined bobs.
const bool kHooked = [] {
    engine::Engine::AddSystem(engine::FramePhase::Frame, RunPass);
    return engine::ResetRegistry::Register("BobField", [] {
        Field& f = State();
        f.clock = 0;
        f.camera = nullptr;
    });
}();

}  // namespace

void BobField::Join(FloatBob& bob) {
    Field& f = State();
    // The x of 0 is overwritten by PutInOrder before a pass searches by it.
    f.entries.push_back({0, &bob});
    f.inOrder = false;
}

void BobField::Leave(FloatBob& bob) {
    // Erasing keeps the order of the rest, so no new sort is asked for.
    std::erase_if(State().entries, [&](const Entry& e) { return e.bob == &bob; });
}

void BobField::Carried() { State().inOrder = false; }

double BobField::Clock() { return State().clock; }
