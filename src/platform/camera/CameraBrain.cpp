/*
 * Keeps a list of enabled brains and runs them from two engine phases, one for each camera pass.
 * Each phase calls RunPass, which offers its pass to every listed brain; the brain then advances
 * its virtual camera, copies the result to its own transform, or does both, depending on its
 * settings.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

// Brains that are enabled, in the order they were enabled; each removes itself when disabled.
std::vector<CameraBrain*>& Running() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<CameraBrain*> brains;
    return brains;
}

bool Known(CameraPass pass) { return pass == CameraPass::PhysicsStep || pass == CameraPass::EndOfFrame; }

void RefuseUnknown(CameraPass pass) {
    Log::Error("CameraBrain: pass " + std::to_string(static_cast<int>(pass)) + " is neither 0 nor 1; kept as it was");
}

}  // namespace

void CameraBrain::SetSource(VirtualCamera* source) { source_ = Ref<VirtualCamera>(source); }

void CameraBrain::SetUpdatePass(CameraPass pass) {
    if (!Known(pass)) return RefuseUnknown(pass);
    updatePass_ = pass;
}

void CameraBrain::SetBlendUpdatePass(CameraPass pass) {
    if (!Known(pass)) return RefuseUnknown(pass);
    blendUpdatePass_ = pass;
}

void CameraBrain::OnEnable() {
    Component::OnEnable();
    // Added once for the whole run: engine systems outlive resets.
    [[maybe_unused]] static const bool kSystems = [] {
        // The systems capture no brain; they go through the list, so one pair serves all brains
        // that come and go.
        Engine::AddSystem(FramePhase::PhysicsWorld, [] { RunPass(CameraPass::PhysicsStep); });
        Engine::AddSystem(FramePhase::LateFrame, [] { RunPass(CameraPass::EndOfFrame); });
        return true;
    }();
    Running().push_back(this);
}

void CameraBrain::OnDisable() {
    Component::OnDisable();
    std::erase(Running(), this);
}

void CameraBrain::RunPass(CameraPass pass) {
    // By index: a brain's work may enable or disable another.
    auto& brains = Running();
    for (std::size_t i = 0; i < brains.size(); ++i) brains[i]->Run(pass);
}

void CameraBrain::Run(CameraPass pass) {
    VirtualCamera* source = source_.Get();
    Camera* camera = Object().Find<Camera>();
    // Looked up afresh in each pass, so a brain without a source or Camera idles and starts
    // working once both are there.
    if (!source || !camera || !source->IsRunning()) return;
    // Advancing comes before the copy, so when both passes are the same the Camera gets this
    // pass's position and not the one before.
    if (updatePass_ == pass) source->Advance(Time::FrameSeconds(), *camera);
    if (blendUpdatePass_ == pass) {
        Transform& own = GetTransform();
        const Transform& from = source->GetTransform();
        own.SetPosition(from.Position());
        own.SetRotation(from.Rotation());
    }
}

}  // namespace engine
