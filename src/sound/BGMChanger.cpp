/*
 * Hands this changer's clip to the music player, unless a flag shared by all changers asks for one
 * change to be skipped. The first Change that finds the flag set uses it up, and disabling any
 * changer clears it.
 */
#include "sound/BGMChanger.h"

#include "platform/core/ResetRegistry.h"
#include "sound/BGMPlayer.h"

namespace {

bool& Ignore() {
    static bool ignore = false;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("BGMChanger::IgnoreToBeChanged", [] { ignore = false; });
    return ignore;
}

}  // namespace

bool BGMChanger::IgnoreToBeChanged() { return Ignore(); }
void BGMChanger::SetIgnoreToBeChanged(bool value) { Ignore() = value; }

void BGMChanger::Change() {
    // The flag is used up even when this changer has no clip.
    if (Ignore()) {
        Ignore() = false;
        return;
    }
    if (clip) BGMPlayer::Instance()->SetMusic(clip, fadeDuration);
}

void BGMChanger::OnDisable() {
    Component::OnDisable();
    Ignore() = false;
}
