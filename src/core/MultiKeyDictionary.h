#pragma once

#include <map>

// A map from a first key to maps from a second key to values.
template <typename K1, typename K2, typename V>
class MultiKeyDictionary {
public:
    // The inner map of key1, made empty on first access.
    std::map<K2, V>& operator[](const K1& key1) { return maps_[key1]; }

    // Makes nothing.
    [[nodiscard]] bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = maps_.find(key1);
        return it != maps_.end() && it->second.contains(key2);
    }

    [[nodiscard]] bool Empty() const { return maps_.empty(); }
    [[nodiscard]] std::size_t Count() const { return maps_.size(); }

private:
    std::map<K1, std::map<K2, V>> maps_;
};
