#include "objects/MapRotator.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/EffectSettings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "stage/StageManager.h"

namespace {

// The turn back upright after a restart is a roll of the whole view: slower with motion reduced.
TEST(MapRotator, TurningUprightTakesTwiceAsLongWithMotionReduced) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "as made");
        engine::EffectSettings::Change({.reduceMotion = reduced});
        const engine::LogCapture noLevels;  // a bare stage manager finds no chapter to load
        auto& manager = engine::SceneObject::Create("Stage Manager").Attach<stage::StageManager>();
        manager.Folder()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
        const double start = engine::Time::Now();
        double doneAt = -1;
        MapRotator::ResetRotate([&] { doneAt = engine::Time::Now(); });
        for (int frame = 0; frame < 300 && doneAt < 0; ++frame) engine::Engine::RunFrame();
        EXPECT_NEAR(doneAt - start, reduced ? 4.0 : 2.0, 0.05);
        engine::Engine::Reset();
    }
}

}  // namespace
