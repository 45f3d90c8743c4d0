#pragma once

#include <cstdint>
#include <vector>

#include "base/boot.h"
#include "battle/session/battle_cfg.h"
#include "config/facades/drop_tables.h"
#include "config/row.h"

class BattleDropObject;
namespace QELGameDataConfig {
struct TSoldier_soldier;
}

/// A monster's drop rule: what its hits and its death release beyond its experience, health and
/// gold, which the monster scatters itself.
class CFallBase : public Object {
public:
    using Soldier = QELGameDataConfig::TSoldier_soldier;

    void Init(Row<Soldier> row, int64_t hp);
    std::vector<BattleDropObject> GetDropDead();
    /// For a change of HP; empty when the change releases nothing.
    std::vector<BattleDropObject> GetHittedList(int64_t hit);

protected:
    virtual void OnInit() {}
    virtual std::vector<BattleDropObject> OnGetDropDead() = 0;
    virtual std::vector<BattleDropObject> OnGetHittedList(int64_t hit) = 0;

    Row<Soldier> m_Data;
    std::vector<BattleDropObject> mList;
    int64_t MaxHP = 0;
    int64_t currentHP = 0;
};

/// Releases nothing on hits, and the room's stage drops on death.
class CFallNormal final : public CFallBase {
protected:
    std::vector<BattleDropObject> OnGetDropDead() override;
    std::vector<BattleDropObject> OnGetHittedList(int64_t) override;
};

/// The battle's stage drops and gold piles, by the mode's drop data.
class CFallManager final : public Singleton<CFallManager> {
public:
    using Soldier = QELGameDataConfig::TSoldier_soldier;
    using CFallData = ::CFallData;

    /// At each battle start: takes the mode's drop data.
    void Reset();
    void Reset_Level();
    void GetRandomLevel(std::vector<BattleDropObject>& list, const Soldier& row);
    void GetRandomEquip(std::vector<BattleDropObject>& list, const Soldier& row);
    void GetRandomGold(std::vector<BattleDropObject>& list, const Soldier& row);
    /// The drops rolled for the current room of the chapter.
    std::vector<BattleDropObject> GetDropList();
    /// Every drop that the room's drop text rolls; empty when it has none.
    CDT_Drop_Drop::Drops GetStageLevelDropList();

    const CFallData& DropData() const { return mDropData; }

private:
    CFallData mDropData;
    CDT_Drop_Drop::Drops equiplist;
};
