/*
 * Combines a binary heap in a vector with a map from each key to its index there, so an entry can
 * be found by key and taken out without a search. The two must agree after each operation: `Swap`
 * moves entries and updates both, and `TakeOut` is the shared way out for dequeuing and for
 * removal by key. `HeapUp` and `Heapify` restore the order after a change. Only `Enqueue` and
 * `RemoveFromQueue` report a new head, once the heap is in order again.
 */
#pragma once

#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/delegate.h"

namespace Ko::Collections {

/// A min-priority queue whose entries can also be found and removed by a unique key.
/// An entry never passes one of equal priority, so a newcomer queues behind its equals.
template <class K, class V, class P>
class KeyedPriorityQueue {
public:
    /// (queue, former head, new head), with V{} for "none". Dequeue and Clear do not raise it.
    Event<KeyedPriorityQueue&, const V&, const V&> onHeadChanged;

    int Count() const { return static_cast<int>(heap.size()); }
    bool Contains(const K& key) const { return slots.contains(key); }

    void Enqueue(K key, V value, P priority) {
        // Claims the key with the index that the entry is about to take. A duplicate fails here,
        // before the heap is touched.
        if (!slots.emplace(key, heap.size()).second) {
            throw std::invalid_argument(
                "An element with the same key already exists in the KeyedPriorityQueue");
        }
        // Remembers the head by key, because adding and sifting move the nodes. In an empty queue
        // the newcomer's key only fills the place and is not looked up.
        const K formerKey = heap.empty() ? key : heap.front().key;
        heap.push_back({std::move(key), std::move(value), priority});
        // Index 0 means that the newcomer became the head. With a head of priority 5, adding 3
        // raises the event, and adding another 5 does not.
        if (HeapUp(heap.size() - 1) == 0 && !onHeadChanged.Empty()) {
            RaiseHeadChanged(heap.size() == 1 ? V{} : heap[slots.at(formerKey)].value);
        }
    }

    V Dequeue() {
        RequireHead();
        return TakeOut(0);
    }

    V Dequeue(K& key, P& priority) {
        // Copies the key and priority out before the node is gone.
        Peek(key, priority);
        return TakeOut(0);
    }

    /// The reference holds until the queue next changes.
    const V& Peek() const {
        RequireHead();
        return heap.front().value;
    }

    const V& Peek(K& key, P& priority) const {
        RequireHead();
        key = heap.front().key;
        priority = heap.front().priority;
        return heap.front().value;
    }

    bool RemoveFromQueue(const K& key) {
        const auto found = slots.find(key);
        if (found == slots.end()) {
            return false;
        }
        // Copied, because `TakeOut` erases the map entry that `found` points to.
        const size_t slot = found->second;
        const V removed = TakeOut(slot);
        if (slot == 0 && !onHeadChanged.Empty()) {
            RaiseHeadChanged(removed);
        }
        return true;
    }

    bool TryGetItem(const K& key, V& value) const {
        P priority{};
        return TryGetItem(key, value, priority);
    }

    // For a missing key both outputs are overwritten with defaults, so the caller's earlier values
    // do not survive.
    bool TryGetItem(const K& key, V& value, P& priority) const {
        const auto found = slots.find(key);
        const bool queued = found != slots.end();
        value = queued ? heap[found->second].value : V{};
        priority = queued ? heap[found->second].priority : P{};
        return queued;
    }

    void Clear() {
        heap.clear();
        slots.clear();
    }

private:
    struct Node {
        K key;
        V value;
        P priority;
    };

    void RequireHead() const {
        if (heap.empty()) {
            throw std::logic_error("Empty Queue");
        }
    }

    /// Takes copies, because a handler may change the queue.
    void RaiseHeadChanged(V former) {
        const V current = heap.empty() ? V{} : heap.front().value;
        onHeadChanged(*this, former, current);
    }

    /// NaN goes before every number, which keeps the order total.
    bool Before(size_t a, size_t b) const {
        if constexpr (std::is_floating_point_v<P>) {
            // Two NaNs count as equal. A number compared with a NaN falls through to `<`, which is
            // false.
            if (std::isnan(heap[a].priority)) {
                return !std::isnan(heap[b].priority);
            }
        }
        return heap[a].priority < heap[b].priority;
    }

    void Swap(size_t a, size_t b) {
        std::swap(heap[a], heap[b]);
        slots[heap[a].key] = a;
        slots[heap[b].key] = b;
    }

    // Fills the gap with the last node, so that only the end of the vector is ever removed.
    V TakeOut(size_t slot) {
        if (slot + 1 < heap.size()) {
            Swap(slot, heap.size() - 1);
        }
        Node taken = std::move(heap.back());
        heap.pop_back();
        slots.erase(taken.key);
        // The node that filled the gap may belong further down or further up. In 1, 10, 2, 11, 12,
        // 3, taking out 11 puts 3 below 10, so it has to rise. At most one of the two calls moves
        // anything.
        if (slot < heap.size()) {
            Heapify(slot);
            HeapUp(slot);
        }
        return std::move(taken.value);
    }

    void Heapify(size_t slot) {
        while (true) {
            size_t smallest = slot;
            // Finds the smaller child, since the one that moves up must not come after its
            // sibling.
            for (const size_t child : {2 * slot + 1, 2 * slot + 2}) {
                if (child < heap.size() && Before(child, smallest)) {
                    smallest = child;
                }
            }
            if (smallest == slot) {
                return;
            }
            Swap(slot, smallest);
            slot = smallest;
        }
    }

    size_t HeapUp(size_t slot) {
        // The test for 0 comes first, because `slot - 1` would wrap around. An equal parent stops
        // the climb.
        while (slot > 0 && Before(slot, (slot - 1) / 2)) {
            Swap(slot, (slot - 1) / 2);
            slot = (slot - 1) / 2;
        }
        return slot;
    }

    std::vector<Node> heap;
    std::unordered_map<K, size_t> slots;  // where each key stands in the heap
};

}  // namespace Ko::Collections
