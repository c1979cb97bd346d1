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
    void TearDown() override { engine::Engine::Reset(); }

    static ui::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto& object = SceneObject::Create(name);
        auto& canvas = object.Attach<ui::Canvas>();
        canvas.SetSortOrder(sortOrder);
        object.Attach<ui::UiRect>();
        return canvas;
    }

    static ui::UiRect& MakeRect(const std::string& name, engine::Component& parent, Vector2 min = {0, 0},
                                Vector2 size = {100, 100}) {
        auto& object = SceneObject::Create(name, &parent.GetTransform());
        auto& rect = object.Attach<ui::UiRect>();
        rect.SetAnchors({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSize(size);
        return rect;
    }

    static ui::Image& MakeImage(const std::string& name, engine::Component& parent, Vector2 min = {0, 0},
                                Vector2 size = {100, 100}) {
        return MakeRect(name, parent, min, size).Object().Attach<ui::Image>();
    }

    static ui::Button& MakeButton(const std::string& name, engine::Component& parent, Vector2 min = {0, 0},
                                  Vector2 size = {100, 100}) {
        return MakeImage(name, parent, min, size).Object().Attach<ui::Button>();
    }
};

}  // namespace uitest
