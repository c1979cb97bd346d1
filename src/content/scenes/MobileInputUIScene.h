#pragma once

namespace content {

// "MobileInputUI": the on-screen Jump (bottom right) and Slow (bottom left) buttons and the
// first-play tutorial overlay.
void RegisterMobileInputUIScene();

}  // namespace content
