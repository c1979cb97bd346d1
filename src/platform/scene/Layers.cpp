/*
 * Holds the layer names in one table, answers lookups by name and by number from it, and registers
 * a reset that puts the default names back.
 */
#include "platform/scene/Layers.h"

#include <array>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

using Table = std::array<std::string, Layers::kCount>;

Table Defaults() {
    Table t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[5] = "UI";
    t[8] = "2F";
    t[9] = "Player";
    t[10] = "Trigger";
    return t;
}

Table& State() {
    static Table table = Defaults();
    return table;
}

const bool kRegistered = ResetRegistry::Register("Layers", [] { State() = Defaults(); });

}  // namespace

void Layers::Define(int index, std::string_view name) {
    if (index >= 0 && index < kCount) State()[static_cast<std::size_t>(index)] = std::string(name);
}

int Layers::IndexOf(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& t = State();
    for (int i = 0; i < kCount; ++i) {
        if (t[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::NameOf(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? State()[static_cast<std::size_t>(index)] : none;
}

LayerMask Layers::MaskOf(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, which Bit turns into 0. With the default names, "Default" and "UI"
    // give 1 | 32 = 33.
    for (auto name : names) mask |= Bit(IndexOf(name));
    return mask;
}

}  // namespace engine
