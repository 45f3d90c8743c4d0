#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "battle/entity/attacked_control.h"
#include "config/row.h"

class CBuffEffect;
namespace QELGameDataConfig {
struct TBuff_alone;
}

/// An entity's buffs, its second controller. Buffs arrive only as commands; the row of each says
/// whether a second one of the same id is ignored, renews the first, stacks beside it or raises
/// its level. It ticks them every frame and ends them when their time is over.
class CBuffMgr final : public CAttackedBase {
public:
    static constexpr bool ENABLE_GLOBAL_BUFF_CD = true;
    static constexpr float GLOBAL_BUFF_CD = 0.75f;  // seconds in which a second add is dropped

    void OnDel() override;
    void OnBegin(std::vector<GameBattleActType>& actIds) override;
    void OnTick(float delta) override;
    void ExeCmd(GameBattleActType id, const CommandData& action) override;

    void AddBuff(const GameBattleTransle::BuffStruct& data);
    /// Made and already started.
    Ptr<CBuffEffect> FetchBuff(const GameBattleTransle::BuffStruct& data,
                               const Row<cfg::TBuff_alone>& row);
    /// A number, or "ReliqueLv|id" for the level of a relique the player owns; empty is 1.
    static int GetBuffMaxLev(std::string_view sMaxLev);

    /// Leaves stacked buffs and those that cannot be removed.
    void RemoveBuff(const GameBattleTransle::BuffStruct& data);
    /// Every removable single or levelled buff, whatever `type` is.
    void RemoveBuffsNewType(BuffNewType type);
    void DelBuff(int buffId);
    /// A stacked one too, and without telling the listeners.
    bool RemoveBuffByID(int buffId);

    Ref<CBuffEffect> GetBuffByID(int buffId) const;
    std::vector<Ptr<CBuffEffect>> GetBuffListByID(int buffId) const;
    /// Whether a single or levelled buff has this element key.
    bool HasBuffContainAttr(std::string_view attrName) const;
    const OrderedMap<int, Ptr<CBuffEffect>>& GetBuffDic() const { return _BuffDic; }
    const std::vector<Ptr<CBuffEffect>>& GetOverBuffList() const { return _OverList; }

    Event<const Ref<CBuffEffect>&> _ActAdd{this};
    Event<const Ref<CBuffEffect>&> _ActRm{this};

private:
    void AddLevelled(const GameBattleTransle::BuffStruct& data, const Row<cfg::TBuff_alone>& row);

    OrderedMap<int, Ptr<CBuffEffect>> _BuffDic;  // single and levelled buffs, one of each id
    std::vector<Ptr<CBuffEffect>> _OverList;     // stacked ones, in order of arrival
    std::map<int, float> _LastBuffAddTimeList;
};

/// Makes the buff of a row's script name; any other name is the plain buff.
class CBuffFactory {
public:
    static Ptr<CBuffEffect> CreateBuff(std::string_view typeStr);
};
