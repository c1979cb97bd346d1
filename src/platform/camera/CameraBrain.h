#pragma once

#include "platform/camera/CameraPass.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

// Sits on a Camera and drives it from a virtual camera. In its update pass it advances the
// virtual camera by that pass's game time; in its blend update pass it puts the Camera's
// transform where the virtual camera is, rotation included. Both passes default to the
// physics step.
class CameraBrain : public Component {
public:
    void SetSource(VirtualCamera* source);
    [[nodiscard]] VirtualCamera* Source() const { return source_.Get(); }

    [[nodiscard]] CameraPass UpdatePass() const { return updatePass_; }
    void SetUpdatePass(CameraPass pass);
    [[nodiscard]] CameraPass BlendUpdatePass() const { return blendUpdatePass_; }
    void SetBlendUpdatePass(CameraPass pass);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void RunPass(CameraPass pass);
    void Run(CameraPass pass);

    Ref<VirtualCamera> source_;
    CameraPass updatePass_ = CameraPass::PhysicsStep;
    CameraPass blendUpdatePass_ = CameraPass::PhysicsStep;
};

}  // namespace engine
