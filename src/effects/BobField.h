#pragma once

class FloatBob;

// Moves the bobs the view camera (the first running one) can see, once a frame in the tween
// pass, from one clock of the frames' game time: a bob out of view costs nothing and shows, as it
// comes into view, the place its clock gives. Bobs are kept in order along x, so a frame visits
// only those across the view. The view is taken about the camera's line of sight, wide enough
// for any turn about it.
class BobField {
public:
    static void Join(FloatBob& bob);
    static void Leave(FloatBob& bob);
    // A bob was carried other than by its bobbing: put in order again before the next pass.
    static void Carried();
    // The game time counted so far, as a frame tween's playhead counts it: a frame's time is
    // added in its tween pass.
    [[nodiscard]] static double Clock();
};
