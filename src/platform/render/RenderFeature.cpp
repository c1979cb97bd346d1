/*
 * Holds the one list of render features and the queue of passes they fill. A camera render calls
 * QueueFor first and then RunStage, which runs the matching passes from that queue.
 */
#include "platform/render/RenderFeature.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

struct Pipeline {
    std::vector<std::shared_ptr<RenderFeature>> features;
    PassQueue queue;
};

Pipeline& State() {
    static Pipeline pipeline;
    return pipeline;
}

// The queue holds bare pointers to passes the features own, so both are emptied together.
const bool kRegistered = ResetRegistry::Register("Render features", [] {
    State().features.clear();
    State().queue.Clear();
});

}  // namespace

void RenderFeatures::Add(std::shared_ptr<RenderFeature> feature) {
    if (feature) State().features.push_back(std::move(feature));
}

void RenderFeatures::Remove(const RenderFeature& feature) {
    std::erase_if(State().features, [&](const auto& f) { return f.get() == &feature; });
}

const std::vector<std::shared_ptr<RenderFeature>>& RenderFeatures::All() { return State().features; }

void RenderFeatures::QueueFor(const Camera& camera) {
    Pipeline& p = State();
    // Drops the previous render's passes, which would otherwise run again.
    p.queue.Clear();
    for (const auto& feature : p.features) feature->QueuePasses(p.queue, camera);
}

void RenderFeatures::RunStage(RenderStage stage, const PassContext& context) {
    for (RenderPass* pass : State().queue.Passes()) {
        if (pass->Stage() != stage) continue;
        // Each pass finishes its clean-up before the next one sets up.
        pass->SetUp(context);
        pass->Run(context);
        pass->CleanUp(context);
    }
}

}  // namespace engine
