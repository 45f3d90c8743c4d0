#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

/// About a body's width, so that a body covers one to four cells and a shot one or two.
constexpr float kCellSize = 1;
/// A collider over more cells is kept apart, and every search looks at it.
constexpr int64_t kMostCellsOfEntry = 16;
/// The most cells that the filed area spans either way; a collider beyond is kept apart.
constexpr int kMostCellsAcross = 256;
/// Farther out than this a collider is not filed at all, so that no cell number overflows.
constexpr float kFarthest = 1e6f;
/// The room that the filed area is given beyond what it must hold, whenever it grows.
constexpr int kSlack = 8;
/// Keeps bounds that just touch from being missed.
constexpr float kSearchMargin = 1e-3f;
/// Touching counts, as it does for `Bounds::Overlaps`.
constexpr double kTouch = 1e-5;
/// A sweep no longer than this many of its shape's diagonals searches the box that it covers.
constexpr float kShortStep = 2;

/// A rectangle of level cells, both ends included: x across, z along.
struct Cells {
    bool operator==(const Cells&) const = default;

    bool Empty() const { return x1 < x0 || z1 < z0; }
    int64_t Count() const { return Empty() ? 0 : int64_t{x1 - x0 + 1} * int64_t{z1 - z0 + 1}; }
    bool Contains(const Cells& inner) const {
        return inner.x0 >= x0 && inner.x1 <= x1 && inner.z0 >= z0 && inner.z1 <= z1;
    }
    bool Fits() const { return x1 - x0 < kMostCellsAcross && z1 - z0 < kMostCellsAcross; }
    Cells Joined(const Cells& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        return {std::min(x0, other.x0), std::min(z0, other.z0), std::max(x1, other.x1),
                std::max(z1, other.z1)};
    }
    Cells Grown(int by) const { return {x0 - by, z0 - by, x1 + by, z1 + by}; }
    Cells Clipped(const Cells& to) const {
        return {std::max(x0, to.x0), std::max(z0, to.z0), std::min(x1, to.x1), std::min(z1, to.z1)};
    }

    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
};

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

/// Rounded down, for a place no farther out than `kFarthest`.
int CellOf(float at) {
    const float cells = at / kCellSize;
    const int toward = static_cast<int>(cells);
    return toward - (cells < static_cast<float>(toward));
}

/// The cells that level bounds cover, or nothing for bounds too far out (or not numbers).
std::optional<Cells> CellsOf(Vec3 low, Vec3 high) {
    if (!(low.x >= -kFarthest && low.z >= -kFarthest && high.x <= kFarthest &&
          high.z <= kFarthest)) {
        return std::nullopt;
    }
    return Cells{CellOf(low.x), CellOf(low.z), CellOf(high.x), CellOf(high.z)};
}

/// The stretch of a ray, from its start, that lies within `reach` of a box: empty when the ray
/// misses it. The ray's length may be infinite, and so may the box.
struct Stretch {
    double enter = 0, leave = 0;
};

std::optional<Stretch> StretchWithin(Vec3 from, Vec3 direction, double length, Vec3 low,
                                     Vec3 high) {
    Stretch stretch{0, length};
    for (int axis = 0; axis < 3; ++axis) {
        const double start = from[axis];
        const double lowest = low[axis] - kTouch;
        const double highest = high[axis] + kTouch;
        const double along = direction[axis];
        if (along == 0) {
            if (start < lowest || start > highest) return std::nullopt;
            continue;
        }
        double in = (lowest - start) / along;
        double out = (highest - start) / along;
        if (in > out) std::swap(in, out);
        stretch.enter = std::max(stretch.enter, in);
        stretch.leave = std::min(stretch.leave, out);
        if (!(stretch.enter <= stretch.leave)) return std::nullopt;
    }
    return stretch;
}

/// The corners of bounds, which every test of them takes.
struct Box {
    explicit Box(const Bounds& bounds) : low(bounds.Min()), high(bounds.Max()) {}
    Box(Vec3 low, Vec3 high) : low(low), high(high) {}

    /// Touching counts, as it does for `Bounds::Overlaps`.
    bool Overlaps(const Box& other) const {
        constexpr float kTouching = static_cast<float>(kTouch);
        return low.x <= other.high.x + kTouching && other.low.x <= high.x + kTouching &&
               low.z <= other.high.z + kTouching && other.low.z <= high.z + kTouching &&
               low.y <= other.high.y + kTouching && other.low.y <= high.y + kTouching;
    }

    Vec3 low, high;
};

std::optional<Cells> CellsOf(const Box& box) {
    return CellsOf(box.low, box.high);
}

}  // namespace

struct BroadPhase::Entry {
    ColliderProxy* proxy = nullptr;
    Box bounds{{}, {}};
    Cells cells;          // where it is filed; none while it is kept apart
    size_t place = 0;     // in the grid's list of all
    uint64_t search = 0;  // the last search that met it, so that it is found once
};

struct BroadPhase::Grid {
    /// Appends what passes `test` among what `where` holds; everything for nowhere.
    template <class Test>
    void Gather(const std::optional<Cells>& where, std::vector<ColliderProxy*>& found,
                const Test& test) {
        const Cells within = where ? where->Clipped(area) : Cells{};
        if (!where || within.Count() > static_cast<int64_t>(all.size())) {
            for (const auto& entry : all) {
                if (test(entry->bounds)) found.push_back(entry->proxy);
            }
            return;
        }
        GatherFiled(within, found, test);
        for (const Entry* entry : apart) {
            if (test(entry->bounds)) found.push_back(entry->proxy);
        }
    }

    /// Only among the cells, which must lie within the filed area.
    template <class Test>
    void GatherFiled(const Cells& within, std::vector<ColliderProxy*>& found, const Test& test) {
        for (int z = within.z0; z <= within.z1; ++z) {
            for (int x = within.x0; x <= within.x1; ++x) {
                for (Entry* entry : At(x, z)) {
                    if (std::exchange(entry->search, searches) == searches) continue;
                    if (test(entry->bounds)) found.push_back(entry->proxy);
                }
            }
        }
    }

    void File(Entry& entry, const std::optional<Cells>& where) {
        if (where && where->Count() <= kMostCellsOfEntry && Cover(*where)) {
            entry.cells = *where;
            for (int z = where->z0; z <= where->z1; ++z) {
                for (int x = where->x0; x <= where->x1; ++x) At(x, z).push_back(&entry);
            }
        } else {
            entry.cells = {};
            apart.push_back(&entry);
        }
    }

    void Unfile(Entry& entry) {
        const auto takeOut = [&](std::vector<Entry*>& list) {
            *std::find(list.begin(), list.end(), &entry) = list.back();
            list.pop_back();
        };
        if (entry.cells.Empty()) return takeOut(apart);
        for (int z = entry.cells.z0; z <= entry.cells.z1; ++z) {
            for (int x = entry.cells.x0; x <= entry.cells.x1; ++x) takeOut(At(x, z));
        }
        entry.cells = {};
    }

    std::vector<Entry*>& At(int x, int z) {
        const int width = area.x1 - area.x0 + 1;
        return cells[static_cast<size_t>(z - area.z0) * width + static_cast<size_t>(x - area.x0)];
    }

    /// Whether the filed area holds `wanted`, grown to if need be.
    bool Cover(const Cells& wanted) {
        if (area.Contains(wanted)) return true;
        Cells grown = area.Joined(wanted).Grown(kSlack);
        if (!grown.Fits()) {
            // What is filed now may lie far from what was filed first, as a room built after
            // another does: the area moves to hold only what is filed now.
            Cells held = wanted;
            for (const auto& entry : all) held = held.Joined(entry->cells);
            grown = held.Grown(kSlack);
            if (!grown.Fits()) grown = held;
            if (!grown.Fits()) return false;
        }
        Refile(grown);
        return true;
    }

    void Refile(const Cells& to) {
        area = to;
        cells.assign(static_cast<size_t>(to.Count()), {});
        for (const auto& entry : all) {
            const Cells& at = entry->cells;
            for (int z = at.z0; z <= at.z1; ++z) {
                for (int x = at.x0; x <= at.x1; ++x) At(x, z).push_back(entry.get());
            }
        }
    }

    std::vector<std::unique_ptr<Entry>> all;
    std::vector<std::unique_ptr<Entry>> spare;  // removed, for the next insert
    std::vector<Entry*> apart;                  // too large or too far out to file
    Cells area;                                 // what `cells` covers
    std::vector<std::vector<Entry*>> cells;     // row by row along z
    uint64_t searches = 0;
};

BroadPhase::BroadPhase() : grid(std::make_unique<Grid>()) {}

BroadPhase::~BroadPhase() = default;

BroadPhase::Leaf BroadPhase::Insert(ColliderProxy& proxy, const Bounds& bounds) {
    std::unique_ptr<Entry> entry;
    if (grid->spare.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(grid->spare.back());
        grid->spare.pop_back();
    }
    Entry& inserted = *entry;
    inserted = {.proxy = &proxy, .bounds = Box(bounds), .place = grid->all.size()};
    grid->all.push_back(std::move(entry));
    grid->File(inserted, CellsOf(inserted.bounds));
    return &inserted;
}

void BroadPhase::Move(Leaf leaf, const Bounds& bounds) {
    leaf->bounds = Box(bounds);
    const std::optional<Cells> where = CellsOf(leaf->bounds);
    if (!leaf->cells.Empty() && where == leaf->cells) return;
    grid->Unfile(*leaf);
    grid->File(*leaf, where);
}

void BroadPhase::Remove(Leaf leaf) {
    grid->Unfile(*leaf);
    auto& all = grid->all;
    const size_t place = leaf->place;
    std::swap(all[place], all.back());
    all[place]->place = place;
    grid->spare.push_back(std::move(all.back()));
    all.pop_back();
}

void BroadPhase::Find(const Bounds& bounds, Vec3 direction, float length,
                      std::vector<ColliderProxy*>& found) {
    Grid& cells = *grid;
    if (cells.all.empty()) return;
    ++cells.searches;
    // A short step is a box barely larger than the shape.
    if (length == 0 || length <= kShortStep * bounds.Size().Length()) {
        const Bounds swept = length == 0 ? bounds : bounds.Swept(direction * length);
        const Box grown(swept.Grown(kSearchMargin));
        cells.Gather(CellsOf(grown), found,
                     [&](const Box& other) { return grown.Overlaps(other); });
        return;
    }
    // A longer one follows the ray, with the shape's reach round it.
    const Vec3 from = bounds.center;
    const Vec3 reach = bounds.Grown(kSearchMargin).extents;
    const auto meets = [&](const Box& other) {
        return StretchWithin(from, direction, length, other.low - reach, other.high + reach)
            .has_value();
    };
    constexpr float kEndless = std::numeric_limits<float>::infinity();
    const Cells& area = cells.area;
    const std::optional<Stretch> across =
        area.Empty()
            ? std::nullopt
            : StretchWithin(
                  from, direction, length,
                  Vec3(area.x0 * kCellSize, -kEndless, area.z0 * kCellSize) - reach,
                  Vec3((area.x1 + 1) * kCellSize, kEndless, (area.z1 + 1) * kCellSize) + reach);
    if (across) {
        // In steps of a cell's length, each searched as the box that it covers.
        const double steps = std::ceil((across->leave - across->enter) / kCellSize);
        const auto stepCells = [&](double enter) {
            const double leave = std::min(enter + kCellSize, across->leave);
            const Vec3 first = from + direction * static_cast<float>(enter);
            const Vec3 last = from + direction * static_cast<float>(leave);
            const Bounds step{(first + last) / 2, Abs(last - first) / 2 + reach};
            return CellsOf(Box(step.Grown(kSearchMargin)));
        };
        const std::optional<Cells> firstStep = stepCells(across->enter);
        if (!firstStep || steps * static_cast<double>(firstStep->Count()) >
                              static_cast<double>(cells.all.size())) {
            return cells.Gather(std::nullopt, found, meets);
        }
        for (double step = 0; step < steps; ++step) {
            const std::optional<Cells> within = stepCells(across->enter + step * kCellSize);
            if (within) cells.GatherFiled(within->Clipped(area), found, meets);
        }
    }
    for (const Entry* entry : cells.apart) {
        if (meets(entry->bounds)) found.push_back(entry->proxy);
    }
}
