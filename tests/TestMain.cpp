#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace {

// Every test starts from the state a fresh boot has.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ResetRegistry::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetRegistry::ResetAll(); }
};

// An error logged during a test fails it, unless the test holds a LogCapture: one that looks at
// the log has said which errors it expects.
void FailOnUnexpectedErrors() {
    engine::Log::AddListener([](const engine::LogEntry& entry) {
        if (entry.level != engine::LogLevel::Error || engine::LogCapture::AnyLive()) return;
        if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
        ADD_FAILURE() << "unexpected error logged: " << entry.text;
    });
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Expected errors are asserted through captures; only keep stderr for the surprising ones.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    FailOnUnexpectedErrors();
    return RUN_ALL_TESTS();
}
