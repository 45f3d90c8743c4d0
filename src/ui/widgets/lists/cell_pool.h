#pragma once

// The cells a window builds from one template for a list it refills: each cell is made once and
// kept for the window's life, so pointers to it stay valid, and a parked one is handed out again,
// the longest parked first, before another is made.

#include <deque>
#include <utility>
#include <vector>

template <class T>
class CellPool {
public:
    /// A parked cell taken back, or null when none waits.
    T* Reused() {
        if (parked.empty()) return nullptr;
        T* cell = parked.front();
        parked.erase(parked.begin());
        return cell;
    }

    /// A new cell, built from `args`.
    template <class... Args>
    T& Make(Args&&... args) {
        return made.emplace_back(std::forward<Args>(args)...);
    }

    void Park(T* cell) { parked.push_back(cell); }

private:
    std::deque<T> made;  // every cell made, shown or parked
    std::vector<T*> parked;
};
