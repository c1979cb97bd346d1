#pragma once

namespace content {

// "Main Background", the outro's backdrop: the grey birch forest in the rain, with a clear sky
// waiting behind it for the weather to clear (Outro_Forest).
void RegisterMainBackgroundScene();

inline constexpr const char* kMainBackgroundScene = "Main Background";

}  // namespace content
