#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderPass.h"

namespace engine {

// The passes queued for one camera render. Storage is kept between renders, so steady
// drawing allocates nothing.
class PassQueue {
public:
    // The pass must outlive the render; features own their passes.
    void Enqueue(RenderPass& pass) { passes_.push_back(&pass); }
    [[nodiscard]] const std::vector<RenderPass*>& Passes() const { return passes_; }
    void Clear() { passes_.clear(); }

private:
    std::vector<RenderPass*> passes_;
};

// An addition to the render pipeline: for every camera render it may queue passes.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;
    virtual void QueuePasses(PassQueue& queue, const Camera& camera) = 0;
};

// The pipeline's features, in the order they were added; the renderer asks each of them for
// passes on every camera render.
class RenderFeatures {
public:
    static void Add(std::shared_ptr<RenderFeature> feature);
    static void Remove(const RenderFeature& feature);
    [[nodiscard]] static const std::vector<std::shared_ptr<RenderFeature>>& All();

    // Starts a camera render: every feature queues its passes for it.
    static void QueueFor(const Camera& camera);
    // Runs the queued passes of the stage, in queue order.
    static void RunStage(RenderStage stage, const PassContext& context);
};

}  // namespace engine
