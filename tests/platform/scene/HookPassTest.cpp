#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/CaseNames.h"

using engine::Engine;
using engine::SceneObject;

namespace {

// Notes "<hook letter><id>" for its pass hooks (s step, f frame, l late, F first frame) and
// runs a one-off action from the first of them of the kind it is given.
class Actor : public engine::Component {
public:
    Actor(std::vector<std::string>& journal, char id) : journal_(&journal), id_(id) {}

    char actsIn = 0;
    std::function<void()> action;

protected:
    void OnFirstFrame() override { Note('F'); }
    void OnPhysicsStep() override { Note('s'); }
    void OnFrame() override { Note('f'); }
    void OnLateFrame() override { Note('l'); }

private:
    void Note(char hook) {
        journal_->push_back(std::string{hook, id_});
        if (hook != actsIn || !action) return;
        auto act = std::move(action);
        action = nullptr;
        act();
    }
    std::vector<std::string>* journal_;
    char id_;
};

enum class Act { Enable, Disable, Destroy, Deactivate, Activate, DisableThenEnable, Add };

struct PassCase {
    const char* label;
    char hook;  // the pass the actor acts in
    int actor;
    Act act;
    std::vector<int> targets;
    std::vector<int> offAtStart;  // disabled (or deactivated, for Activate) a frame before
    bool neverStarted;            // the targets are attached disabled and never had a first frame
    const char* expected;         // the two frames after the setup, "|" between them
};

void PrintTo(const PassCase& c, std::ostream* out) { *out << c.label; }

// Components 0..4 in creation order, each on its own object; "n" is one added by an action.
// The rule: a pass visits, in creation order, the components that had their first frame and run
// at the moment the pass reaches them; one attached during a pass waits for its first frame.
const PassCase kCases[] = {
    {"EnableLaterInFrame", 'f', 2, Act::Enable, {4}, {4}, false, "s0123 f01234 l01234 | s01234 f01234 l01234"},
    {"EnableEarlierInFrame", 'f', 2, Act::Enable, {0}, {0}, false, "s1234 f1234 l01234 | s01234 f01234 l01234"},
    {"EnableLaterInStep", 's', 2, Act::Enable, {4}, {4}, false, "s01234 f01234 l01234 | s01234 f01234 l01234"},
    {"EnableEarlierInLate", 'l', 2, Act::Enable, {0}, {0}, false, "s1234 f1234 l1234 | s01234 f01234 l01234"},
    {"EnableTwoEarlierThenTheRestRunOnce", 'f', 3, Act::Enable, {0, 1}, {0, 1}, false,
     "s234 f234 l01234 | s01234 f01234 l01234"},
    {"EnableEarlierAndLaterInStep", 's', 2, Act::Enable, {0, 4}, {0, 4}, false,
     "s1234 f01234 l01234 | s01234 f01234 l01234"},
    {"DisableLaterInFrame", 'f', 2, Act::Disable, {4}, {}, false, "s01234 f0123 l0123 | s0123 f0123 l0123"},
    {"DisableEarlierInFrame", 'f', 2, Act::Disable, {0}, {}, false, "s01234 f01234 l1234 | s1234 f1234 l1234"},
    {"DisableSelfInStep", 's', 2, Act::Disable, {2}, {}, false, "s01234 f0134 l0134 | s0134 f0134 l0134"},
    {"DisableThenEnableLaterInLate", 'l', 2, Act::DisableThenEnable, {3, 4}, {}, false,
     "s01234 f01234 l01234 | s01234 f01234 l01234"},
    {"DestroyLaterInFrame", 'f', 2, Act::Destroy, {4}, {}, false, "s01234 f01234 l01234 | s0123 f0123 l0123"},
    {"DestroySelfAndEarlierInStep", 's', 2, Act::Destroy, {0, 2}, {}, false,
     "s01234 f01234 l01234 | s134 f134 l134"},
    {"DeactivateLaterInStep", 's', 1, Act::Deactivate, {3, 4}, {}, false, "s012 f012 l012 | s012 f012 l012"},
    {"ActivateLaterInLate", 'l', 1, Act::Activate, {3}, {3}, false, "s0124 f0124 l01234 | s01234 f01234 l01234"},
    {"AddInStep", 's', 2, Act::Add, {}, {}, false, "s01234 Fn f01234n l01234n | s01234n f01234n l01234n"},
    {"AddInFrame", 'f', 2, Act::Add, {}, {}, false, "s01234 f01234 l01234 | Fn s01234n f01234n l01234n"},
    {"AddInLate", 'l', 4, Act::Add, {}, {}, false, "s01234 f01234 l01234 | Fn s01234n f01234n l01234n"},
    {"EnableNeverStartedLaterInStep", 's', 2, Act::Enable, {4}, {}, true,
     "s0123 F4 f01234 l01234 | s01234 f01234 l01234"},
    {"EnableNeverStartedLaterInFrame", 'f', 2, Act::Enable, {4}, {}, true,
     "s0123 f0123 l0123 | F4 s01234 f01234 l01234"},
};

// Joins the journal into runs of one hook letter: {"s0", "s1", "f0"} reads "s01 f0".
std::string Runs(const std::vector<std::string>& journal) {
    std::string out;
    char last = 0;
    for (const std::string& entry : journal) {
        if (entry == "|") {
            out += " |";
            last = 0;
            continue;
        }
        if (entry[0] != last) {
            if (!out.empty()) out += ' ';
            out += entry[0];
            last = entry[0];
        }
        out += entry[1];
    }
    return out;
}

class HookPass : public ::testing::TestWithParam<PassCase> {
protected:
    void TearDown() override { Engine::Reset(); }
    std::vector<std::string> journal;
};

TEST_P(HookPass, RunsWhatRunsWhenThePassReachesItInCreationOrder) {
    const PassCase& c = GetParam();
    std::vector<Actor*> actors;
    for (char id = '0'; id <= '4'; ++id) {
        actors.push_back(&SceneObject::Create(std::string{id}).Attach<Actor>(journal, id));
    }
    if (c.neverStarted) {
        for (int t : c.targets) actors[t]->SetEnabled(false);
    }
    Engine::RunFrame(0.02);  // one physics step per frame from here on
    for (int t : c.offAtStart) {
        if (c.act == Act::Activate) {
            actors[t]->Object().Deactivate();
        } else {
            actors[t]->SetEnabled(false);
        }
    }
    Engine::RunFrame(0.02);  // they are out of the pass lists, not just marked
    Actor& actor = *actors[c.actor];
    actor.actsIn = c.hook;
    actor.action = [&] {
        if (c.act == Act::Add) SceneObject::Create("n").Attach<Actor>(journal, 'n');
        for (int t : c.targets) {
            Actor& target = *actors[t];
            switch (c.act) {
                case Act::Enable: target.SetEnabled(true); break;
                case Act::Disable: target.SetEnabled(false); break;
                case Act::Destroy: target.Destroy(); break;
                case Act::Deactivate: target.Object().Deactivate(); break;
                case Act::Activate: target.Object().Activate(); break;
                case Act::DisableThenEnable:
                    target.SetEnabled(false);
                    target.SetEnabled(true);
                    break;
                case Act::Add: break;
            }
        }
    };
    journal.clear();
    Engine::RunFrame(0.02);
    journal.emplace_back("|");
    Engine::RunFrame(0.02);
    EXPECT_EQ(Runs(journal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DuringAPass, HookPass, ::testing::ValuesIn(kCases), testsupport::PrintedName{});

// The loop learns a component's pass hooks from its type; however the override is declared,
// it must be found.
struct Calls {
    int step = 0, frame = 0, late = 0;
};
struct PublicStep : engine::Component {
    explicit PublicStep(Calls& c) : calls(&c) {}
    void OnPhysicsStep() override { ++calls->step; }
    Calls* calls;
};
class ProtectedFrame : public engine::Component {
public:
    explicit ProtectedFrame(Calls& c) : calls_(&c) {}

protected:
    void OnFrame() override { ++calls_->frame; }
    Calls* calls_;
};
class PrivateLate final : public engine::Component {
public:
    explicit PrivateLate(Calls& c) : calls_(&c) {}

private:
    void OnLateFrame() override { ++calls_->late; }
    Calls* calls_;
};
class InheritsFrame : public ProtectedFrame {
public:
    using ProtectedFrame::ProtectedFrame;
};
class ExposesTheBase : public engine::Component {
public:
    using engine::Component::OnFrame;
};

TEST(PassHooks, AreFoundHoweverTheOverrideIsDeclared) {
    Calls calls;
    auto& o = SceneObject::Create("o");
    o.Attach<ExposesTheBase>();
    o.Attach<PublicStep>(calls);
    o.Attach<ProtectedFrame>(calls);
    o.Attach<PrivateLate>(calls);
    o.Attach<InheritsFrame>(calls);
    Engine::RunFrames(2);  // a fresh clock's first frame holds no step
    EXPECT_EQ(calls.step, 1);
    EXPECT_EQ(calls.frame, 4);
    EXPECT_EQ(calls.late, 2);
    Engine::Reset();
}

}  // namespace
