#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "sound/UICachedData.h"

namespace KivUI {
class SubCanvas;
}

// The pieces the interface scenes are built from, so every screen shares one look and scales
// from the same reference screen to a phone's.
namespace content::uiparts {

// Layouts are authored for this screen and scaled to the real one, half by width, half by
// height, so a phone in landscape gets the same proportions.
inline constexpr engine::Vector2 kReferenceResolution{1280, 720};

// Drawing order of the screens over a level (the fader sits above them all).
inline constexpr int kMobileInputOrder = 10;
inline constexpr int kInGameOrder = 20;
inline constexpr int kPauseOrder = 100;

inline constexpr engine::Color kInk{1.0f, 0.95f, 0.86f};       // warm white text
inline constexpr engine::Color kAmber{1.0f, 0.78f, 0.34f};     // keys, highlights, titles
inline constexpr engine::Color kShade{0.03f, 0.03f, 0.05f, 0.45f};  // backdrops behind text

// A screen's root: a canvas on the reference resolution, filling the screen, with a group.
engine::SceneObject& RootCanvas(const std::string& name, int sortOrder);

// An element hanging from `anchor` of its parent by its `pivot`, `offset` away, of `size`.
engine::SceneObject& Element(const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 offset, engine::Vector2 size);

// A full-screen panel that sleeps and wakes.
KivUI::SubCanvas& Panel(const std::string& name, engine::SceneObject& parent, bool sleepOnAwake);

// Text in the element's rectangle, in the glyph atlas font.
engine::ui::Text& Label(engine::SceneObject& on, std::string content, float fontSize, engine::Color tint = kInk,
                        engine::ui::HorizontalAlign align = engine::ui::HorizontalAlign::Center);

// A plain picture that pointers pass through.
void Backdrop(engine::SceneObject& on, const std::string& shape, engine::Color tint);

// The interface sound a button plays when clicked (the shared table "UI Cached Data"); menu
// buttons have the click already, page turns take click1.
void ClickSound(engine::ui::Button& button, UISoundType sound);

// A menu button centred `offset` from the middle of its parent, with its label.
engine::ui::Button& MenuButton(const std::string& name, engine::SceneObject& parent, const std::string& label,
                               engine::Vector2 offset);

}  // namespace content::uiparts
