#pragma once

#include <vector>

#include "battle/entity/entity_ai_base.h"
#include "core/timing/sequence_pool.h"

class BattleDropObject;
class CFallBase;
namespace QELGameDataConfig {
struct TSoldier_soldier;
}

/// An enemy: it hurts on contact, is knocked back, and leaves drops and a report when it dies.
class CEntityMonster : public CEntityAIBase {
public:
    /// The entrance of a summoned one.
    void StartCall();
    /// Founds a split group.
    void InitDivideID();
    /// For a split copy, from the monster that it came from.
    void CopyHpData(const CEntityMonster& src);
    void SetCheckDropEff(bool check) { mCheckHpDrop = check; }
    void TriggerStart() { isinTrigger = true; }
    void TriggerEnd() { isinTrigger = false; }
    /// Scatters its gold at once.
    void CreateGoods();
    /// Below this percentage of the boss bar, it hands out these buffs.
    int GetHpDropPer() const;
    std::vector<int> GetHpDropEff() const;

    bool SetHitted(const CAttackedData& data) override;
    /// Only from the normal state: `backRatio` steps of push for each unit, three a unit.
    void StartHittedBack(float backRatio);

    Row<cfg::TSoldier_soldier> m_SoldierData;
    bool mCheckHpDrop = false;
    static constexpr int HittedArgsLength = 3;  // push steps for each unit of back ratio
    float HittedReal = 0;                       // the knock-back's strength times 30

protected:
    void OnInitializeBefore() override;
    void OnInitialize() override;
    void StartInit() override;
    void UpdateProcess(float delta) override;
    void UpdateFixed() override;
    void OnTriggerEnterExtra(const Ref<Collider>& other) override;
    void OnTriggerExitExtra(const Ref<Collider>& other) override;
    void CollisionEnterExtra(const Collision& collision) override;
    void CollisionExitExtra(const Collision& collision) override;
    void OnBeforeChangeHP(float hpPer) override;
    void OnChangeHP(const Ref<CEntityBase>& source, int64_t HP) override;
    int64_t GetBossHP() const override;
    void OnDisposeLogic() override;

    virtual void OnDead();
    virtual void OnCreateDeadGoods() {}
    /// Its gold: empty unless the room is being played, it was not summoned and no tutorial runs.
    virtual std::vector<BattleDropObject> OnGetGoodList() const;
    virtual void OnHitEntity(const Ref<CEntityBase>& /*entity*/) {}

private:
    void TriggerEnter(const Ref<Collider>& other);
    void TriggerExit(const Ref<Collider>& other);
    void UpdateContact();
    void HitEntity(const Ref<CEntityBase>& target);
    void CheckHpDropEff();
    void OnKilled();
    void CreateDeadGoods(const std::vector<BattleDropObject>& list);
    /// In 0.2 s, where the monster is now.
    void CreateDeadGoodsLater(std::vector<BattleDropObject> list);
    /// Empty unless the room is being played and it was not summoned.
    std::vector<BattleDropObject> GetExpAndHpList() const;
    void DropLocal();
    void DropSkill();
    void DropEquipsNItems();

    Ptr<CFallBase> mDrop;
    Ko::Util::SequencePool mSequencePool;
    Ref<CEntityBase> triggerentity;
    float triggertime = 0;  // of the last contact hit
    bool isinTrigger = false;
    float mBeforeHPPer = 0;
    int mHpDropPer = 0;
    std::vector<int> mHpDropEff;
    bool killed = false;
};
