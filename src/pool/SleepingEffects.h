#pragma once

namespace engine {
class SceneObject;
}

namespace ObjectPoolSystem {

// A one-shot effect still playing below an object that goes to sleep would play again when the
// object wakes for its next use (its own object stays active): each is stopped and cleared, and
// one that deactivates itself when done is deactivated now, as its end would have done.
void FinishEffectsBelow(engine::SceneObject& object);

}  // namespace ObjectPoolSystem
