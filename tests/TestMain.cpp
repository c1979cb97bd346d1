#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace {

// Every test starts from the state a fresh boot has.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ResetRegistry::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetRegistry::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Expected errors are asserted through captures; only keep stderr for the surprising ones.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return RUN_ALL_TESTS();
}
