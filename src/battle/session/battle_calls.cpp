// The table facades' operations that act on the battle, which the tables declare and only the
// battle calls.

#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/c_layer_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/weapon_tables.h"

void CDT_Goods_Goods::GetAttribute(CEntityBase& entity, const GoodData& data) {
    // An entity without its data is passed over, and the modifier has no effect.
    if (entity.DataEntity) entity.DataEntity->ExcuteAttributes(data);
}

void CDT_Goods_Goods::GetAttribute(CEntityBase& entity, std::string_view text) {
    GetAttribute(entity, GetGoodData(text));
}

void CDT_Goods_Food::GetGoods(CEntityBase& entity, const Row<cfg::TGoods_Food>& food) {
    // The cell holds modifiers parted by bars, so "a|b" applies a and then b, each parsed and
    // applied by itself.
    for (const std::string& modifier : CDTMgr::SpliteStrToString(food->sValues, '|')) {
        CDT_Goods_Goods::GetAttribute(entity, modifier);
    }
}

LayerMask CDT_Weapon_Weapon::GetLayer(const Row<cfg::TWeapon_weapon>& weapon) {
    using BulletLayer = CLayerMgr::BulletLayer;
    // Tested first, so a weapon that passes both kinds of wall gets eNone. One that passes only
    // inside walls gets eOnlyOut, and one that passes neither gets eAll.
    if (bThroughWall(weapon)) return CLayerMgr::GetBullet(BulletLayer::eNone);
    return CLayerMgr::GetBullet(bThroughInsideWall(weapon) ? BulletLayer::eOnlyOut
                                                           : BulletLayer::eAll);
}
