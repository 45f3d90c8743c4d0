#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "base/log.h"

namespace Ko {

/// A stack of free elements, the last given back on top. It never shrinks, and an element that is
/// not given back is merely lost to it. `Handle` is the pointer that it hands out.
template <class Handle>
class PoolBase {
public:
    using Action = Delegate<void(const Handle&)>;

    explicit PoolBase(const Action& onGet = {}, const Action& onRelease = {})
        : actionOnGet(onGet), actionOnRelease(onRelease) {}
    virtual ~PoolBase() = default;

    Handle Get() {
        if (stack.empty()) Alloc(1);
        Handle element = std::move(stack.back());
        stack.pop_back();
        actionOnGet(element);
        return element;
    }

    /// Only an element released twice running is noticed.
    void Release(const Handle& element) {
        if (!stack.empty() && stack.back() == element) {
            logging::Error(
                "Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        actionOnRelease(element);
        stack.push_back(element);
    }

    /// Makes free elements ahead of their use.
    void Alloc(int count) {
        for (; count > 0; --count, ++created) stack.push_back(AllocObject());
    }

    /// Also forgets the elements that are out.
    virtual void Clear() {
        stack.clear();
        created = 0;
    }

    int countAll() const { return created; }
    int countInactive() const { return static_cast<int>(stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

protected:
    virtual Handle AllocObject() = 0;

private:
    std::vector<Handle> stack;
    Action actionOnGet;
    Action actionOnRelease;
    int created = 0;
};

template <class T>
using Pooled = std::conditional_t<std::derived_from<T, Object>, Ptr<T>, std::shared_ptr<T>>;

/// A pool of default-constructed objects.
template <class T>
class ObjectPool : public PoolBase<Pooled<T>> {
public:
    using PoolBase<Pooled<T>>::PoolBase;

private:
    Pooled<T> AllocObject() override {
        if constexpr (std::derived_from<T, Object>) {
            return New<T>();
        } else {
            return std::make_shared<T>();
        }
    }
};

/// A pool of things that the scene owns, made by a given function.
template <class T>
class EngineObjectPool : public PoolBase<Ref<T>> {
public:
    using Action = typename PoolBase<Ref<T>>::Action;

    explicit EngineObjectPool(const Delegate<Ref<T>()>& create, const Action& onGet = {},
                              const Action& onRelease = {})
        : PoolBase<Ref<T>>(onGet, onRelease), create(create) {}

private:
    Ref<T> AllocObject() override { return create(); }

    Delegate<Ref<T>()> create;
};

/// The one shared pool of a kind of container. They come out empty, with their capacity.
template <class Container>
class ContainerPool {
public:
    static std::shared_ptr<Container> Get() { return PerBoot<Shared>().Get(); }
    static void Release(const std::shared_ptr<Container>& container) {
        PerBoot<Shared>().Release(container);
    }

private:
    struct Shared : ObjectPool<Container> {
        static void Empty(const std::shared_ptr<Container>& container) { container->clear(); }
        Shared() : ObjectPool<Container>(nullptr, &Empty) {}
    };
};

template <class T>
using ListPool = ContainerPool<std::vector<T>>;
template <class T>
using HashSetPool = ContainerPool<std::unordered_set<T>>;
template <class Key, class T>
using DictionaryPool = ContainerPool<std::unordered_map<Key, T>>;

}  // namespace Ko

namespace RoDurir {

using Ko::DictionaryPool;
using Ko::HashSetPool;
using Ko::ListPool;
using Ko::ObjectPool;

namespace Utility {

/// A pool whose subclass supplies `AllocObject`. It is not used again after `Dispose`.
template <class T>
class CommonPool : public Ko::PoolBase<Ko::Pooled<T>> {
public:
    using Ko::PoolBase<Ko::Pooled<T>>::PoolBase;

    virtual void Dispose() {
        this->Clear();
        disposed = true;
    }
    bool IsDisposed() const { return disposed; }

private:
    bool disposed = false;
};

}  // namespace Utility
}  // namespace RoDurir
