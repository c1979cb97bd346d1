#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "negative_map/NegativeMapMask.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "stage/StageObjectsFixture.h"

namespace testsupport {

// A level of the stage fixture with an inverted-world mask; the heroine is moved by hand.
class NegativeMapTest : public StageObjectsTest {
public:
    static constexpr float kRow = 0.5f;  // touch pieces: the centre of the row she runs in

    // Frames until `seconds` of real time have passed.
    static void Wait(double seconds) {
        const double until = engine::Time::RealNow() + seconds;
        for (int i = 0; i < 10000 && engine::Time::RealNow() < until; ++i) Steps(1);
    }

protected:
    void Load(std::vector<Placed> placed) {
        placed.push_back({"Negative Map Mask", {0, 0, 0}});
        StageObjectsTest::Load(placed);
        Steps(8);  // the pieces' frame waits have hidden them
        mask = NegativeMapMask::Instance();
        ASSERT_NE(mask, nullptr);
        NegativeMapMask::OnActive().Add([this](bool on) { raised.push_back(on); });
    }

    // The first copy of a template placed in the inverted world's folder.
    template <typename T>
    T* Piece(const std::string& address) const {
        for (engine::Transform* pool : manager->NegativeMapFolder()->Children()) {
            if (pool->Object().Name() != address + "_GlobalPool") continue;
            for (engine::Transform* copy : pool->Children()) {
                if (T* t = copy->Object().Find<T>()) return t;
            }
        }
        return nullptr;
    }

    // Frames until the mask has finished changing.
    void Settle() {
        for (int i = 0; i < 1000 && (mask->NowChanged() || GameManager::PauseRequests() > 0); ++i) Steps(1);
        ASSERT_FALSE(mask->NowChanged());
    }

    NegativeMapMask* mask = nullptr;
    std::vector<bool> raised;  // every OnActive, in order
};

}  // namespace testsupport
