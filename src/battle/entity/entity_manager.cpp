/*
 * Keeps the battle's entities in three lists, for heroes, part bodies and the rest, answers
 * questions about them and tears them down at the end. Most target queries let GetTargetList
 * choose a list by the asker's team, then drop what is inactive or dead before measuring distance
 * or drawing at random. Leaving a list and being disposed are separate steps for the entities:
 * Remove disposes, RemoveLogic erases. Loops that dispose a whole list walk a copy, so that a list
 * changed on the way cannot upset them. Split groups are counted by id until their last member is
 * gone.
 */
#include "battle/entity/entity_manager.h"

#include "base/known_by_object.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/satellites/entity_body_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"

namespace {

// FindTargetInCamera accepts bodies slightly below the ground, down to this height, while
// GetNearTarget wants them at 0 or above.
constexpr float kGroundBottomY = -1.0f;
constexpr float kArrowEjectRange = 7.5f;
// The starting distance of each search, 2 to the power of 31. An entity at that distance or beyond
// is never picked.
constexpr double kFarAway = 2147483648.0;
constexpr int kHeroTeam = 1;

/// A crowd's bullets ask about the same few soldiers at every hit.
using KnownEntities = KnownByObject<SceneObject, Ref<CEntityBase>>;

// Accepts null, so it comes first in a filter; an entity whose node is missing or inactive does
// not count as being in the battle.
bool Present(const Ref<CEntityBase>& entity) {
    return entity && entity->Node() && entity->Node()->ActiveInHierarchy();
}

// Reads the entity without a null test, so it has to follow Present or a test of its own.
bool Alive(const Ref<CEntityBase>& entity) {
    return !entity->GetIsDead();
}

/// The nearest of those kept, the earlier of two at one distance.
template <class Keep>
Ref<CEntityBase> Nearest(const EntityList& list, Vec3 from, Keep keep) {
    Ref<CEntityBase> best;
    double bestDistance = kFarAway;
    for (const Ref<CEntityBase>& entity : list) {
        // Present runs before keep, which lets each caller's condition use the entity without
        // testing it for null.
        if (!Present(entity) || !keep(entity)) continue;
        const double distance = Distance(entity->Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entity;
        }
    }
    return best;
}

// Every AI entity but a part body is a monster, and every hero-typed entity a hero; so the kinds
// are told apart without asking the classes that other files build.
Ref<CEntityMonster> AsMonster(const Ref<CEntityBase>& entity) {
    if (!entity.As<CEntityAIBase>() || entity.As<CEntityBodyBase>()) return nullptr;
    // The cast is not checked at run time. A new AI class that is neither a monster nor a part
    // body would have to be excluded above, or it would be treated as a monster here.
    return {static_cast<CEntityMonster*>(entity.Get()), entity.GetAnchor()};
}

Ref<CEntityHero> AsHero(const Ref<CEntityBase>& entity) {
    if (!entity || entity->EntityType != EEntityType::Hero) return nullptr;
    // Unchecked as well: it holds as long as the Hero type is given to nothing but CEntityHero.
    return {static_cast<CEntityHero*>(entity.Get()), entity.GetAnchor()};
}

Ref<CEntityBase> PickRandom(const EntityList& list) {
    if (list.empty()) return nullptr;
    // Relies on the integer Random leaving out its upper bound; a draw equal to the size would
    // read past the end. The empty list is turned away first because it has no valid index.
    return list[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(list.size())))];
}

}  // namespace

CEntityManager& CEntityManager::Current() {
    return CGameBattleMgr::Instance().Entity();
}

// Makes the hero the player's own and lists it with the heroes. The camera follows it if there is
// one; a null hero clears _Self but leaves the camera's target as it was.
void CEntityManager::SetSelf(const Ref<CEntityHero>& self) {
    _Self = self;
    AddHero(self);
    if (self && CameraManager::Exists()) CameraManager::Instance().Target = self->Node();
}

bool CEntityManager::IsSelfObject(const Ref<SceneObject>& o) const {
    // Testing o first keeps a hero without a node from matching a null object.
    return _Self && o && _Self->Node() == o;
}

Ref<CEntityHero> CEntityManager::GetOtherHero() const {
    for (const Ref<CEntityBase>& hero : m_HeroList) {
        // The first listed hero that is not the player's; null when the player is alone.
        if (hero && hero != _Self) return AsHero(hero);
    }
    return nullptr;
}

void CEntityManager::RemoveHero(const Ref<CEntityBase>& ent) {
    // Walks backwards, so erasing an entry does not shift those still to be visited.
    for (size_t index = m_HeroList.size(); index-- > 0;) {
        if (m_HeroList[index] != ent) continue;
        // Holds its own reference, because erasing destroys the one in the list and the hero is
        // still needed for Dispose.
        const Ref<CEntityBase> hero = m_HeroList[index];
        m_HeroList.erase(m_HeroList.begin() + static_cast<std::ptrdiff_t>(index));
        if (hero) hero->Dispose();
    }
}

// Like RemoveHero, but for every hero except the player's own.
void CEntityManager::RemoveOtherHeros() {
    for (size_t index = m_HeroList.size(); index-- > 0;) {
        const Ref<CEntityBase> hero = m_HeroList[index];
        if (hero == _Self) continue;
        m_HeroList.erase(m_HeroList.begin() + static_cast<std::ptrdiff_t>(index));
        if (hero) hero->Dispose();
    }
}

// Adding an entity twice has no effect, so queries meet it once.
void CEntityManager::Add(const Ref<CEntityBase>& entity) {
    if (std::find(m_EntityList.begin(), m_EntityList.end(), entity) == m_EntityList.end()) {
        m_EntityList.push_back(entity);
    }
}

// Disposes the entity but does not erase it from the list; RemoveLogic does that. The player's
// hero is accepted too, though it is kept outside this list. An entity known to neither is left
// alone.
void CEntityManager::Remove(const Ref<CEntityBase>& entity) {
    if (std::find(m_EntityList.begin(), m_EntityList.end(), entity) != m_EntityList.end()) {
        if (entity) entity->Dispose();
    } else if (entity && entity == _Self) {
        entity->Dispose();
    }
}

// Erases without disposing, so it can be used for an entity that is already being disposed.
void CEntityManager::RemoveLogic(const Ref<CEntityBase>& entity) {
    std::erase(m_EntityList, entity);
}

Ref<CEntityBase> CEntityManager::GetEntityByChild(const Ref<SceneObject>& o) {
    if (!o) return nullptr;
    // The lookup of the component is handed over as a function, to be used for an object that
    // KnownEntities has no answer for.
    return PerBoot<KnownEntities>().Of(
        *o, [](const SceneObject& object) { return object.GetComponent<CEntityBase>(); });
}

void CEntityManager::MonstersClear() {
    // A copy, so that entities leaving m_EntityList during their Dispose do not disturb the loop.
    // The clear at the end drops whatever is left.
    const EntityList monsters = m_EntityList;
    for (size_t index = monsters.size(); index-- > 0;) {
        if (monsters[index]) monsters[index]->Dispose();
    }
    m_EntityList.clear();
}

void CEntityManager::Dispose() {
    MonstersClear();
    // A mirror copy still standing keeps, undisposed, its target markers under the interface's
    // root, which outlives the battle.
    RemoveOtherHeros();
    if (_Self) {
        _Self->Dispose();
        // The node goes after Dispose, which may still need it. Among the entities torn down here,
        // the player's hero is the one whose node is destroyed explicitly.
        if (_Self->Node()) _Self->Node()->Destroy();
    }
    m_HeroList.clear();
    DisposePartBodies();
}

void CEntityManager::RemovePartBody(const Ref<CEntityBodyBase>& partbody, bool gotonextroom) {
    if (partbody) {
        // Set before Dispose, so that the body can tell a change of room from an ordinary removal
        // while it is being disposed.
        partbody->bGotoRoomRemove = gotonextroom;
        partbody->Dispose();
    }
    std::erase(m_PartBodyList, partbody);
}

void CEntityManager::DisposePartBodies() {
    // Copied for the same reason as in MonstersClear.
    const std::vector<Ref<CEntityBodyBase>> bodies = m_PartBodyList;
    for (size_t index = bodies.size(); index-- > 0;) {
        if (bodies[index]) bodies[index]->Dispose();
    }
    m_PartBodyList.clear();
}

// Split groups.

void CEntityManager::AddDivide(const std::string& divideid, EEntityType entitytype) {
    // The first member fixes the group's type; the type passed with later members is ignored.
    if (const auto found = mDivideList.find(divideid); found != mDivideList.end()) {
        found->second.count += 1;
    } else {
        mDivideList[divideid] = {.entitytype = entitytype, .count = 1};
    }
}

// An unknown id is ignored. A group that reaches 0 stays in the map until GetDivideDead collects
// it.
void CEntityManager::RemoveDivide(const std::string& divideid) {
    if (const auto found = mDivideList.find(divideid); found != mDivideList.end()) {
        found->second.count -= 1;
    }
}

// Has three answers: Invalid for an unknown group, nothing while members remain, and the group's
// type once the count is 0. After two adds, one removal gives nothing and the second gives the
// type. Asking again gives Invalid, since the answer erases the group, so the end of a group is
// reported once.
std::optional<EEntityType> CEntityManager::GetDivideDead(const std::string& divideid) {
    const auto found = mDivideList.find(divideid);
    if (found == mDivideList.end()) return EEntityType::Invalid;
    if (found->second.count != 0) return std::nullopt;
    const EEntityType type = found->second.entitytype;
    mDivideList.erase(found);
    return type;
}

// Counts.

EntityList CEntityManager::GetActiveEntityList() const {
    EntityList active;
    for (const Ref<CEntityBase>& entity : m_EntityList) {
        if (Present(entity) && Alive(entity)) active.push_back(entity);
    }
    return active;
}

// Builds the whole list to count it, so a caller that needs both should take the list's size.
int CEntityManager::GetActiveEntityCount() const {
    return static_cast<int>(GetActiveEntityList().size());
}

int CEntityManager::GetActiveBossCount(bool containsDivide) const {
    int count = 0;
    for (const Ref<CEntityBase>& entity : m_EntityList) {
        if (!Present(entity) || !Alive(entity) || entity->EntityType != EEntityType::Boss) continue;
        // Bosses that are part of a split count only on request.
        if (entity->bDivide && !containsDivide) continue;
        ++count;
    }
    return count;
}

// Part bodies are left out, so this can be lower than GetActiveEntityCount.
int CEntityManager::GetActiveMonsCnt() const {
    int count = 0;
    for (const Ref<CEntityBase>& entity : m_EntityList) {
        if (Present(entity) && Alive(entity) && AsMonster(entity)) ++count;
    }
    return count;
}

// Gives the first monster in list order and does not ask whether it is alive, unlike the counts
// above.
Ref<CEntityMonster> CEntityManager::GetMons() const {
    for (const Ref<CEntityBase>& entity : m_EntityList) {
        if (!Present(entity)) continue;
        if (const Ref<CEntityMonster> monster = AsMonster(entity)) return monster;
    }
    return nullptr;
}

// Target queries.

const EntityList& CEntityManager::GetTargetList(const Ref<CEntityBase>& self,
                                                bool issameteam) const {
    const bool onHeroSide = self && CBattleGame::GetTeam(self) == kHeroTeam;
    // True when exactly one of the two holds: a hero looking for enemies or a monster looking for
    // its own side gets m_EntityList; the other two cases get the heroes. A null asker counts as
    // not on the heroes' side. The result refers to the live list, so it must not be changed while
    // being walked.
    return issameteam != onHeroSide ? m_EntityList : m_HeroList;
}

// What the player's hero may aim at: on screen, not on its own team and with its collider on.
// Expects an entity that is not null.
bool CEntityManager::IsAimable(const Ref<CEntityBase>& entity) const {
    return entity->GetIsInCamera() && CBattleGame::GetTeam(entity) != kHeroTeam &&
           entity->GetColliderEnable();
}

// Tracks two winners in one pass, the nearest decoy and the nearest ordinary target. Any decoy
// wins over any ordinary target: one at distance 9 is chosen over a monster at 2.
Ref<CEntityBase> CEntityManager::GetNearTarget(const Ref<CEntityBase>& self) const {
    const bool askerIsHero = self && self == _Self;
    Ref<CEntityBase> decoy, candidate;
    double decoyDistance = kFarAway, candidateDistance = kFarAway;
    // Without an asker, distances are measured from the origin.
    const Vec3 from = self ? self->Position() : Vec3{};
    for (const Ref<CEntityBase>& entity : GetTargetList(self, false)) {
        if (!entity || !entity->CanBeHatred) continue;
        const bool present = Present(entity);
        if (!present || entity == self || !Alive(entity)) continue;
        const double distance = Distance(entity->Position(), from);
        // Decoys skip the tests for camera, height and mesh below, but must still be present,
        // alive and open to hatred.
        if (entity->ForceHatredFlag) {
            if (distance < decoyDistance) {
                decoyDistance = distance;
                decoy = entity;
            }
            continue;
        }
        // Being on screen is required only when the player's hero asks; others may pick targets
        // outside the camera.
        if (askerIsHero && !entity->GetIsInCamera()) continue;
        if (entity->Position().y < 0 || !entity->IsMeshShow()) continue;
        if (distance < candidateDistance) {
            candidateDistance = distance;
            candidate = entity;
        }
    }
    return decoy ? decoy : candidate;
}

Ref<CEntityBase> CEntityManager::FindTargetInCamera() const {
    if (!_Self) return nullptr;
    const Vec3 from = _Self->Position();
    const auto kept = [this](const Ref<CEntityBase>& entity) {
        return Alive(entity) && IsAimable(entity) && entity->IsMeshShow() &&
               entity->Position().y >= kGroundBottomY;
    };
    // Two searches: first among targets that GetCanHit accepts, then among all that were kept, so
    // the hero still faces somebody when none can be hit.
    const Ref<CEntityBase> reachable = Nearest(m_EntityList, from, [&](const Ref<CEntityBase>& e) {
        return kept(e) && CBattleGame::GetCanHit(_Self, e);
    });
    return reachable ? reachable : Nearest(m_EntityList, from, kept);
}

// Stricter than FindTargetInCamera in one way: there is no second search, so the answer is null
// when no other target can be hit.
Ref<CEntityBase> CEntityManager::FindTargetExclude(const Ref<CEntityBase>& exclude) const {
    if (!_Self) return nullptr;
    return Nearest(m_EntityList, _Self->Position(), [&](const Ref<CEntityBase>& entity) {
        return entity != exclude && Alive(entity) && IsAimable(entity) &&
               CBattleGame::GetCanHit(_Self, entity);
    });
}

// Draws evenly from the opposing list, without regard to distance or to whether the target can be
// hit.
Ref<CEntityBase> CEntityManager::FindCanAttackRandom(const Ref<CEntityBase>& self) const {
    EntityList kept;
    for (const Ref<CEntityBase>& entity : GetTargetList(self, false)) {
        if (Present(entity) && Alive(entity) && entity->GetIsInCamera() &&
            entity->GetColliderEnable() && entity->IsMeshShow()) {
            kept.push_back(entity);
        }
    }
    return PickRandom(kept);
}

Ref<CEntityBase> CEntityManager::FindArrowEject(const Ref<CEntityBase>& entity) const {
    // Both lists are filled in one pass. Every reachable entity is also in range, so the wider
    // list is needed only when the first stays empty. An entity at exactly 7.5 is already too far.
    EntityList reachable, inRange;
    for (const Ref<CEntityBase>& other : m_EntityList) {
        if (!Present(other) || other == entity || !Alive(other) || !other->GetIsInCamera())
            continue;
        if (Distance(other->Position(), entity->Position()) >= kArrowEjectRange) continue;
        inRange.push_back(other);
        if (CBattleGame::GetCanHit(entity, other)) reachable.push_back(other);
    }
    return PickRandom(reachable.empty() ? inRange : reachable);
}

// The asker is excluded because its own list contains it when the same team is wanted. The range
// is exclusive.
Ref<CEntityBase> CEntityManager::GetNearEntity(const Ref<CEntityBase>& self, float range,
                                               bool sameteam) const {
    const Vec3 from = self->Position();
    return Nearest(GetTargetList(self, sameteam), from, [&](const Ref<CEntityBase>& entity) {
        return entity != self && Alive(entity) && Distance(entity->Position(), from) < range;
    });
}

Ref<CEntityBase> CEntityManager::GetNearEntity(const CBulletObjBase& bullet, bool sameteam) const {
    const Vec3 from = bullet.Node()->Position();
    // The shooter decides which list is searched, but distance is measured from the bullet and has
    // no limit.
    return Nearest(GetTargetList(bullet.GetEntity(), sameteam), from, Alive);
}

Ref<CEntityBase> CEntityManager::GetRandomEntity(const Ref<CEntityBase>& self, float range,
                                                 bool sameteam) const {
    const EntityList& list = GetTargetList(self, sameteam);
    // Returns before the draw and the remainder below, neither of which works with a count of 0.
    if (list.empty()) return nullptr;
    const size_t count = list.size();
    const size_t start = static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(count)));
    for (size_t step = 0; step < count; ++step) {
        // Starts at a random place and wraps around, taking the first entity that fits: with five
        // entries and start 3 the order is 3, 4, 0, 1, 2. Each is tried once, so null means that
        // none fits.
        const Ref<CEntityBase>& entity = list[(start + step) % count];
        if (Present(entity) && entity != self && Alive(entity) &&
            Distance(entity->Position(), self->Position()) < range) {
            return entity;
        }
    }
    return nullptr;
}

// The sector reaches offsetangle degrees to either side of middleangle, so its full width is twice
// that.
EntityList CEntityManager::GetSectorEntities(const Ref<CEntityBase>& self, float range,
                                             float middleangle, float offsetangle,
                                             bool sameteam) const {
    EntityList found;
    const Vec3 from = self->Position();
    for (const Ref<CEntityBase>& entity : GetTargetList(self, sameteam)) {
        if (!Present(entity) || entity == self || !Alive(entity)) continue;
        const Vec3 to = entity->Position() - from;
        if (to.Length() >= range) continue;
        const float a = Ko::Util::Utils::getAngle(to.x, to.z) - middleangle;
        // Also compares the difference one turn up and down, for sectors across the 0 mark. With
        // an entity at 350, the middle at 10 and an offset of 30, a is 340, and 340 - 360 = -20 is
        // within the offset.
        if (offsetangle >= std::abs(a) || offsetangle >= std::abs(a + 360) ||
            offsetangle >= std::abs(a - 360)) {
            found.push_back(entity);
        }
    }
    return found;
}

Ref<CEntityBase> CEntityManager::GetNearEntityByPos(Vec3 pos,
                                                    const Ref<CEntityBase>& exceptEnt) const {
    // The temporary list lives until Nearest has returned, and the result is a reference of its
    // own, so nothing points into the list afterwards.
    return Nearest(GetActiveEntityList(), pos,
                   [&](const Ref<CEntityBase>& entity) { return entity != exceptEnt; });
}

// Searches m_EntityList whatever the entity's team, so heroes kept in the other list are not
// found. The range is exclusive.
EntityList CEntityManager::GetRoundEntities(const Ref<CEntityBase>& entity, float range,
                                            bool haveself) const {
    EntityList found;
    for (const Ref<CEntityBase>& other : m_EntityList) {
        if (!Present(other) || !Alive(other)) continue;
        if (other == entity && !haveself) continue;
        if (Distance(other->Position(), entity->Position()) < range) found.push_back(other);
    }
    return found;
}

// The variant for a point excludes no entity, not even one standing on it.
EntityList CEntityManager::GetRoundEntitiesByPos(Vec3 pos, float range) const {
    EntityList found;
    for (const Ref<CEntityBase>& other : m_EntityList) {
        if (Present(other) && Alive(other) && Distance(other->Position(), pos) < range) {
            found.push_back(other);
        }
    }
    return found;
}

EntityList CEntityManager::GetRoundSelfEntities(const Ref<CEntityBase>& self, float range,
                                                bool sameteam) const {
    EntityList found;
    for (const Ref<CEntityBase>& other : m_EntityList) {
        if (!Present(other) || other == self || !Alive(other)) continue;
        // Sorts by team entity by entity instead of through GetTargetList, so m_HeroList is not
        // searched, whichever side asks.
        if (CBattleGame::IsSameTeam(self, other) != sameteam) continue;
        if (Distance(other->Position(), self->Position()) < range) found.push_back(other);
    }
    return found;
}
