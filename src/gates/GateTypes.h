#pragma once

namespace KivUtility::GateEntry {

enum class ProcessState : int { None = 0, ContactFromOuter = 1, ContactFromInner = 2, GoOut = 3, ComeIn = 4 };

enum class ContactType : int { OuterEnter = 0, OuterExit = 1, InnerEnter = 2, InnerExit = 3 };

// Flags: a gate's authored note of the events it is meant for.
enum class EntryEventType : int { None = 0, OnReturn = 2, OnPassThrough = 4, OnComeIn = 8, OnGoOut = 16 };

constexpr EntryEventType operator|(EntryEventType a, EntryEventType b) {
    return static_cast<EntryEventType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr EntryEventType operator&(EntryEventType a, EntryEventType b) {
    return static_cast<EntryEventType>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace KivUtility::GateEntry
