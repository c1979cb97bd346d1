#pragma once

#include "platform/render/RenderFeature.h"

// A feature of the render pipeline: one pass scheduled after the opaque geometry, queued for
// every camera render. The pass's steps are empty; it draws nothing.
class GlowText : public engine::RenderFeature {
public:
    class CustomRenderPass : public engine::RenderPass {
    public:
        CustomRenderPass() : RenderPass(engine::RenderStage::AfterOpaque) {}
        void SetUp(const engine::PassContext&) override {}
        void Run(const engine::PassContext&) override {}
        void CleanUp(const engine::PassContext&) override {}
    };

    void QueuePasses(engine::PassQueue& queue, const engine::Camera& camera) override;

private:
    CustomRenderPass m_ScriptablePass;
};
