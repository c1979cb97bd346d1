/*
 * Draws one triangle over the frame target that samples the scene's colour texture, with the
 * screen effects passed as uniforms. Start builds the program and caches the uniform locations, so
 * it has to run, with the GL context current, before the first Draw. When the program cannot be
 * used, Draw copies the scene across instead.
 */
#include "platform/render/PostPass.h"

#include <algorithm>

#include "platform/render/EffectSettings.h"
#include "platform/render/Gl.h"
#include "platform/render/PostShader.h"
#include "platform/render/RenderTarget.h"
#include "platform/runtime/Time.h"

namespace engine {

PostPass::~PostPass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool PostPass::Start() {
    program_ = ShaderProgram("post", shaders::kFullScreenVertex, shaders::kPostFragment);
    // The vertex shader needs no attributes, but a core profile still refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    aberration_ = program_.Uniform("uAberration");
    exposure_ = program_.Uniform("uExposure");
    saturation_ = program_.Uniform("uSaturation");
    distortion_ = program_.Uniform("uDistortion");
    grain_ = program_.Uniform("uGrain");
    vignette_ = program_.Uniform("uVignette");
    seed_ = program_.Uniform("uSeed");
    aspect_ = program_.Uniform("uAspect");
    scene_ = program_.Uniform("uScene");
    return program_.IsValid();
}

void PostPass::Draw(const RenderTarget& scene, const RenderTarget& frame, const PostSettings& settings,
                    long long frameNumber) {
    const PostSettings s = EffectSettings::Current().reduceFlashing ? guard_.Apply(settings, Time::RealNow()) : settings;
    frame.Bind();
    if (!program_.Use()) {
        // Without the effects the picture still shows, as drawn.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.Framebuffer());
        glBlitFramebuffer(0, 0, scene.Width(), scene.Height(), 0, 0, frame.Width(), frame.Height(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    // The triangle replaces the whole frame, so blending or a stencil test left on by earlier
    // drawing must not affect it.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.ColorTexture());
    glUniform1i(scene_, 0);
    glUniform1f(aberration_, std::clamp(s.chromaticAberration, 0.0f, 1.0f));
    glUniform1f(exposure_, std::clamp(s.postExposure, -10.0f, 10.0f));
    glUniform1f(saturation_, std::clamp(s.saturation, -1.0f, 1.0f));
    glUniform1f(distortion_, std::clamp(s.lensDistortion, -1.0f, 1.0f));
    glUniform1f(grain_, std::clamp(s.filmGrain, 0.0f, 1.0f));
    glUniform1f(vignette_, std::clamp(s.vignette, 0.0f, 1.0f));
    // The remainder keeps the seed below about 7135, where a float still has fine steps; the
    // sequence repeats after 977 frames, so frame 978 gives 7.31 like frame 1.
    glUniform1f(seed_, static_cast<float>(frameNumber % 977) * 7.31f);
    // Width over height, 1.78 for 1920x1080, makes the distortion radius round on screen; a zero
    // height gives 1.
    const float aspect = frame.Height() > 0 ? static_cast<float>(frame.Width()) / static_cast<float>(frame.Height()) : 1;
    glUniform2f(aspect_, aspect, 1.0f);
    glBindVertexArray(emptyVao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine
