#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A multicast, synchronous callback list. A raise sees the handler list as it was when the
// raise began: a handler removed during the raise still runs this time, one added during it
// does not. The same handler may be added more than once; each removal takes away one entry.
// Raising allocates nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Handlers bound to an object's member function are removed by naming the pair again.
    template <typename T>
    void Add(T* object, void (T::*method)(Args...)) {
        entries_.push_back({[object, method](Args... args) { (object->*method)(args...); },
                            object, MethodKey(method), 0, 0});
    }

    // Free handlers (lambdas) come back as a ticket for their removal.
    int Add(Handler handler) {
        const int ticket = ++lastTicket_;
        entries_.push_back({std::move(handler), nullptr, {}, ticket, 0});
        return ticket;
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Key key = MethodKey(method);
        RemoveFirst([&](const Entry& e) { return e.object == object && e.method == key; });
    }

    void Remove(int ticket) {
        RemoveFirst([&](const Entry& e) { return e.ticket == ticket; });
    }

    void Raise(Args... args) {
        const std::uint64_t serial = ++lastRaise_;
        const std::size_t count = entries_.size();
        const RaiseScope scope(*this);
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (entry.removedAt == 0 || entry.removedAt > serial) entry.call(args...);
        }
    }

    // Raises to the current handlers and drops them all: the one-shot form. Handlers added
    // during this raise stay for the next one. Inside another raise of this event the drop is
    // deferred like any removal, so the running handler stays in place.
    void RaiseOnce(Args... args) {
        const std::uint64_t serial = ++lastRaise_;
        const std::size_t count = entries_.size();
        const RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removedAt == 0) MarkRemoved(entries_[i]);
        }
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (entry.removedAt > serial) entry.call(args...);
        }
    }

    void Clear() {
        if (depth_ == 0) {
            entries_.clear();
        } else {
            for (Entry& e : entries_) MarkRemoved(e);
        }
    }

    [[nodiscard]] std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.removedAt == 0 ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    // A member-function pointer's bytes identify it; pointers of different classes cannot be
    // compared otherwise.
    struct Key {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const Key&) const = default;
    };
    template <typename M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes));
        Key key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    struct Entry {
        Handler call;
        const void* object;
        Key method;
        int ticket;
        std::uint64_t removedAt;  // 0 while subscribed; else the last raise that began before
    };

    template <typename Match>
    void RemoveFirst(Match match) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->removedAt != 0 || !match(*it)) continue;
            if (depth_ == 0) {
                entries_.erase(it);
            } else {
                MarkRemoved(*it);
            }
            return;
        }
    }

    // Entries must stay in place while a raise walks them; they are erased afterwards.
    void MarkRemoved(Entry& e) { e.removedAt = lastRaise_ + 1; }

    // Counts the raises under way, also when a handler throws, so the list compacts after the
    // last one.
    class RaiseScope {
    public:
        explicit RaiseScope(Event& event) : event_(event) { ++event_.depth_; }
        ~RaiseScope() {
            if (--event_.depth_ == 0) event_.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        Event& event_;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removedAt != 0; });
    }

    std::deque<Entry> entries_;
    std::uint64_t lastRaise_ = 0;
    int depth_ = 0;
    int lastTicket_ = 0;
};

}  // namespace engine
