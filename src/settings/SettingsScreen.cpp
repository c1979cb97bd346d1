/*
 * Holds one working copy of the player's settings, fills the rows from it and writes it to the
 * save store on the way out. OnCreate reads what was stored, lays the live state of the window,
 * renderer, bindings and game over it, then wires the rows and shows the first page. From there a
 * row's onChanged updates working_ and passes the value on to the part of the game it concerns.
 * Close and OnDestroy both go through Store, whose flag keeps it to one write. Touch editing hides
 * the panel and hands over to TouchEditView until EndTouchEdit.
 */
#include "settings/SettingsScreen.h"

#include "platform/audio/SoundMixer.h"
#include "platform/input/MenuInput.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "core/GameManager.h"
#include "sound/UICachedData.h"

namespace settings {

// The last preset that fits in both directions wins, which relies on kWindowSizes growing from
// front to back. A window of 1500 by 900 fits 960x540 and 1280x720 but not 1600x900, so the result
// is 1.
int SettingsScreen::WindowSizeIndex(int width, int height) {
    int found = 0;
    for (std::size_t i = 0; i < kWindowSizes.size(); ++i) {
        if (kWindowSizes[i].width <= width && kWindowSizes[i].height <= height) found = static_cast<int>(i);
    }
    return found;
}

void SettingsScreen::OnCreate() {
    engine::Component::OnCreate();
    working_ = PlayerSettings::Read(engine::SaveStore::Main());
    working_.showFrameTime = engine::Renderer::IsStatsOverlayShown();  // F3 may have changed it
    working_.extraAirJump = GameManager::ExtraAirJump();  // --assist may have turned it on
    working_.safeGround = GameManager::SafeGround();
    // The window as it is now: the player may have resized it since it was stored.
    if (engine::Window::IsVisible()) working_.window = engine::Window::Settings();
    working_.controls = engine::ActionBindings::Current();
    working_.touch = TouchLayout::Current();
    // Adding 0.5 before the cast rounds to the nearest percent, so 0.699 becomes 70 and not 69.
    // The result has to equal an entry of kGameSpeeds for ShowValues to find its row.
    working_.gameSpeed = PlayerSettings::SnapGameSpeed(static_cast<int>(GameManager::GameSpeed() * 100 + 0.5f));
    Wire();
    // Wiring first does no harm to the sliders and choices: their Show raises no onChanged, so
    // filling them in applies nothing.
    ShowValues();
    ShowPage(0);
}

// Connects each row to its setting. The handlers hold a Ref instead of this and test it first, so
// one that runs after the screen is gone does nothing. A row that is not set in the scene is
// skipped.
void SettingsScreen::Wire() {
    const engine::Ref<SettingsScreen> self(this);
    if (auto* s = music.Get()) s->onChanged.Add([self](float v) {
        if (!self) return;
        self->working_.audio.musicVolume = v;
        if (auto mixer = engine::SoundMixer::Current()) self->working_.audio.ApplyTo(*mixer);
    });
    if (auto* s = effects.Get()) s->onChanged.Add([self](float v) {
        if (!self) return;
        self->working_.audio.effectsVolume = v;
        if (auto mixer = engine::SoundMixer::Current()) self->working_.audio.ApplyTo(*mixer);
        // Effects are heard only when one plays: a click at the new volume.
        UICachedData::Instance().Play(UISoundType::click);
    });
    if (auto* c = fullscreen.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        self->working_.window.fullscreen = i == 1;
        // A toggle has no target state, so it is called only when the window differs from the
        // choice; otherwise it would flip the window away from what the row shows.
        if (engine::Window::IsVisible() && engine::Window::Settings().fullscreen != (i == 1)) {
            engine::Window::ToggleFullscreen();
        }
    });
    if (auto* c = windowSize.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        // The row's index goes straight into the array, so the row's choices must match
        // kWindowSizes in order and number.
        const WindowSize size = kWindowSizes[static_cast<std::size_t>(i)];
        self->working_.window.width = size.width;
        self->working_.window.height = size.height;
        engine::Window::Resize(size.width, size.height);
    });
    // Makes the handler for one on/off field of EffectSettings, picked by a member pointer. Change
    // gets the whole struct, so the other fields go along with the values they have in working_.
    auto flag = [self](bool engine::EffectSettings::*field) {
        return [self, field](int i) {
            if (!self) return;
            self->working_.effects.*field = i == 1;
            engine::EffectSettings::Change(self->working_.effects);
        };
    };
    if (auto* c = reduceFlashing.Get()) c->onChanged.Add(flag(&engine::EffectSettings::reduceFlashing));
    if (auto* c = reduceMotion.Get()) c->onChanged.Add(flag(&engine::EffectSettings::reduceMotion));
    if (auto* c = frameTime.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        self->working_.showFrameTime = i == 1;
        engine::Renderer::SetStatsOverlay(i == 1);
    });
    if (auto* c = showTimer.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        self->working_.showTimer = i == 1;
        PlayerSettings::ShowTimer(i == 1);
    });
    if (auto* c = ghost.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        self->working_.ghost = i == 1;
        PlayerSettings::ShowGhost(i == 1);
    });
    if (auto* c = extraAirJump.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        self->working_.extraAirJump = i == 1;
        GameManager::SetExtraAirJump(i == 1);
    });
    if (auto* c = safeGround.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        self->working_.safeGround = i == 1;
        GameManager::SetSafeGround(i == 1);
    });
    if (auto* c = gameSpeed.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        // As with the window sizes, the row's choices must follow kGameSpeeds entry for entry. The
        // table holds percents and the game takes a factor, hence the division.
        self->working_.gameSpeed = PlayerSettings::kGameSpeeds[static_cast<std::size_t>(i)];
        GameManager::SetGameSpeed(static_cast<float>(self->working_.gameSpeed) / 100.0f);
    });
    if (auto* c = controls.Get()) c->onChanged.Add([self](const engine::ActionBindings& bindings) {
        if (!self) return;
        self->working_.controls = bindings;
        engine::ActionBindings::Change(bindings);
    });
    if (auto* c = touchSize.Get()) c->onChanged.Add([self](int i) {
        if (!self) return;
        TouchLayout layout = self->working_.touch;
        // Index 0 is the smallest size and each choice adds one step; ShowValues does the reverse
        // to find the index. Starting from the working layout keeps the button places.
        layout.size = TouchLayout::kMinSize + TouchLayout::kSizeStep * i;
        self->ChangeTouch(layout);
    });
    if (auto* b = editPlaces.Get()) b->Clicked().Add([self] {
        if (self) self->EditTouchPlaces();
    });
    if (auto* b = resetTouch.Get()) b->Clicked().Add([self] {
        // Puts back the size as well as the places, unlike TouchEditView::Reset, which keeps the
        // size.
        if (self) self->ChangeTouch(TouchLayout{});
    });
    if (auto* v = touchEdit.Get()) v->onChanged.Add([self](const TouchLayout& layout) {
        // The view has already put the layout in force through TouchLayout::Change, so only the
        // copy to be stored is updated here.
        if (self) self->working_.touch = layout;
    });
    if (auto* b = touchEditDone.Get()) b->Clicked().Add([self] {
        if (self) self->EndTouchEdit();
    });
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (auto* b = tabs[i].button.Get()) b->Clicked().Add([self, i] {
            if (self) self->ShowPage(static_cast<int>(i));
        });
    }
}

// Brings the rows in line with working_. It uses Show throughout, which for sliders and choices
// tells nobody, so it can run from inside a row's own handler, as ChangeTouch does.
void SettingsScreen::ShowValues() {
    const PlayerSettings& w = working_;
    if (auto* s = music.Get()) s->Show(w.audio.musicVolume);
    if (auto* s = effects.Get()) s->Show(w.audio.effectsVolume);
    if (auto* c = fullscreen.Get()) c->Show(w.window.fullscreen ? 1 : 0);
    if (auto* c = windowSize.Get()) c->Show(WindowSizeIndex(w.window.width, w.window.height));
    if (auto* c = reduceFlashing.Get()) c->Show(w.effects.reduceFlashing ? 1 : 0);
    if (auto* c = reduceMotion.Get()) c->Show(w.effects.reduceMotion ? 1 : 0);
    if (auto* c = frameTime.Get()) c->Show(w.showFrameTime ? 1 : 0);
    if (auto* c = extraAirJump.Get()) c->Show(w.extraAirJump ? 1 : 0);
    if (auto* c = showTimer.Get()) c->Show(w.showTimer ? 1 : 0);
    if (auto* c = ghost.Get()) c->Show(w.ghost ? 1 : 0);
    if (auto* c = safeGround.Get()) c->Show(w.safeGround ? 1 : 0);
    if (auto* c = controls.Get()) c->Show(w.controls);
    if (auto* c = touchSize.Get()) c->Show((w.touch.size - TouchLayout::kMinSize) / TouchLayout::kSizeStep);
    if (auto* c = gameSpeed.Get()) {
        // When no entry equals the working speed, the row keeps the choice it had.
        for (std::size_t i = 0; i < PlayerSettings::kGameSpeeds.size(); ++i) {
            if (PlayerSettings::kGameSpeeds[i] == w.gameSpeed) c->Show(static_cast<int>(i));
        }
    }
}

void SettingsScreen::OnEnable() {
    engine::Component::OnEnable();
    // Moving along the tabs turns to the page of the tab reached.
    navigatedTicket_ = engine::MenuInput::OnNavigated().Add([this](engine::ui::NavDirection, bool moved) {
        if (!moved) return;
        const engine::ui::Button* selected = engine::ui::EventSystem::Selected();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            // A selection that is not a tab matches none of them and leaves the page as it is.
            if (selected && tabs[i].button == selected) ShowPage(static_cast<int>(i));
        }
    });
}

void SettingsScreen::OnDisable() {
    engine::MenuInput::OnNavigated().Remove(navigatedTicket_);
    engine::Component::OnDisable();
}

void SettingsScreen::OnDestroy() {
    Store();  // a quit with the screen open keeps the changes too
    engine::Component::OnDestroy();
}

// Wakes the page at index, puts the others to sleep and tints the tabs to match. An index outside
// the tabs changes nothing. Tab clicks and menu moves both come through here, so the controls page
// stops waiting whichever way the player turns the page.
void SettingsScreen::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    page_ = index;
    if (auto* c = controls.Get()) c->StopWaiting();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool shown = static_cast<int>(i) == index;
        if (auto* page = tabs[i].page.Get()) shown ? page->WakeUp() : page->Sleep();
        if (auto* b = tabs[i].button.Get()) {
            if (auto* image = b->Object().Find<engine::ui::Image>()) {
                image->SetTint(shown ? engine::Color{1.0f, 0.78f, 0.34f} : engine::Color{0.45f, 0.38f, 0.30f});
            }
        }
    }
}

// Puts a layout in force and shows the rows again, since a reset changes the size without the size
// row being touched.
void SettingsScreen::ChangeTouch(const TouchLayout& layout) {
    working_.touch = layout;
    TouchLayout::Change(layout);
    ShowValues();
}

void SettingsScreen::EditTouchPlaces() {
    auto* view = touchEdit.Get();
    // Checked before the coverings are hidden: without a view nothing would open, and EndTouchEdit
    // would return early and never show them again.
    if (!view) return;
    for (const auto& g : coverings) {
        if (auto* rect = g.Get()) rect->Object().Deactivate();
    }
    view->Open(working_.touch);
}

void SettingsScreen::EndTouchEdit() {
    auto* view = touchEdit.Get();
    // A second call finds the view closed and leaves the selection alone.
    if (!view || !view->IsOpen()) return;
    view->Close();
    for (const auto& g : coverings) {
        if (auto* rect = g.Get()) rect->Object().Activate();
    }
    // The selection was on the view's buttons, which are now inactive, so it goes back to the
    // button that started the editing, after the coverings are active again.
    engine::ui::EventSystem::Select(editPlaces.Get());
}

// Writes working_ once in the screen's life. Changes made after the first call are not saved, so
// it belongs on the way out.
void SettingsScreen::Store() {
    if (stored_) return;
    stored_ = true;
    working_.Write(engine::SaveStore::Main());
}

void SettingsScreen::Close() {
    // Guards against a second Close, for instance from another press while the scene is still
    // unloading.
    if (closing_) return;
    closing_ = true;
    Store();
    // Started on its own (--scene), there is nothing under it to go back to.
    if (engine::SceneManager::ActiveName() == kSceneName) {
        GameManager::LoadScene(kTitleScene, 1);
        return;
    }
    // The callback takes its own copy of opener and does not touch this, because the screen
    // belongs to the scene being unloaded. OnDestroy still calls Store, which returns at once as
    // everything is written.
    engine::SceneManager::Unload(kSceneName, [opener = opener](bool) {
        if (auto* button = opener.Get()) engine::ui::EventSystem::Select(button);
    });
}

}  // namespace settings
