/*
 * Moves a monster in circles round a stone block, or from one random spot to the next away from
 * the hero. For the block, Initialize casts rays to find a stone, floods outward over the
 * connected stones, collects the cells that border them and orders these into a ring, which Update
 * then walks by index. A block that reaches the room's edge has no full ring and gives an empty
 * path. Neither behavior reports success, so both run until they are stopped.
 */
#include "battle/ai/move/circling_leaves.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "core/math/utils.h"
#include "engine/physics/physics.h"

// Round the block.

void AIBehavior_aroundTarget::Initialize() {
    targetNextToWall = false;
    pathIndex = 0;
    FindNearestTarget();
    logging::Info("---------------------------targets:{}", targets.size());
    logging::Info("---------------------------path:{}", path.size());
    StartWalk();
}

void AIBehavior_aroundTarget::FindNearestTarget() {
    for (int count = 0; count < NumFindDir; ++count) {
        // The headings run from 270 to 585 degrees in steps of 45, one full turn. The first one
        // that meets a stone settles the search, even if that stone turns out to have no usable
        // ring.
        const Vec3 dir = Vec3::FromHeading(270 + dirOffset * static_cast<float>(count));
        const std::vector<CastHit> hits =
            physics::RaycastAll(Entity->Position(), dir, 1, layers::Mask(CLayerMgr::Stone));
        if (hits.empty() || !hits.front().object) continue;
        const MapCell cell = Map().GetRoomXY(hits.front().object->Position());
        const Node block{NodeType::eTarget, cell.x, cell.y};
        if (isNextToWall(block)) {
            targets.clear();
            path.clear();
            targetNextToWall = true;
            return;
        }
        findNeighbors(block);
        if (targetNextToWall) {
            targets.clear();
            path.clear();
        } else if (!path.empty()) {
            makeCircularPath();
        }
        return;
    }
}

// Tests block cells only; a free cell in the outermost row or column may still be part of the
// ring. In a room 20 wide the columns concerned are 0 and 19.
bool AIBehavior_aroundTarget::isNextToWall(const Node& node) const {
    return node.type == NodeType::eTarget &&
           (node.x == 0 || node.y == 0 || node.x == Map().MapWitdh() - 1 ||
            node.y == Map().MapHeight() - 1);
}

// Flood fill over all eight neighbours, so stones that touch only at a corner count as one block.
// Cells on the room's edge are never queued, which keeps the neighbours looked up here inside the
// grid.
void AIBehavior_aroundTarget::findNeighbors(Node start) {
    targets.clear();
    path.clear();
    std::vector<Node> search{start};
    targets.push_back(start);
    static constexpr int kAround[8][2] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                          {1, 0},  {1, -1}, {0, -1}, {-1, -1}};
    while (!search.empty() && !targetNextToWall) {
        // A copy, because addToLst may grow `search` and would leave a reference dangling.
        const Node n = search.front();
        for (const auto& [dx, dy] : kAround) {
            Node neighbour{NodeType::eInvalid, n.x + dx, n.y + dy};
            setNodeType(neighbour);
            addToLst(neighbour, search);
        }
        search.erase(std::ranges::find(search, n));
    }
}

void AIBehavior_aroundTarget::setNodeType(Node& node) const {
    const int id = Map().GetFindPathRect(node.x, node.y);
    // Stones with different ids in this range merge into one block when they touch.
    node.type = id >= 1 && id <= 9998 ? NodeType::eTarget : NodeType::ePath;
}

void AIBehavior_aroundTarget::addToLst(const Node& node, std::vector<Node>& search) {
    if (isNextToWall(node)) {
        targetNextToWall = true;
        return;
    }
    if (node.type == NodeType::ePath) {
        // Neighbouring stones share border cells, so each cell is kept once.
        if (std::ranges::find(path, node) == path.end()) path.push_back(node);
    } else if (node.type == NodeType::eTarget &&
               std::ranges::find(targets, node) == targets.end()) {
        targets.push_back(node);
        search.push_back(node);
    }
}

void AIBehavior_aroundTarget::makeCircularPath() {
    std::vector<Node> rest = std::move(path);
    // A moved-from vector has no guaranteed content, so it is emptied before the ring is built in
    // it.
    path.clear();
    const MapCell own = Map().GetRoomXY(Entity->Position());
    const Node self{NodeType::ePath, own.x, own.y};
    while (!rest.empty()) {
        const Node last = path.empty() ? Node{} : path.back();
        auto next = rest.end();
        for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
            const float dx = static_cast<float>(it->x - last.x);
            const float dy = static_cast<float>(it->y - last.y);
            // Self lets the ring begin at the monster's own cell. The limit of 1.1 admits steps of
            // length 1 and refuses diagonals of 1.41, which would cut the block's corners. For a
            // lone stone at (5,5) and a start at (4,5), the order is (4,4), (5,4), (6,4), (6,5),
            // (6,6), (5,6), (4,6), which ends next to the start.
            if ((path.empty() && *it == self) || std::sqrt(dx * dx + dy * dy) <= 1.1f) {
                // base() points one past the element that a reverse iterator refers to.
                next = std::prev(it.base());
                break;
            }
        }
        // A ring that orthogonal steps do not close keeps what was ordered so far.
        if (next == rest.end()) break;
        path.push_back(*next);
        rest.erase(next);
    }
}

EAIBehaviorState AIBehavior_aroundTarget::Update(float) {
    if (!path.empty()) {
        const Node& node = path[static_cast<size_t>(pathIndex) % path.size()];
        const Vec3 p = CellPosition({node.x, node.y});
        const Vec3 d = p - Entity->Position();
        m_MoveData.direction = Unit(d);
        m_MoveData.angle = Utils::getAngle(d.x, d.z);
        Turn(m_MoveData.angle);
        if (Distance(Entity->Position(), p) < 0.1f) {
            // After the last cell the index returns to 0, which keeps the monster circling: in a
            // ring of 8, 7 is followed by 0.
            pathIndex = (pathIndex + 1) % static_cast<int>(path.size());
        }
    }
    FeedWalk();
    return RUNNING;
}

// Away from the hero.

void AIBehavior_awayHero::Initialize() {
    // Its own position counts as reached, so the first Update draws a real destination.
    dstPos = Entity->Position();
    StartWalk();
}

EAIBehaviorState AIBehavior_awayHero::Update(float) {
    const Vec3 d = dstPos - Entity->Position();
    m_MoveData.direction = Unit(d);
    m_MoveData.angle = Utils::getAngle(d.x, d.z);
    Turn(m_MoveData.angle);
    if (Distance(Entity->Position(), dstPos) < 0.1f) {
        const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
        const bool near =
            hero && Distance(hero->Position(), Entity->Position()) < AwayFromHeroUnits;
        // A close hero widens the search to 6 * 1.5 = 9; otherwise 3 is enough.
        RandomDstPos(near ? static_cast<int>(AwayFromHeroUnits * 1.5f) : 3);
    }
    FeedWalk();
    return RUNNING;
}

// Stops at the first spot at least `AwayFromHeroUnits` from the hero. If every draw fails, the
// last one stays, so there is a destination in any case; without a hero the first draw is taken.
void AIBehavior_awayHero::RandomDstPos(int range) {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    for (int draws = 0; draws <= MaxRandomCount; ++draws) {
        const Vec2 spot = Map().RandomFly(Entity, range);
        dstPos = {spot.x, 0, spot.y};
        if (!hero || Distance(hero->Position(), dstPos) >= AwayFromHeroUnits) return;
    }
}
