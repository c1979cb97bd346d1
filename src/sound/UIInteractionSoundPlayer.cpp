/*
 * Subscribes to its object's button at creation and, on a click, asks the shared table for the
 * sound type set at that moment.
 */
#include "sound/UIInteractionSoundPlayer.h"

#include "platform/scene/SceneObject.h"

void UIInteractionSoundPlayer::OnCreate() {
    auto* button = Object().Find<engine::ui::Button>();
    if (!button) return;
    Button = engine::Ref<engine::ui::Button>(*button);
    // The handler holds a reference instead of this, so a click after the player is gone does
    // nothing.
    engine::Ref<UIInteractionSoundPlayer> self(*this);
    button->Clicked().Add([self] {
        if (const UIInteractionSoundPlayer* player = self.Get()) UICachedData::Instance().Play(player->soundType);
    });
}
