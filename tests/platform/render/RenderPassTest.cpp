/*
 * Checks when the renderer calls features and their passes, by having both write to one shared
 * log. A feature logs that it was asked and queues the passes it owns; a pass logs its three steps
 * and, while running, copies the target's pixels. The tests register features, draw frames and
 * compare the log with the expected order.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderFeature.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTarget.h"

using engine::Color;
using engine::PassContext;
using engine::RenderFeatures;
using engine::RenderStage;
using rendertest::Near;

namespace {

using Log = std::vector<std::string>;

// Writes each step to the log; while running it reads the scene target's centre pixel, to
// see what has been drawn by then.
class RecordingPass : public engine::RenderPass {
public:
    RecordingPass(std::string name, Log& log) : RenderPass(RenderStage::AfterOpaque), name_(std::move(name)), log_(log) {}
    void SetUp(const PassContext&) override { log_.push_back(name_ + " set up"); }
    void Run(const PassContext& context) override {
        log_.push_back(name_ + " run");
        // Kept for its address, which the test compares with the scene's camera.
        camera = &context.camera;
        context.target.ReadPixels(pixels);
        width = context.target.Width();
        height = context.target.Height();
    }
    void CleanUp(const PassContext&) override { log_.push_back(name_ + " clean up"); }

    // Needs an earlier Run, as pixels is empty until then. For a 320 by 180 target the index is
    // (90 * 320 + 160) * 4 = 115840.
    [[nodiscard]] Color Centre() const {
        const std::size_t i = (static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) + width / 2) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
    }

    const engine::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;

private:
    std::string name_;
    Log& log_;
};

class RecordingFeature : public engine::RenderFeature {
public:
    RecordingFeature(std::string name, Log& log, int count) : name_(std::move(name)), log_(log) {
        // Builds the names from name_, since the name parameter has already been moved from.
        // Feature A with two passes gets A0 and A1.
        for (int i = 0; i < count; ++i) passes.push_back(std::make_unique<RecordingPass>(name_ + std::to_string(i), log));
    }
    void QueuePasses(engine::PassQueue& queue, const engine::Camera&) override {
        log_.push_back(name_ + " queues");
        // The queue is given references, so the feature keeps ownership and the same passes serve
        // again in the next frame.
        for (auto& pass : passes) queue.Enqueue(*pass);
    }
    std::vector<std::unique_ptr<RecordingPass>> passes;

private:
    std::string name_;
    Log& log_;
};

class RenderPassHook : public rendertest::RenderScene {};

TEST_F(RenderPassHook, EveryCameraRenderRunsTheQueuedPassesInOrderAfterTheWorld) {
    MakeShape("World", engine::ShapeKind::RoundedBox, {0, 0, 0}, {6, 6}, {1, 0, 0});
    Log log;
    auto first = std::make_shared<RecordingFeature>("A", log, 2);
    auto second = std::make_shared<RecordingFeature>("B", log, 1);
    RenderFeatures::Add(first);
    RenderFeatures::Add(second);

    // All features are asked before the first pass starts, and a pass is cleaned up before the
    // next is set up.
    const Log oneRender{"A queues",    "B queues",   "A0 set up",  "A0 run",   "A0 clean up",
                        "A1 set up",   "A1 run",     "A1 clean up", "B0 set up", "B0 run",
                        "B0 clean up"};
    Frame();
    EXPECT_EQ(log, oneRender);
    // A second frame must add the same steps once more. Passes left in the queue from the first
    // would show up as extra entries.
    Frame();
    Log twoRenders = oneRender;
    twoRenders.insert(twoRenders.end(), oneRender.begin(), oneRender.end());
    EXPECT_EQ(log, twoRenders);

    const RecordingPass& pass = *second->passes[0];
    EXPECT_EQ(pass.camera, camera);
    EXPECT_TRUE(Near(pass.Centre(), {1, 0, 0})) << "the world is drawn before the pass runs";
}

TEST_F(RenderPassHook, NoCameraNoPassesAndARemovedFeatureIsNotAsked) {
    Log log;
    auto feature = std::make_shared<RecordingFeature>("A", log, 1);
    RenderFeatures::Add(feature);
    camera->Object().Deactivate();
    Frame();
    EXPECT_TRUE(log.empty()) << "nothing is rendered without a camera";

    // With the camera back, an empty log can only come from the removal. The local pointer keeps
    // the feature alive after it is taken off the list.
    camera->Object().Activate();
    RenderFeatures::Remove(*feature);
    Frame();
    EXPECT_TRUE(log.empty());
}

}  // namespace
