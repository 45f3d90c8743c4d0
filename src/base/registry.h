/*
 * Keeps one table from keys to factories for each set of template arguments, so equal keys under
 * different bases don't clash. `Add` fills it and returns true, which lets the initializer of a
 * constant do the registering; `Make` looks a key up and calls its factory. Nothing locks the
 * table, so no `Add` may overlap another call.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ptr.h"

/// Makes the subclasses of `Base` by id or by name. Each class enters itself beside its code:
///
///     const bool registered = Registry<Weapon>::Add<Bow>({1001, 1002});
template <class Base, class Key = int, class... Args>
class Registry {
public:
    using Factory = std::function<Ptr<Base>(Args...)>;

    static bool Add(const Key& key, Factory factory) {
        if (!Factories().emplace(key, std::move(factory)).second) {
            throw std::logic_error("Two classes are registered under one key");
        }
        return true;
    }

    template <class Derived>
    static bool Add(std::initializer_list<Key> keys) {
        // Capturing nothing, the lambda converts to a plain function pointer, which is then
        // wrapped anew for each key.
        Ptr<Base> (*make)(Args...) = [](Args... args) -> Ptr<Base> {
            return New<Derived>(std::forward<Args>(args)...);
        };
        for (const Key& key : keys) Add(key, make);
        return true;
    }

    template <class Derived>
    static bool Add(const Key& key) {
        return Add<Derived>({key});
    }

    static bool Has(const Key& key) { return Factories().contains(key); }

    /// Empty for a key that no class has.
    static Ptr<Base> Make(const Key& key, Args... args) {
        const auto found = Factories().find(key);
        if (found == Factories().end()) return nullptr;
        return found->second(std::forward<Args>(args)...);
    }

    static std::vector<Key> Keys() {
        std::vector<Key> keys;
        for (const auto& entry : Factories()) keys.push_back(entry.first);
        return keys;
    }

private:
    static std::map<Key, Factory>& Factories() {
        // Built on first use, so an `Add` run by another source file's static initialization finds
        // it ready.
        static std::map<Key, Factory> factories;
        return factories;
    }
};
