#pragma once

namespace engine {

// Whether the run is on a device with a touchscreen: the window backend asks the system when
// the display opens (or the command line says so), so on-screen controls can show before the
// first touch.
class TouchDevice {
public:
    [[nodiscard]] static bool IsPresent();
    static void SetPresent(bool present);
};

}  // namespace engine
