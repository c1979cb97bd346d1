#include <functional>
#include <ostream>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/TweenTest.h"

using engine::Engine;
using engine::Ref;
using engine::SceneObject;
using engine::Tween;
using engine::Tweens;
using testsupport::TweenTest;

namespace {

// Two kept tweens of one object, half-way: a move of its transform (the address sanitizer sees
// a write into the freed transform) and a float tied to the object whose setter counts writes.
class TargetGone : public TweenTest {
protected:
    void SetUp() override {
        SceneObject& object = SceneObject::Create("mover");
        move = Watched(Tweens::Move(object.GetTransform(), {10, 0, 0}, 1));
        tied = Watched(Tweens::Float([this] { return v; }, [this](float x) {
                           v = x;
                           ++writes;
                       }, 10, 1)
                           .TieTo(Ref<SceneObject>(&object)));
        RunSeconds(0.5);
        mover = &object;
    }
    Tween Watched(Tween t) {
        return t.KeepWhenDone().WithDelay(0.1f).WhenLegEnds([this] { ++callbacks; }).WhenDone([this] { ++callbacks; });
    }

    SceneObject* mover = nullptr;
    Tween move, tied;
    int writes = 0;
    int callbacks = 0;
};

struct ControlCall {
    const char* name;
    std::function<void(const Tween&)> call;
    bool suspendedFirst;
};

void PrintTo(const ControlCall& c, std::ostream* out) { *out << c.name; }

class ControlAfterTargetGone : public TargetGone, public ::testing::WithParamInterface<ControlCall> {};

TEST_P(ControlAfterTargetGone, WritesNothingCallsNothingAndReleasesTheTween) {
    const ControlCall& c = GetParam();
    if (c.suspendedFirst) {
        move.Suspend();
        tied.Suspend();
    }
    mover->Destroy();
    Engine::RunFrame();  // destroyed at the end of this frame
    const int writesWhileDying = writes;
    c.call(move);
    c.call(tied);
    EXPECT_EQ(callbacks, 0) << "no callback of a tween whose target is gone";
    EXPECT_EQ(writes, writesWhileDying) << "no write into a target that is gone";
    Engine::RunFrame();
    EXPECT_EQ(writes, writesWhileDying);
    EXPECT_EQ(Tweens::AliveCount(), 0u) << "released, suspended or not";
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(tied.IsAlive());
}

const ControlCall kCalls[] = {
    {"Nothing", [](const Tween&) {}, false},
    {"NothingWhileSuspended", [](const Tween&) {}, true},
    {"Finish", [](const Tween& t) { t.Finish(); }, false},
    {"FinishWhileSuspended", [](const Tween& t) { t.Finish(); }, true},
    {"Replay", [](const Tween& t) { t.Replay(); }, false},
    {"ReplayWithoutDelay", [](const Tween& t) { t.Replay(false); }, true},
    {"ReturnToStart", [](const Tween& t) { t.ReturnToStart(); }, false},
    {"ReturnToStartWhileSuspended", [](const Tween& t) { t.ReturnToStart(); }, true},
    {"RunBackward", [](const Tween& t) { t.RunBackward(); }, true},
    {"RunForward", [](const Tween& t) { t.RunForward(); }, true},
    {"Resume", [](const Tween& t) { t.Resume(); }, true},
};

std::string CaseName(const ::testing::TestParamInfo<ControlCall>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(EachCall, ControlAfterTargetGone, ::testing::ValuesIn(kCalls), CaseName);

// A scene load destroys the old scene's objects and builds the new one before the frame's
// tween pass: a builder that finishes an old tween meets a target that is gone.
TEST_F(TargetGone, FinishFromTheBuilderOfTheNextSceneTouchesNothing) {
    engine::SceneManager::Register("Next", [this](engine::Scene&) {
        move.Finish();
        tied.Finish();
    });
    engine::SceneManager::Load("Next", engine::LoadMode::Single);
    const int writesBefore = writes;
    Engine::RunFrame();
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(Tweens::AliveCount(), 0u);
}

}  // namespace
