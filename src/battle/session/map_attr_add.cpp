/*
 * Turns the room's attribute entries, looked up as goods, into health and trap bonuses. The health
 * bonus carries over from one Init to the next, so Init must run once per room and Reset before
 * each battle.
 */
#include "battle/session/map_attr_add.h"

#include "battle/session/battle_cfg.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/tuning_tables.h"

void CMapAttrAdd::Init() {
    // Starting from the configured base drops the previous room's trap percents.
    TrapHit = attributes::ValueBase(CDT_Config_Config::GetTrapHitBase());
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    if (battle.GetCurrentRoomID() < 1) {
        attributes.clear();
        StandardDefence = 0;
    } else {
        const CBattleCfgBase& mode = battle.BattleData().ModeData();
        attributes = mode.GetMapAttributes();
        StandardDefence = mode.GetMapStandardDefence();
    }
    for (const std::string& entry : attributes) {
        const CDT_Goods_Goods::GoodData good = CDT_Goods_Goods::GetGoodData(entry);
        // Entries of other types stay in the list without effect here.
        if (good.goodType == "HPAdd%")
            HPAddPercent.AddValuePercent(good.value);
        else if (good.goodType == "TrapHit%")
            TrapHit.AddValuePercent(good.value);
    }
}

void CMapAttrAdd::Reset() {
    attributes.clear();
    HPAddPercent = {};
    TrapHit = {};
    StandardDefence = 0;
}
