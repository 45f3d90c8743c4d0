// The facade operations that act on the battle.

#include "battle/session/c_layer_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/weapon_tables.h"

void CDT_Goods_Goods::GetAttribute(CEntityBase&, const GoodData&) {
    NOT_BUILT("battle/entity");  // ExcuteAttributes of the entity's DataEntity
}

LayerMask CDT_Weapon_Weapon::GetLayer(const Row<cfg::TWeapon_weapon>& weapon) {
    using BulletLayer = CLayerMgr::BulletLayer;
    if (bThroughWall(weapon)) return CLayerMgr::GetBullet(BulletLayer::eNone);
    return CLayerMgr::GetBullet(bThroughInsideWall(weapon) ? BulletLayer::eOnlyOut
                                                           : BulletLayer::eAll);
}
