/*
 * Checks the walk over the interface tree: which elements it visits, in what order, with what
 * screen area and with what combined group effect. Each test builds a small tree with the
 * inherited builders, then compares what UiTree::Visit hands its visitor with a fixed list, with
 * the element's own layout or with UiTree::EffectOn. Siblings are expected in creation order, so
 * the order of the Make calls is part of a test's input.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTree.h"
#include "UiTestScene.h"

using engine::ui::CanvasGroup;
using engine::ui::UiOrder;
using engine::ui::UiTree;
using engine::ui::UiVisit;

namespace {

using Names = std::vector<std::string>;

class DrawOrder : public uitest::UiScene {
protected:
    static Names Walk(UiOrder order) {
        Names names;
        UiTree::Visit(order, [&](const UiVisit& v) {
            names.push_back(v.object.Name());
            return true;
        });
        return names;
    }
};

TEST_F(DrawOrder, CanvasesBySortOrderThenParentsBeforeChildren) {
    auto& front = MakeCanvas("front", 2);
    auto& back = MakeCanvas("back", 1);
    auto& tie = MakeCanvas("tie", 1);  // same order as "back", created later: drawn after it
    auto& panel = MakeRect("panel", back);
    MakeRect("a", panel);
    MakeRect("b", back);
    MakeRect("f", front);
    MakeRect("hidden", tie).Object().Deactivate();
    auto& nested = MakeRect("nested", tie);
    // Switching off this nested canvas takes out its own element and `underNested` as well,
    // although both objects stay active; `hidden` is left out for a different reason, being
    // inactive.
    nested.Object().Attach<engine::ui::Canvas>().SetEnabled(false);
    MakeRect("underNested", nested);

    const Names backToFront = Walk(UiOrder::BackToFront);
    EXPECT_EQ(backToFront, (Names{"back", "panel", "a", "b", "tie", "front", "f"}));
    const Names frontToBack = Walk(UiOrder::FrontToBack);
    EXPECT_EQ(frontToBack, Names(backToFront.rbegin(), backToFront.rend()));

    Names firstTwo;
    UiTree::Visit(UiOrder::BackToFront, [&](const UiVisit& v) {
        firstTwo.push_back(v.object.Name());
        // After "back" the size is 1 and the walk goes on; after "panel" it is 2, so false ends it
        // there.
        return firstTwo.size() < 2;
    });
    EXPECT_EQ(firstTwo, (Names{"back", "panel"})) << "a visitor can stop the walk";
}

TEST_F(DrawOrder, WalkAreasAgreeWithEachElementsOwnLayout) {
    // The screen is 1.5 times the reference resolution on both axes, so areas worked out without
    // the canvas scale would not match.
    engine::ui::Screen::SetSize({1920, 1080});
    auto& canvas = MakeCanvas("canvas");
    canvas.SetReferenceResolution({1280, 720});
    auto& panel = MakeRect("panel", canvas, {100, 50}, {600, 400});
    auto& folder = engine::SceneObject::Create("folder", &panel.GetTransform());
    auto& nested = MakeRect("nested", folder, {10, 10}, {300, 200});
    nested.Object().Attach<engine::ui::Canvas>();
    MakeRect("leaf", nested, {0, 0}, {0, 0}).Fill(8);

    int checked = 0;
    UiTree::Visit(UiOrder::FrontToBack, [&](const UiVisit& v) {
        const auto* rect = v.object.Find<engine::ui::UiRect>();
        // `folder` has no UiRect of its own, so the walk must report the area of the nearest one
        // above it, which is `panel`.
        const engine::ui::Bounds expected = rect ? rect->ScreenArea() : panel.ScreenArea();
        EXPECT_EQ(v.area, expected) << v.object.Name();
        ++checked;
        return true;
    });
    // The five are canvas, panel, folder, nested and leaf; without the count, a walk that visited
    // nothing would pass.
    EXPECT_EQ(checked, 5);
}

TEST_F(DrawOrder, NestedGroupsMultiplyAlphaAndCombineTheirLocks) {
    auto& canvas = MakeCanvas("canvas");
    auto& outer = MakeRect("outer", canvas);
    auto& inner = MakeRect("inner", outer);
    auto& leaf = MakeRect("leaf", inner);
    auto& outerGroup = outer.Object().Attach<CanvasGroup>();
    auto& innerGroup = inner.Object().Attach<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    outerGroup.SetBlocksPointers(false);
    innerGroup.SetAlpha(0.5f);
    innerGroup.SetInteractable(false);

    auto effect = UiTree::EffectOn(leaf.Object());
    ASSERT_TRUE(effect);
    // Alphas multiply, 0.5 x 0.5 = 0.25, while a lock needs only one group: `inner` alone turns
    // off interaction and `outer` alone turns off blocking.
    EXPECT_FLOAT_EQ(effect->alpha, 0.25f);
    EXPECT_FALSE(effect->interactable);
    EXPECT_FALSE(effect->blocksPointers);
    UiTree::Visit(UiOrder::BackToFront, [&](const UiVisit& v) {
        if (&v.object == &leaf.Object()) {
            EXPECT_FLOAT_EQ(v.effect.alpha, effect->alpha) << "the walk and the lookup agree";
            EXPECT_EQ(v.effect.interactable, effect->interactable);
        }
        return true;
    });

    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(UiTree::EffectOn(leaf.Object())->alpha, 0.5f) << "a switched-off group does nothing";
    canvas.SetEnabled(false);
    EXPECT_FALSE(UiTree::EffectOn(leaf.Object())) << "not shown without a running canvas";
    // An object with no canvas above it has no effect to report, just like one whose canvas is
    // switched off.
    EXPECT_FALSE(UiTree::EffectOn(engine::SceneObject::Create("loose")));
}

}  // namespace
