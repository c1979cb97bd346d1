/*
 * Shared fixture for UI tests that grows an interface tree one node at a time. The element
 * builders stack: MakeButton adds a Button to what MakeImage made, and MakeImage adds an Image to
 * what MakeRect made, so placement is decided in MakeRect alone. Callers use the returned
 * component to reach the scene object or to nest further elements.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace uitest {

using engine::Vector2;
using engine::SceneObject;
namespace ui = engine::ui;

// Builds small interfaces on the 1280 x 720 headless screen; elements hang from the lower-left
// corner of their parent so positions read as plain coordinates.
class UiScene : public ::testing::Test {
protected:
    // The builders keep no handle to what they create, so this reset is what clears one test's
    // objects before the next.
    void TearDown() override { engine::Engine::Reset(); }

    static ui::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto& object = SceneObject::Create(name);
        auto& canvas = object.Attach<ui::Canvas>();
        canvas.SetSortOrder(sortOrder);
        object.Attach<ui::UiRect>();
        return canvas;
    }

    // The parent is a component or a scene object.
    template <typename Parent>
    static ui::UiRect& MakeRect(const std::string& name, Parent& parent, Vector2 min = {0, 0},
                                Vector2 size = {100, 100}) {
        SceneObject& object = SceneObject::Create(name, &parent.GetTransform());
        auto& rect = object.Attach<ui::UiRect>();
        // With anchors and pivot at {0, 0}, the anchored position is the offset between the two
        // lower-left corners: min {100, 50} and size {600, 400} cover 100 to 700 across and 50 to
        // 450 up in the parent.
        rect.SetAnchors({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSize(size);
        return rect;
    }

    template <typename Parent>
    static ui::Image& MakeImage(const std::string& name, Parent& parent, Vector2 min = {0, 0},
                                Vector2 size = {100, 100}) {
        ui::UiRect& rect = MakeRect(name, parent, min, size);
        return rect.Object().Attach<ui::Image>();
    }

    template <typename Parent>
    static ui::Button& MakeButton(const std::string& name, Parent& parent, Vector2 min = {0, 0},
                                  Vector2 size = {100, 100}) {
        ui::Image& image = MakeImage(name, parent, min, size);
        return image.Object().Attach<ui::Button>();
    }
};

}  // namespace uitest
