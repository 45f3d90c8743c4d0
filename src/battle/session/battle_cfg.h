#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/object.h"

namespace QELGameDataConfig {
struct TSoldier_soldier;
}

/// The odds of a battle's drops.
struct CFallData {
    int EquipProb = 0;
};

/// What the tables say about the current room in the current battle mode. It holds no state, and
/// answers with nothing where a row is missing.
class CBattleCfgBase : public Object {
public:
    using Texts = std::vector<std::string>;
    using Soldier = QELGameDataConfig::TSoldier_soldier;

    /// Attribute modifiers for the room's monsters.
    virtual Texts GetMapAttributesMonster() const = 0;
    virtual Texts GetMapAttributes() const = 0;
    virtual Texts GetMonsterAttibutes() const { return {}; }
    /// The maps that a room is drawn from; `roomcount` is 0 until it was passed once.
    virtual Texts GetMapIdString(int roomid, int roomcount) const = 0;
    virtual int GetMaxLayer() const = 0;
    virtual int64_t GetMapStandardDefence() const = 0;
    virtual CFallData GetDropData() const = 0;
    virtual int GetDropDataGold(const Soldier& row) const = 0;
    int GetDropDataEquipExp(const Soldier& row) const;

    // Awards as "type;id;count".
    virtual Texts GetFixRewardStr() const { return {}; }
    virtual Texts GetInitRewardStr() const { return {}; }
    /// Those handed out at intervals, or for each kill.
    virtual Texts GetSpaceRewardStr() const { return {}; }
};

/// For the chapters.
class CBattleCfgLayer final : public CBattleCfgBase {
public:
    Texts GetMapAttributesMonster() const override;
    Texts GetMapAttributes() const override;
    Texts GetMapIdString(int roomid, int roomcount) const override;
    int GetMaxLayer() const override;
    int64_t GetMapStandardDefence() const override;
    CFallData GetDropData() const override;
    int GetDropDataGold(const Soldier& row) const override;
};

/// For the gold, dust and chief modes.
class CBattleCfgReward final : public CBattleCfgBase {
public:
    Texts GetMapAttributesMonster() const override { return GetMonsterAttibutes(); }
    Texts GetMapAttributes() const override;
    Texts GetMonsterAttibutes() const override;
    Texts GetMapIdString(int roomid, int roomcount) const override;
    int GetMaxLayer() const override;
    int64_t GetMapStandardDefence() const override;
    CFallData GetDropData() const override { return {}; }
    int GetDropDataGold(const Soldier& row) const override;
    Texts GetFixRewardStr() const override;
    Texts GetInitRewardStr() const override;
    Texts GetSpaceRewardStr() const override;
};
