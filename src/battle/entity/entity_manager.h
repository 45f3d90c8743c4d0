#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/entity/entity_types.h"
#include "engine/scene/scene_object.h"

class CBulletObjBase;
class CEntityBase;
class CEntityBodyBase;
class CEntityHero;
class CEntityMonster;

using EntityList = std::vector<Ref<CEntityBase>>;

/// Who is in the battle, and every question about who is where. Searches pass over the dead and
/// the inactive, ranges exclude their limit, and of two at one distance the earlier added wins.
/// Results are copies, so a caller may kill what it walks.
class CEntityManager : public Object {
public:
    /// The battle's registry, made on first use.
    static CEntityManager& Current();

    /// The player's hero.
    const Ref<CEntityHero>& Self() const { return _Self; }
    void SetSelf(const Ref<CEntityHero>& self);
    bool IsSelfObject(const Ref<SceneObject>& o) const;
    void AddHero(const Ref<CEntityBase>& hero) { m_HeroList.push_back(hero); }
    Ref<CEntityHero> GetOtherHero() const;
    /// These two also dispose of them.
    void RemoveHero(const Ref<CEntityBase>& ent);
    void RemoveOtherHeros();

    /// A monster stays listed, dead or alive, until the next room.
    void Add(const Ref<CEntityBase>& entity);
    /// Disposes of a monster or of the player's hero, and leaves the lists alone.
    void Remove(const Ref<CEntityBase>& entity);
    /// Only takes a monster off the list.
    void RemoveLogic(const Ref<CEntityBase>& entity);
    /// The live list of monsters: copy it before a loop that may add one.
    const EntityList& GetEntities() const { return m_EntityList; }
    int GetEntityCount() const { return static_cast<int>(m_EntityList.size()); }
    /// The entity on that very object.
    static Ref<CEntityBase> GetEntityByChild(const Ref<SceneObject>& o);
    void MonstersClear();
    void Dispose();

    void SetPartBody(const Ref<CEntityBodyBase>& partbody) { m_PartBodyList.push_back(partbody); }
    void RemovePartBody(const Ref<CEntityBodyBase>& partbody, bool gotonextroom);
    void DisposePartBodies();

    /// A monster and the copies that it splits into share one id.
    void AddDivide(const std::string& divideid, EEntityType entitytype);
    void RemoveDivide(const std::string& divideid);
    /// Empty while a member lives. Otherwise the group is forgotten, and this is its type; an
    /// unknown one's is `Invalid`.
    std::optional<EEntityType> GetDivideDead(const std::string& divideid);

    EntityList GetActiveEntityList() const;
    int GetActiveEntityCount() const;
    int GetActiveBossCount(bool containsDivide) const;
    int GetActiveMonsCnt() const;
    /// The first monster, dead or alive.
    Ref<CEntityMonster> GetMons() const;

    /// The monsters or the heroes. Part bodies are in neither list.
    const EntityList& GetTargetList(const Ref<CEntityBase>& self, bool issameteam) const;
    /// The nearest decoy, or else the nearest enemy.
    Ref<CEntityBase> GetNearTarget(const Ref<CEntityBase>& self) const;
    /// What the player's hero aims at: the nearest with no wall between, or else the nearest.
    Ref<CEntityBase> FindTargetInCamera() const;
    Ref<CEntityBase> FindTargetExclude(const Ref<CEntityBase>& exclude) const;
    Ref<CEntityBase> FindCanAttackRandom(const Ref<CEntityBase>& self) const;
    /// Where an arrow bounces on to from `entity`.
    Ref<CEntityBase> FindArrowEject(const Ref<CEntityBase>& entity) const;
    Ref<CEntityBase> GetNearEntity(const Ref<CEntityBase>& self, float range, bool sameteam) const;
    Ref<CEntityBase> GetNearEntity(const CBulletObjBase& bullet, bool sameteam) const;
    Ref<CEntityBase> GetRandomEntity(const Ref<CEntityBase>& self, float range,
                                     bool sameteam) const;
    /// Within `offsetangle` degrees to either side of the heading `middleangle`.
    EntityList GetSectorEntities(const Ref<CEntityBase>& self, float range, float middleangle,
                                 float offsetangle, bool sameteam) const;

    // These four search only the monsters.
    Ref<CEntityBase> GetNearEntityByPos(Vec3 pos, const Ref<CEntityBase>& exceptEnt) const;
    EntityList GetRoundEntities(const Ref<CEntityBase>& entity, float range, bool haveself) const;
    EntityList GetRoundEntitiesByPos(Vec3 pos, float range) const;
    EntityList GetRoundSelfEntities(const Ref<CEntityBase>& self, float range, bool sameteam) const;

private:
    struct DivideData {
        EEntityType entitytype;
        int count;  // of the members alive
    };

    bool IsAimable(const Ref<CEntityBase>& entity) const;

    Ref<CEntityHero> _Self;
    EntityList m_HeroList;
    EntityList m_EntityList;
    std::vector<Ref<CEntityBodyBase>> m_PartBodyList;
    std::map<std::string, DivideData> mDivideList;
};
