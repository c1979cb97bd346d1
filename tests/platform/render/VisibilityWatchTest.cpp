// A watch reports when any drawn part of its object comes into the camera's view and when all
// of it has left, by the same bounds the renderer culls by, without a window.
#include "platform/render/VisibilityWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"
#include "support/CaseNames.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Counts the reports its object gets.
class SeenCounter : public engine::Component {
public:
    int shown = 0;
    int hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

// Half the view's height and width on the play plane, 40 units from a camera whose screen is
// 16:9 (the default screen).
float HalfHeight() { return 40 * std::tan(engine::Camera::kDefaultFieldOfView * 0.5f * engine::kDegToRad); }
float HalfWidth() { return HalfHeight() * 16 / 9; }

class VisibilityWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cameraObject = engine::SceneObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -40});
        camera = &cameraObject.Attach<engine::Camera>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    // An object with a watch and a 1 × 1 box drawn on a child, `offset` from the object.
    engine::SceneObject& Watched(Vector3 at, Vector3 offset = {}, Vector2 size = {1, 1}) {
        auto& root = engine::SceneObject::Create("Watched");
        root.GetTransform().SetPosition(at);
        auto& piece = engine::SceneObject::Create("Piece", &root.GetTransform());
        piece.GetTransform().SetLocalPosition(offset);
        engine::ShapeStyle style;
        style.kind = engine::ShapeKind::RoundedBox;
        style.size = size;
        sprite = &piece.Attach<engine::SpriteRenderer>();
        sprite->SetStyle(style);
        counter = &root.Attach<SeenCounter>();
        watch = &root.Attach<engine::VisibilityWatch>();
        return root;
    }

    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    SeenCounter* counter = nullptr;
    engine::VisibilityWatch* watch = nullptr;
};

struct Edge {
    const char* name;
    Vector3 (*at)();
    Vector2 size;
    bool seen;
};
void PrintTo(const Edge& e, std::ostream* os) { *os << e.name; }

class VisibilityAtTheEdges : public VisibilityWatchTest, public ::testing::WithParamInterface<Edge> {};

TEST_P(VisibilityAtTheEdges, AnyPartInsideTheViewIsSeen) {
    const Edge& e = GetParam();
    Watched(e.at(), {}, e.size);
    engine::Engine::RunFrame();
    EXPECT_EQ(watch->IsSeen(), e.seen);
    EXPECT_EQ(counter->shown, e.seen ? 1 : 0);
    EXPECT_EQ(counter->hidden, 0) << "a watch starts unseen";
}

INSTANTIATE_TEST_SUITE_P(
    Placings, VisibilityAtTheEdges,
    ::testing::Values(Edge{"in the middle", [] { return Vector3{}; }, {1, 1}, true},
                      Edge{"a sliver inside the right edge", [] { return Vector3{HalfWidth() + 0.45f, 0, 0}; }, {1, 1},
                           true},
                      Edge{"just past the right edge", [] { return Vector3{HalfWidth() + 0.55f, 0, 0}; }, {1, 1},
                           false},
                      Edge{"a sliver below the top edge", [] { return Vector3{0, HalfHeight() + 0.45f, 0}; }, {1, 1},
                           true},
                      Edge{"just above the top edge", [] { return Vector3{0, HalfHeight() + 0.55f, 0}; }, {1, 1}, false},
                      Edge{"past the left edge", [] { return Vector3{-HalfWidth() - 0.55f, 0, 0}; }, {1, 1}, false},
                      Edge{"past the bottom edge", [] { return Vector3{0, -HalfHeight() - 0.55f, 0}; }, {1, 1}, false},
                      Edge{"centre outside, wide enough to reach in", [] { return Vector3{HalfWidth() + 2, 0, 0}; },
                           {5, 1}, true},
                      Edge{"behind the camera", [] { return Vector3{0, 0, -60}; }, {1, 1}, false}),
    testsupport::PrintedName{});

TEST_F(VisibilityWatchTest, ReportsOnceOnEachCrossingAsThingsMove) {
    auto& root = Watched({HalfWidth() + 5, 0, 0});
    engine::Engine::RunFrames(2);
    EXPECT_EQ(counter->shown, 0);

    root.GetTransform().SetPosition({HalfWidth() - 1, 0, 0});
    engine::Engine::RunFrames(3);
    EXPECT_EQ(counter->shown, 1) << "once on coming in, not every frame it stays";
    // Seen through a part that moves on its own, below the watched object.
    sprite->GetTransform().SetLocalPosition({10, 0, 0});
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->hidden, 1);
    sprite->GetTransform().SetLocalPosition({});
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->shown, 2);

    // The camera moving away has the same effect as the object moving.
    camera->GetTransform().SetPosition({-40, 0, -40});
    engine::Engine::RunFrame();
    EXPECT_FALSE(watch->IsSeen());
    EXPECT_EQ(counter->hidden, 2);
}

TEST_F(VisibilityWatchTest, WhatIsNotDrawnIsNotSeen) {
    Watched({});
    engine::Engine::RunFrame();
    ASSERT_EQ(counter->shown, 1);

    sprite->SetEnabled(false);
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->hidden, 1) << "a renderer switched off draws nothing";
    sprite->SetEnabled(true);
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->shown, 2);

    camera->SetEnabled(false);
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->hidden, 2) << "with no camera running nothing is drawn";
    camera->SetEnabled(true);
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->shown, 3);

    watch->SetEnabled(false);
    EXPECT_FALSE(watch->IsSeen());
    EXPECT_EQ(counter->hidden, 3) << "a watch switched off while seen reports the leave at once";
    engine::Engine::RunFrame();
    EXPECT_EQ(counter->shown, 3);
}

TEST_F(VisibilityWatchTest, TheViewFollowsTheScreensShape) {
    // Inside a 16:9 view, outside a phone's upright one.
    Watched({HalfWidth() - 2, 0, 0});
    engine::Engine::RunFrame();
    ASSERT_TRUE(watch->IsSeen());
    engine::ui::Screen::SetSize({720, 1600});
    engine::Engine::RunFrame();
    EXPECT_FALSE(watch->IsSeen());
}

}  // namespace

namespace {

// A small watch may rest (it rests only far from any view): it reports the leave, is judged no
// more, and once woken in view is seen again; one whose parts reach far may not rest.
TEST_F(VisibilityWatchTest, ARestingWatchIsUnseenAndSeenAgainOnWaking) {
    Watched({0, 0, 0});
    engine::Engine::RunFrame();
    ASSERT_TRUE(watch->IsSeen());
    watch->SetResting(true);
    ASSERT_TRUE(watch->IsResting());
    EXPECT_FALSE(watch->IsSeen());
    EXPECT_EQ(counter->hidden, 1);
    engine::Engine::RunFrames(2);
    EXPECT_EQ(counter->shown, 1) << "not judged while resting";

    watch->Object().Deactivate();  // a restart puts it away and back while it rests
    watch->Object().Activate();
    watch->SetResting(false);
    engine::Engine::RunFrame();
    EXPECT_TRUE(watch->IsSeen());
    EXPECT_EQ(counter->shown, 2);

    Watched({0, 0, 0}, {}, {2 * engine::Component::kRestReach, 1});
    EXPECT_FALSE(watch->MayRest());
}

}  // namespace
