#pragma once

// Silences the music player's ambience at once, leaving it playing; nothing when there is no
// music player or it has no ambience.
void SilenceAmbience();
