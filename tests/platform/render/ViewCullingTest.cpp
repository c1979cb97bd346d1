// Shapes wholly outside the camera's view are left out of the frame; nothing that reaches into
// it is, however it is placed, turned, sized or moved.
#include <cmath>
#include <functional>
#include <ostream>

#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/RenderScene.h"
#include "support/CaseNames.h"

using engine::Color;
using engine::MaskInteraction;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;
using rendertest::Near;

namespace {

constexpr Color kBackground{0.1f, 0.1f, 0.15f};

// Half the view's height and width on the play plane, 40 units from the fixture's camera,
// whose frame is 16:9.
float HalfHeight() { return 40 * std::tan(engine::Camera::kDefaultFieldOfView * 0.5f * engine::kDegToRad); }
float HalfWidth() { return HalfHeight() * 16 / 9; }

struct Placing {
    const char* name;
    // A function, so the position is worked out when the test runs and not while the static list
    // of cases is being built.
    std::function<Vector3()> at;
    Vector2 size;
    float turn;  // degrees about the view axis
    float glow;
    bool shown;
};
// GoogleTest finds this through the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const Placing& p, std::ostream* os) { *os << p.name; }

class ViewCulling : public rendertest::RenderScene, public ::testing::WithParamInterface<Placing> {};

TEST_P(ViewCulling, AShapeIsLeftOutOnlyWhenWhollyOutsideTheView) {
    const Placing& p = GetParam();
    auto& sprite = MakeShape("Piece", ShapeKind::RoundedBox, p.at(), p.size, {1, 0, 0});
    sprite.GetTransform().SetEulerAngles({0, 0, p.turn});
    engine::ShapeStyle style = sprite.Style();
    style.glow = p.glow;
    sprite.SetStyle(style);
    Frame();
    // The piece is the scene's one shape, so the count of the last frame is 1 when it was drawn
    // and 0 when it was culled.
    EXPECT_EQ(engine::Renderer::Stats().shapes, p.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placings, ViewCulling,
    ::testing::Values(
        Placing{"in the middle", [] { return Vector3{0, 0, 0}; }, {2, 2}, 0, 0, true},
        Placing{"far to the right", [] { return Vector3{HalfWidth() + 100, 0, 0}; }, {2, 2}, 0, 0, false},
        Placing{"just past the left edge", [] { return Vector3{-HalfWidth() - 1.1f, 0, 0}; }, {2, 2}, 0, 0, false},
        Placing{"far above", [] { return Vector3{0, HalfHeight() + 50, 0}; }, {2, 2}, 0, 0, false},
        Placing{"behind the camera", [] { return Vector3{0, 0, -60}; }, {2, 2}, 0, 0, false},
        Placing{"centre outside edge inside", [] { return Vector3{HalfWidth() + 1, 0, 0}; }, {4, 2}, 0, 0, true},
        Placing{"wider than the view, centre far off", [] { return Vector3{HalfWidth() + 300, 0, 0}; }, {700, 2}, 0,
                0, true},
        Placing{"long bar outside", [] { return Vector3{HalfWidth() + 5, 0, 0}; }, {1, 14}, 0, 0, false},
        Placing{"long bar turned into the view", [] { return Vector3{HalfWidth() + 5, 0, 0}; }, {1, 14}, 90, 0, true},
        Placing{"glow reaching in", [] { return Vector3{HalfWidth() + 2, 0, 0}; }, {1, 1}, 0, 2, true},
        Placing{"far behind the plane yet in view", [] { return Vector3{HalfWidth() + 5, 0, 60}; }, {2, 2}, 0, 0,
                true}),
    testsupport::PrintedName{});

class ViewFollowing : public rendertest::RenderScene {
protected:
    // A small scene of two materials, a mask with a piece inside it, and a line.
    static void Build(float dx) {
        // Each call makes its own materials, so a copy that was not culled could not hide in the
        // draws of another.
        auto stone = std::make_shared<engine::Material>("Stone");
        auto lamp = std::make_shared<engine::Material>("Lamp");
        lamp->SetFloat("_Emission", 1);
        for (int i = 0; i < 6; ++i) {
            auto& tile = MakeShape("Tile", ShapeKind::RoundedBox, {dx + static_cast<float>(i) * 3 - 8, -6, 0}, {2, 2},
                                   {1, 1, 1});
            tile.SetMaterial(i % 2 == 0 ? stone : lamp);
            // Orders cycle by three and materials by two, so each order holds one tile of either
            // material: order 0 has tiles 0 and 3, stone and lamp.
            tile.SetOrderInLayer(i % 3);
        }
        auto& inside = MakeShape("Inside", ShapeKind::Circle, {dx, 3, 0}, {8, 8}, {1, 0, 1});
        inside.SetMasking(MaskInteraction::VisibleInsideMask);
        auto& mask = engine::SceneObject::Create("Mask");
        // The window covers dx to dx + 4, the right half of the circle, so the picture shows a cut
        // edge.
        mask.GetTransform().SetPosition({dx + 2, 3, 0});
        engine::ShapeStyle window;
        window.size = {4, 8};
        mask.Attach<engine::SpriteMask>().SetStyle(window);
        auto& line = engine::SceneObject::Create("Thread").Attach<engine::LineRenderer>();
        line.SetPoints({{dx - 10, 8, 0}, {dx, 9, 0}, {dx + 10, 8, 0}});
    }
};

TEST_F(ViewFollowing, ShapesThatMoveTurnOrGrowIntoTheViewAreDrawn) {
    auto& mover = MakeShape("Mover", ShapeKind::RoundedBox, {HalfWidth() + 10, 0, 0}, {2, 2}, {1, 0, 0});
    auto& grower = MakeShape("Grower", ShapeKind::RoundedBox, {-HalfWidth() - 3, 0, 0}, {1, 1}, {0, 1, 0});
    auto& folder = engine::SceneObject::Create("Folder");
    auto& hanging = MakeShape("Hanging", ShapeKind::RoundedBox, {0, HalfHeight() + 3, 0}, {2, 2}, {0, 0, 1});
    hanging.GetTransform().SetParent(&folder.GetTransform());
    // Drawing once with everything out of view makes the next frame prove that the changes are
    // noticed, and not just the starting places.
    Frame();
    EXPECT_EQ(engine::Renderer::Stats().shapes, 0);

    mover.GetTransform().SetPosition({5, 0, 0});
    engine::ShapeStyle bigger = grower.Style();
    // The centre stays 3 outside the left edge. A half width of 5 now reaches 2 inside, where the
    // test samples 1 from the edge.
    bigger.size = {10, 10};
    grower.SetStyle(bigger);
    // The child itself is not touched. Its centre goes from 3 above the top edge to the same
    // distance on the right, about 15.5, which is in view as the half width is about 22.
    folder.GetTransform().SetEulerAngles({0, 0, -90});  // the level turns: what hung above comes to the right
    const auto frame = Frame();
    EXPECT_EQ(engine::Renderer::Stats().shapes, 3);
    EXPECT_TRUE(Near(At(frame, {5, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(Near(At(frame, {-HalfWidth() + 1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(At(frame, {HalfHeight() + 3, 0, 0}), {0, 0, 1}));
}

TEST_F(ViewFollowing, CopiesOutOfViewAddNeitherShapesNorDraws) {
    Build(0);
    const auto alone = Frame();
    // Taken as a copy, so that the later frame does not change the numbers to compare with.
    const engine::FrameStats one = engine::Renderer::Stats();
    // The nearest copy is centred at x 60 and its line starts at 50, well past the view's edge at
    // about 22.
    for (int copy = 1; copy <= 40; ++copy) Build(static_cast<float>(copy) * 60);
    // Compares the frames byte for byte. It also has to stand before the two checks below, which
    // read the counts of the frame drawn here.
    EXPECT_EQ(Frame(), alone);
    EXPECT_EQ(engine::Renderer::Stats().shapes, one.shapes);
    EXPECT_EQ(engine::Renderer::Stats().drawCalls, one.drawCalls);
}

}  // namespace
