#pragma once

namespace content {

// "Local Reverb Zone", a level object: a region between two gates, each crossed inwards to run
// the zone's reverb and outwards to switch it off. Options: int the reverb preset, float1 and
// float2 its minimum and maximum distance, vector1 and vector2 the gates' (x, y, angle); the
// inner volume of a gate at angle 0 is on its right. "Music Zone", a level object: a gate whose
// inward crossing changes the music to the track of its int option (0 title, 1-4 the chapters,
// 5 the inverted world, 6 cutscenes, 7 the ending) with a fade of float1 seconds (2 when 0).
// Also the interface sound table "UI Cached Data".
void RegisterSoundTemplates();

}  // namespace content
