/*
 * Gives a sound source an output group by searching the current mixer's groups for a name
 * fragment; a source that already has a group is left alone.
 */
#include "sound/MixerRouting.h"

#include "platform/audio/SoundMixer.h"

namespace sound {
namespace {

void Route(engine::SoundSource& source, std::string_view fragment) {
    if (source.OutputGroup()) return;  // authored routing stays
    const auto& mixer = engine::SoundMixer::Current();
    if (!mixer) return;
    const auto groups = mixer->GroupsMatching(fragment);
    // The first match wins; with no match the source stays ungrouped.
    if (!groups.empty()) source.SetOutputGroup(groups.front());
}

}  // namespace

void RouteToEffects(engine::SoundSource& source) { Route(source, "Effects"); }
void RouteToMusic(engine::SoundSource& source) { Route(source, "Music"); }

}  // namespace sound
