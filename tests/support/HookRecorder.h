#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace testsupport {

// Writes "<name>.<hook>" into a shared journal for every hook the engine calls.
class HookRecorder : public engine::Component {
public:
    HookRecorder(std::vector<std::string>& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    bool recordFrames = false;  // frame, step and late hooks are noisy; opt in

private:
    void Note(const char* hook) {
        const std::string h = hook;
        if (!recordFrames && (h == "frame" || h == "step" || h == "late")) return;
        journal_->push_back(name_ + "." + h);
    }
    std::vector<std::string>* journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

}  // namespace testsupport
