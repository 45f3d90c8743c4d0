#pragma once

#include <initializer_list>
#include <list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

/// A map that is walked in the order its keys were first added, so that runs repeat exactly.
/// References and iterators stay valid until their own entry is removed. Keys need `<`.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<const Key, Value>;
    using Iterator = typename std::list<Entry>::iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> initial) {
        for (const auto& [key, value] : initial) Add(key, value);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) Add(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    /// Adds a default value when the key is missing.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value());
    }
    /// Throws `std::invalid_argument` when the key is already there.
    Value& Add(const Key& key, Value value) {
        if (Contains(key)) throw std::invalid_argument("the key is already in the map");
        return Append(key, std::move(value));
    }
    /// Keeps the old value, and returns false, when the key is already there.
    bool TryAdd(const Key& key, Value value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    bool Contains(const Key& key) const { return index.contains(key); }
    /// Null when the key is missing.
    Value* Find(const Key& key) { return Lookup(key); }
    const Value* Find(const Key& key) const { return Lookup(key); }
    /// Throws `std::out_of_range` when the key is missing.
    Value& At(const Key& key) { return Require(key); }
    const Value& At(const Key& key) const { return Require(key); }
    Value ValueOr(const Key& key, Value fallback = Value()) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    bool Remove(const Key& key) {
        const auto found = index.find(key);
        if (found == index.end()) return false;
        Erase(found->second);
        return true;
    }
    /// Returns the entry after the removed one.
    Iterator Erase(Iterator entry) {
        index.erase(entry->first);
        return entries.erase(entry);
    }
    void Clear() { *this = OrderedMap(); }

    /// Copies, for a walk that changes the map.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const Entry& entry : entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const Entry& entry : entries) values.push_back(entry.second);
        return values;
    }

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    Value& Append(const Key& key, Value value) {
        const auto entry = entries.emplace(entries.end(), key, std::move(value));
        index.emplace(key, entry);
        return entry->second;
    }
    Value* Lookup(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    Value& Require(const Key& key) const {
        Value* value = Lookup(key);
        if (!value) throw std::out_of_range("the key is not in the map");
        return *value;
    }

    std::list<Entry> entries;
    std::map<Key, Iterator> index;
};
