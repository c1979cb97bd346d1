#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

namespace detail {

// The running components that have one pass hook, in creation order. One that stops running
// leaves a hole until Compact, so a pass only has to find its place again after an insertion
// ahead of the end: a component created earlier than the last one that runs again.
class HookList {
public:
    struct Entry {
        std::uint64_t sequence;  // the component's creation sequence, kept in a hole too
        Component* component;    // null: a hole
    };

    void Join(Component& component, std::uint64_t sequence);
    void Leave(std::uint64_t sequence);
    // Drops the holes; never while a pass runs.
    void Compact();

    [[nodiscard]] std::size_t Size() const { return entries_.size(); }
    [[nodiscard]] const Entry& operator[](std::size_t i) const { return entries_[i]; }
    // Counts insertions ahead of the end, which move entries: a pass then looks its place up again.
    [[nodiscard]] std::size_t Insertions() const { return insertions_; }
    // The index of the first entry created after `sequence`.
    [[nodiscard]] std::size_t After(std::uint64_t sequence) const;

private:
    std::vector<Entry>::iterator Find(std::uint64_t sequence);

    std::vector<Entry> entries_;  // keeps its capacity: steady play allocates nothing here
    std::size_t holes_ = 0;
    std::size_t insertions_ = 0;
};

}  // namespace detail
}  // namespace engine
