#pragma once

namespace benchsupport {

// Every heap allocation of the process so far: ours, the standard library's and the C
// libraries' (Box2D, OpenAL), all of which end in malloc.
long long HeapAllocations();

}  // namespace benchsupport
