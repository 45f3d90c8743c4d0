/*
 * Builds a bullet's mask from layer names: bodies and shields always, outer walls unless `eNone`,
 * obstacles for `eAll`.
 */
#include "battle/session/c_layer_mgr.h"

LayerMask CLayerMgr::GetBullet(BulletLayer kind) {
    LayerMask mask = layers::Mask(layers::Find("Player"), layers::Find("BulletResist"));
    if (kind != BulletLayer::eNone) mask |= layers::Mask(layers::Find("MapOutWall"));
    if (kind == BulletLayer::eAll) mask |= layers::Mask(layers::Find("Bullet2Map"));
    return mask;
}
