/*
 * Keeps the buffs of one entity and carries out the commands that add or remove them. AddBuff lets
 * the row's iOverType decide whether a repeated buff is refreshed, raised a level or stacked, and
 * FetchBuff makes new ones through CBuffFactory. Buffs held once per id live in _BuffDic and
 * independent copies in _OverList; OnTick runs both and drops those whose time is up. A buff's
 * hooks can send commands back to its holder, so the code keeps its own Ptr while calling a buff
 * and looks entries up again afterwards.
 */
#include "battle/entity/buffs/buff_mgr.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/buffs/buff_kinds.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"

namespace {

using GameBattleTransle::BuffStruct;

// The values of a row's iOverType. CannotOver keeps one buff per id and refreshes it, OverAlone
// adds a separate copy each time, and OverLevel keeps one buff and raises its level.
enum BuffOverType { CannotOver = 0, OverAlone = 1, OverLevel = 2 };

Row<cfg::TBuff_alone> RowOf(int buffId) {
    return CDTMgr::Instance().DT_Buff_Alone.GetItemByID(buffId);
}

bool CanRemove(const Ptr<CBuffEffect>& buff) {
    return RoDurir::Utility::CommonFunction::IsBuffCanRemove(*buff->m_CfgBuff());
}

const char* NameOf(BuffNewType type) {
    switch (type) {
        case BuffNewType::Positive: return "Positive";
        case BuffNewType::Negative: return "Negative";
        case BuffNewType::CannotRemove: return "CannotRemove";
    }
    return "Invalid";
}

float Now() {
    return Ko::Util::CGameUpdater::TimeAlive();
}

// The end time counts only for buffs that are not forever, and the exact moment of EndTime() is
// already ended.
bool IsEnded(const CBuffEffect& buff) {
    return !buff.IsForever() && Now() >= buff.EndTime();
}

// The lambda captures nothing, so it converts to the plain function pointer in Kind and the table
// can be constexpr.
template <class Made>
constexpr auto Maker() {
    return [] { return Ptr<CBuffEffect>(New<Made>()); };
}

struct Kind {
    std::string_view script;
    Ptr<CBuffEffect> (*make)();
};

constexpr Kind kKinds[] = {
    {"Fire", Maker<CBuffEffectFire>()},
    {"SpeedUp", Maker<CBuffEffectSpeedUp>()},
    {"RangeDecAttack", Maker<CBuffEffectRangeDecAttack>()},
    {"BattleHpPer", Maker<CBuffEffectBattleHpPer>()},
    {"RangePoison", Maker<CBuffEffectRangePoison>()},
    {"RangeDecDef", Maker<CBuffEffectRangeDecDef>()},
    {"ModifySkill", Maker<CBuffEffectModifySkill>()},
    {"RangeBullet", Maker<CBuffEffectRangeBullet>()},
    {"Freeze", Maker<CBuffEffectFreeze>()},
    {"Range", Maker<CBuffEffectRange>()},
    {"RemoveBuffType", Maker<CBuffEffectRemoveBuffType>()},
    {"HpAbSorb", Maker<CBuffEffectHpAbSorb>()},
    {"HitBack", Maker<CBuffEffectHitBack>()},
    {"Thunder", Maker<CBuffEffectThunder>()},
};

}  // namespace

// The script name must match an entry exactly. An empty or unlisted name is no error: it gives the
// plain buff, which works from its row alone.
Ptr<CBuffEffect> CBuffFactory::CreateBuff(std::string_view typeStr) {
    for (const Kind& kind : kKinds) {
        if (kind.script == typeStr) return kind.make();
    }
    return New<CBuffEffect>();
}

// Each id registered here needs its case in ExeCmd, whose default drops unknown commands silently.
void CBuffMgr::OnBegin(std::vector<GameBattleActType>& actIds) {
    SetUseUpdate(true);
    actIds.push_back(GameBattleActType::EBattle_Action_Remove_Buff);
    actIds.push_back(GameBattleActType::EBattle_Action_Add_Buff);
    actIds.push_back(GameBattleActType::EBattle_Action_Remove_Buffs_NewType);
}

// The payload must hold the type that belongs to the id; get_if gives null for another type and
// the command is then ignored.
void CBuffMgr::ExeCmd(GameBattleActType id, const CommandData& action) {
    switch (id) {
        case GameBattleActType::EBattle_Action_Add_Buff:
            if (const auto* data = std::get_if<BuffStruct>(&action)) AddBuff(*data);
            break;
        case GameBattleActType::EBattle_Action_Remove_Buff:
            if (const auto* data = std::get_if<BuffStruct>(&action)) RemoveBuff(*data);
            break;
        case GameBattleActType::EBattle_Action_Remove_Buffs_NewType:
            if (const auto* type = std::get_if<BuffNewType>(&action)) RemoveBuffsNewType(*type);
            break;
        default: break;
    }
}

void CBuffMgr::AddBuff(const BuffStruct& data) {
    const int k = data.buffId;
    const float now = Now();
    if (ENABLE_GLOBAL_BUFF_CD) {
        // The cooldown is kept per buff id. A refused add leaves the stored time alone, so a
        // steady stream of adds still gets one through each time GLOBAL_BUFF_CD has passed.
        if (const auto last = _LastBuffAddTimeList.find(k);
            last != _LastBuffAddTimeList.end() && now - last->second < GLOBAL_BUFF_CD)
            return;
        _LastBuffAddTimeList[k] = now;
    }
    const Row<cfg::TBuff_alone> row = RowOf(k);
    if (!row) {
        logging::Error("[CBuffMgr] AddBuff: no buff row {}", k);
        return;
    }
    switch (row->iOverType) {
        case CannotOver:
            if (Ptr<CBuffEffect>* existing = _BuffDic.Find(k)) {
                const Ptr<CBuffEffect> buff = *existing;
                // The buff that is already held lives on: its time is reset without force, and
                // Renew hands it the new data so that it can follow the new sender.
                buff->TimeReset(false);
                buff->Renew(data);
                return;
            }
            if (const Ptr<CBuffEffect> buff = FetchBuff(data, row)) {
                // Stored before the listeners are told, so one that looks the buff up by id finds
                // it.
                _BuffDic[k] = buff;
                _ActAdd(buff);
            }
            return;
        case OverAlone:
            if (const Ptr<CBuffEffect> buff = FetchBuff(data, row)) {
                _OverList.push_back(buff);
                _ActAdd(buff);
            }
            return;
        case OverLevel: return AddLevelled(data, row);
        default: return;
    }
}

void CBuffMgr::AddLevelled(const BuffStruct& data, const Row<cfg::TBuff_alone>& row) {
    const int k = data.buffId;
    const GameBattleElementEnum element = CBattleGame::GetElement(row->sAttribute);
    // Without a sender there are no level settings to follow: the buff keeps its own steps.
    BuffLevelData* L =
        data.entity && data.entity->DataEntity ? &data.entity->DataEntity->mBuffLevData : nullptr;
    // The sender's level settings apply only to a buff of the same element, and eNone matches
    // nothing, not even another eNone.
    const bool follows = L && element != GameBattleElementEnum::eNone && element == L->mElemType;
    if (Ptr<CBuffEffect>* existing = _BuffDic.Find(k)) {
        const Ptr<CBuffEffect> buff = *existing;
        buff->TimeReset(false);
        // Comes before IncreaseLevel so that this step already follows the present sender's
        // settings.
        if (follows) buff->ApplyLevelData(*L);
        buff->IncreaseLevel();
        return;
    }
    const Ptr<CBuffEffect> buff = FetchBuff(data, row);
    if (!buff) return;
    if (follows) buff->ApplyLevelData(*L);
    if (!row->sMaxLev.empty()) {
        const int cap = GetBuffMaxLev(row->sMaxLev);
        if (L) {
            // With a sender the cap is written into its own mBuffLevData, which outlives this
            // call, and reaches the buff through ApplyLevelData. Without one it is set on the buff
            // directly.
            L->mMaxLev = cap;
            buff->ApplyLevelData(*L);
        } else {
            buff->SetMaxLev(cap);
        }
    }
    _BuffDic[k] = buff;
    _ActAdd(buff);
}

// Returns a buff that has already started but is in neither container yet. Storing it and telling
// the listeners is left to the caller.
Ptr<CBuffEffect> CBuffMgr::FetchBuff(const BuffStruct& data, const Row<cfg::TBuff_alone>& row) {
    Ptr<CBuffEffect> buff = CBuffFactory::CreateBuff(row->sScriptID);
    const Ref<CEntityBase>& source = data.entity;
    if (source && source->DataEntity) {
        const BuffFormuModifier& modifier = source->DataEntity->mBuffFormuModifier;
        // Must be set before Initialize, which runs the first effects; the modifier's formulas
        // replace the row's effect texts. The test above 0 keeps an unset modifier from matching.
        if (modifier.mBuffID > 0 && modifier.mBuffID == row->iBuffID)
            buff->SetFormuModifier(modifier);
    }
    buff->Initialize(_EntBelong, data, RowOf(row->iBuffID));
    return buff;
}

// Accepts a plain number or a relique reference: "5" gives 5, and "ReliqueLv|12" gives the level
// of relique 12. Text that cannot be read gives 1.
int CBuffMgr::GetBuffMaxLev(std::string_view sMaxLev) {
    const std::vector<std::string> parts = text::Split(sMaxLev, '|');
    if (parts.size() >= 2 && parts[0] == "ReliqueLv") {
        if (const std::optional<int> id = parse::TryInt(parts[1])) {
            if (const std::optional<int> level = lobby_links::ReliqueLevel(*id)) return *level;
        }
        // A relique that the player lacks gives no levels beyond the first.
        return 1;
    }
    if (sMaxLev.empty()) return 1;
    return parse::TryInt(sMaxLev).value_or(1);
}

void CBuffMgr::OnTick(float delta) {
    std::vector<int> ended;
    for (const int id : _BuffDic.Keys()) {
        const Ptr<CBuffEffect>* found = _BuffDic.Find(id);
        // A buff ticked earlier in this loop may have removed this one, so each id is looked up
        // afresh.
        if (!found) continue;
        const Ptr<CBuffEffect> buff = *found;
        buff->OnTick(delta);
        if (IsEnded(*buff)) ended.push_back(id);
    }
    // Ended buffs are removed after the loop, so that listeners and Dispose do not run in the
    // middle of the ticking pass.
    for (const int id : ended) DelBuff(id);

    // Runs from the back, so erasing a copy shifts only those already ticked. The index is tested
    // again because a tick can shorten the list by more than one.
    for (size_t index = _OverList.size(); index-- > 0;) {
        if (index >= _OverList.size()) continue;
        const Ptr<CBuffEffect> buff = _OverList[index];
        buff->OnTick(delta);
        // A list emptied during the tick, as OnDel does, means that this copy is already disposed;
        // going on could dispose it a second time.
        if (_OverList.empty()) break;
        if (!IsEnded(*buff)) continue;
        _ActRm(buff);
        buff->Dispose();
        std::erase(_OverList, buff);
    }
}

// Listeners hear of the removal first, while the buff is still stored and has not yet taken back
// what it added. An id that _BuffDic does not hold is ignored.
void CBuffMgr::DelBuff(int buffId) {
    const Ptr<CBuffEffect>* found = _BuffDic.Find(buffId);
    if (!found) return;
    const Ptr<CBuffEffect> buff = *found;
    _ActRm(buff);
    buff->Dispose();
    _BuffDic.Remove(buffId);
}

void CBuffMgr::RemoveBuff(const BuffStruct& data) {
    const Row<cfg::TBuff_alone> row = RowOf(data.buffId);
    if (row && RoDurir::Utility::CommonFunction::IsBuffCanRemove(*row)) DelBuff(row->iBuffID);
}

void CBuffMgr::RemoveBuffsNewType(BuffNewType type) {
    logging::Info("[CBuffMgr] RemoveBuffsNewType buffType => {}", NameOf(type));
    // The ids are gathered first because removing entries while walking _BuffDic would disturb the
    // walk. Each is then looked up again, since disposing one buff may have removed another.
    std::vector<int> ids;
    for (const auto& [id, buff] : _BuffDic) {
        if (CanRemove(buff)) ids.push_back(id);
    }
    for (const int id : ids) {
        const Ptr<CBuffEffect>* found = _BuffDic.Find(id);
        if (!found) continue;
        const Ptr<CBuffEffect> buff = *found;
        _BuffDic.Remove(id);
        buff->Dispose();
    }
}

// Takes out one buff per call and says whether it found one: the single buff first, else the
// oldest stacked copy. Unlike RemoveBuff, it does not ask whether the row allows removal.
bool CBuffMgr::RemoveBuffByID(int buffId) {
    for (const auto& [id, buff] : _BuffDic) {
        if (buff->BuffID != buffId) continue;
        const Ptr<CBuffEffect> removed = buff;
        _BuffDic.Remove(id);
        removed->Dispose();
        return true;
    }
    for (const Ptr<CBuffEffect>& buff : _OverList) {
        if (buff->BuffID != buffId) continue;
        const Ptr<CBuffEffect> removed = buff;
        removed->Dispose();
        // Erases by the separate copy: `buff` refers to an element of the list, which the erase
        // itself shifts. The loop must not go on after this, hence the return.
        std::erase(_OverList, removed);
        return true;
    }
    return false;
}

void CBuffMgr::OnDel() {
    _LastBuffAddTimeList.clear();
    // Both containers are emptied before any Dispose runs, so a hook that calls back finds no
    // buffs here and cannot change the container being walked.
    const OrderedMap<int, Ptr<CBuffEffect>> single = std::move(_BuffDic);
    _BuffDic = {};
    for (const auto& [id, buff] : single) buff->Dispose();
    const std::vector<Ptr<CBuffEffect>> stacked = std::move(_OverList);
    _OverList.clear();
    for (const Ptr<CBuffEffect>& buff : stacked) buff->Dispose();
}

// Searches the single buffs first, then the stacked copies from oldest to newest, and returns null
// when neither has the id.
Ref<CBuffEffect> CBuffMgr::GetBuffByID(int buffId) const {
    for (const auto& [id, buff] : _BuffDic) {
        if (buff->BuffID == buffId) return buff;
    }
    for (const Ptr<CBuffEffect>& buff : _OverList) {
        if (buff->BuffID == buffId) return buff;
    }
    return nullptr;
}

std::vector<Ptr<CBuffEffect>> CBuffMgr::GetBuffListByID(int buffId) const {
    std::vector<Ptr<CBuffEffect>> found;
    for (const auto& [id, buff] : _BuffDic) {
        if (buff->BuffID == buffId) found.push_back(buff);
    }
    for (const Ptr<CBuffEffect>& buff : _OverList) {
        if (buff->BuffID == buffId) found.push_back(buff);
    }
    return found;
}

// Compares the whole sAttribute text, so part of a name does not match. Only the buffs in _BuffDic
// are looked at.
bool CBuffMgr::HasBuffContainAttr(std::string_view attrName) const {
    for (const auto& [id, buff] : _BuffDic) {
        if (buff->m_CfgBuff()->sAttribute == attrName) return true;
    }
    return false;
}
