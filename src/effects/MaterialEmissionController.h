#pragma once

#include <string_view>

#include "platform/render/Drawable.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"

// Lights up the material of the renderer on its object, or animates its glow. It works on a
// material of the renderer's own, made when it is created, so others sharing the original keep
// their look.
class MaterialEmissionController : public engine::Component {
public:
    static constexpr std::string_view Emission = "_Emission";

    [[nodiscard]] engine::Drawable* Renderer() const { return renderer_.Get(); }

    void SetEmission(float value);
    // Moves the glow to endValue over duration (and back with yoyo), at a steady rate, in steps
    // of 0.02 s of real time when ignoreTimeScale, else one frame of game time. Every call starts
    // a routine of its own; none stops an earlier one.
    void TweenEmission(float endValue, float duration, bool yoyo, bool ignoreTimeScale);

protected:
    void OnCreate() override;

private:
    static engine::Routine Animate(std::shared_ptr<engine::Material> material, float endValue, float duration,
                                   bool yoyo, bool ignoreTimeScale);

    engine::Ref<engine::Drawable> renderer_;
};
