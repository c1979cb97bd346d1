#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
namespace detail {
struct Lifecycle;
}

// A loaded scene: it owns its objects, kept in creation order.
class Scene {
public:
    Scene(std::string name, int id, bool inert = false) : name_(std::move(name)), id_(id), inert_(inert) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    // Unique for the run: tells apart two loads of the same scene.
    [[nodiscard]] int Id() const { return id_; }
    [[nodiscard]] std::vector<SceneObject*> Objects() const;
    [[nodiscard]] std::vector<SceneObject*> Roots() const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    // Objects of an inert scene (template prototypes) never run: no hook is ever called.
    [[nodiscard]] bool IsInert() const { return inert_; }

private:
    friend struct detail::Lifecycle;

    std::string name_;
    int id_;
    bool inert_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
