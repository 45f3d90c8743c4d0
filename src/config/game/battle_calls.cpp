// The facade operations that act on the battle.

#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/c_layer_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/weapon_tables.h"

void CDT_Goods_Goods::GetAttribute(CEntityBase& entity, const GoodData& data) {
    // An entity without data is passed over, and the attribute has no effect on it.
    if (entity.DataEntity) entity.DataEntity->ExcuteAttributes(data);
}

LayerMask CDT_Weapon_Weapon::GetLayer(const Row<cfg::TWeapon_weapon>& weapon) {
    using BulletLayer = CLayerMgr::BulletLayer;
    // This test comes first because it is the wider permission: a weapon with 2 and 8 set, a value
    // of 10, gets `eNone` and not `eOnlyOut`.
    if (bThroughWall(weapon)) return CLayerMgr::GetBullet(BulletLayer::eNone);
    return CLayerMgr::GetBullet(bThroughInsideWall(weapon) ? BulletLayer::eOnlyOut
                                                           : BulletLayer::eAll);
}
