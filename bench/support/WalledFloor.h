#pragma once

namespace benchsupport {

// A floor 60 wide with a wall 5 high at each end: the heroine runs on it, turning at the walls.
void BuildWalledFloor();

}  // namespace benchsupport
