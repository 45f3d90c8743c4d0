// What a bullet does after its sweep found something: stopping, bouncing, rebounding, splitting.

#include <cmath>

#include "base/log.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "engine/physics/collider.h"

namespace {

constexpr int kSideBullet = 3001;
constexpr float kSideBulletHeight = 1;
constexpr char kSputterEffect[] = "Assets/DynamicAssets/effect/attributes/Bullet_Crescent.prefab";
constexpr float kSputterRange = 4;
constexpr float kSputterHalfAngle = 90;

}  // namespace

// The entity may be null, as when a hopping bullet ends itself. Attaching and passing through are
// then skipped and the bullet goes straight to stopping.
void CBulletHitMgr::TrigHitHero(const Ref<CEntityBase>& entity, const Ref<Collider>&) {
    CBulletObjBase& bullet = *mBullet;
    bullet._ChildMgr.InitSetChildMesh(false);
    bullet.OnHitHero(entity);
    const auto& row = bullet._WeaponCfg;
    if (entity) {
        if (const Ref<SceneObject> node = entity->GetKetNode(row->iDeadNode)) {
            // It stays on the entity until it ends.
            bullet.Node()->SetParent(node, Keep::WorldPose);
            // The reparenting keeps the world pose, so the position is zeroed afterwards to snap
            // the bullet onto the node while its rotation stays as it was.
            bullet.Node()->SetLocalPosition({});
        }
        // A bullet that passes through leaves here with its collider and movement still on.
        // Everything below is only for a bullet that ends on this hit.
        if (CDT_Weapon_Weapon::bThroughEntity(row)) return;
    }
    bullet.SetColliderEnable(false);
    bullet._MoveMgr._BMoveable = false;
    bullet._ChildMgr.SetShowTrail(false);
    bullet._ChildMgr.ShadowShow(false);
    if (bullet.IsDragMark) bullet.EntMark = entity;
    bullet._ChildMgr.DeadDelay(static_cast<float>(row->iDeadDelay));
}

void CBulletHitMgr::TrigHitWall(const Ref<Collider>&) {
    CBulletObjBase& bullet = *mBullet;
    // The first wall hit clears this flag further down, so touching more walls while the death
    // delay runs does not replay the dead effect or restart the delay.
    if (!bullet._MoveMgr._BMoveable) return;
    const auto& row = bullet._WeaponCfg;
    if (CDT_Weapon_Weapon::bCache(row)) {
        if (bullet._MoveMgr._Spd > 0) {
            logging::Error("CBulletHitMgr HitWall error {}", row->iWeaponID);
        }
        return;
    }
    if (row->iBallistic == 2) return;  // a lob flies over walls
    bullet._MoveMgr._BMoveable = false;
    bullet.ShowDeadEff();
    bullet.OnReachWall();
    bullet._ChildMgr.DeadDelay(static_cast<float>(row->iDeadDelay));
}

void CBulletHitMgr::SetPlayHitWallSound() {
    if (const int sound = mBullet->_WeaponCfg->iHitWallSoundID; sound != 0) {
        SoundManager::Instance().PlayBulletHitWall(sound);
    }
}

// Both steps read the running attack data and check their own switch in it, so a hit can launch
// side bullets, splash, do both or do neither.
void CBulletHitMgr::OnTrigHit(const Ref<CEntityBase>& entity, float hittedAngle) {
    OnTrigHitInternal(entity, hittedAngle);
    OnHitRush(entity, hittedAngle);
}

void CBulletHitMgr::OnTrigHitInternal(const Ref<CEntityBase>& entity, float hittedAngle) {
    const Ptr<CBulletAtkData> attack = mBullet->_DataMgr._RunningAtkData;
    if (!attack || attack->mHitCreate2 < 1 || !entity) return;
    const Ref<CEntityBase> shooter = mBullet->EntityBase;
    const Vec3 at = entity->Position();
    // The two side bullets leave at right angles to the hit and opposite each other: a hit angle
    // of 30 gives yaws of -60 and 120.
    for (const float yaw : {hittedAngle - 90, hittedAngle + 90}) {
        const Ref<SceneObject> side = CBattleGame::BulletGet(kSideBullet);
        if (!side) return;
        side->SetParent(CGameMgr::ObjNode().m_PoolParent());
        side->SetPosition({at.x, kSideBulletHeight, at.z});
        side->SetLocalEulerAngles({0, yaw, 0});
        side->SetLocalScale(Vec3::One());
        const Ref<CBulletObjBase> bullet = side->GetComponent<CBulletObjBase>();
        bullet->Initialize(shooter, kSideBullet, true);
        // The side bullet starts at the struck entity's own x and z, so that entity is registered
        // with it as already hit.
        bullet->AddHitEnt(entity);
        const Ptr<CBulletAtkData> data = New<CBulletAtkData>(shooter, kSideBullet, true);
        bullet->AttrSet(data);
        // The percentage is multiplied, not replaced, so what the new attack data worked out for
        // the shooter still counts. A factor of 0.5 halves it.
        data->_attackPercent *= attack->mHitCreate2Percent;
    }
}

void CBulletHitMgr::OnHitRush(const Ref<CEntityBase>& entity, float hittedAngle) {
    const Ptr<CBulletAtkData> attack = mBullet->_DataMgr._RunningAtkData;
    if (!attack || attack->mHitSputter < 1 || !entity) return;
    // The effect is only for show. If none is handed out, the splash below still deals its damage.
    if ((_GoHitRush = CGameMgr::EffectGet(kSputterEffect))) {
        _GoHitRush->SetPosition(entity->Position());
        _GoHitRush->SetEulerAngles({0, hittedAngle, 0});
    }
    attack->mHitSputter = 0;  // once a bullet
    _HitRushList = CEntityManager::Current().GetSectorEntities(entity, kSputterRange, hittedAngle,
                                                               kSputterHalfAngle, true);
    CBulletDataMgr& data = mBullet->_DataMgr;
    data._HitRushMaxIdx = static_cast<int>(_HitRushList.size());
    // Index and limit are fields of the data manager, not locals, so code called from the body can
    // see or move them. The body also holds a reference into _HitRushList, which must not change
    // during the loop.
    for (data._HitRushIdx = 0; data._HitRushIdx < data._HitRushMaxIdx; ++data._HitRushIdx) {
        const Ref<CEntityBase>& other = _HitRushList[static_cast<size_t>(data._HitRushIdx)];
        attack->GetAttackStruct();
        // A plain ceiling of a negative share: half of an odd attack rounds towards zero.
        const float share = data._HitRushRatio * static_cast<float>(-attack->_attackValue);
        // The negative number is sent as it is: with a ratio of 0.5 and an attack of 7, the share
        // is -3.5 and -3 goes out.
        CBattleGame::SendHit_Skill(other, Ko::Util::KoMath::CeilToInt(share));
    }
}

// ---- Bounces and rebounds -------------------------------------------------------------------

bool CBulletDataMgr::CalcArrowEject(const Ref<CEntityBase>& entity) {
    // Returning false leaves the bullet untouched. The count rises only once a next target was
    // found, so a failed search uses up no bounce.
    if (!mBullet->AffectByHero || _ArrowEjectCnt >= _ArrowEjectCntMax) return false;
    const Ref<CEntityBase> next = CEntityManager::Current().FindArrowEject(entity);
    if (!next) return false;
    mBullet->OnEjectArrow(next);
    ++_ArrowEjectCnt;
    const Ref<SceneObject>& node = mBullet->Node();
    const Vec3 from = entity->Position();
    // The bullet restarts from the struck entity's x and z but keeps its own height, and the new
    // angle is measured from that same point.
    node->SetPosition({from.x, node->Position().y, from.z});
    const Vec3 to = next->Position() - from;
    mBullet->_MoveMgr._Angle = Utils::getAngle(to.x, to.z);
    mBullet->_MoveMgr._UpdateMoveDir();
    return true;
}

void CBulletDataMgr::CalcReboundWall(const Ref<Collider>& wall) {
    CBulletHitMgr& hits = mBullet->_HitMgr;
    if (hits._GoHitWall && hits._GoHitWall == wall->Node()) return;  // still leaving it
    // With a maximum of 2, the first two walls turn the bullet and the third falls through to the
    // sound and the wall callbacks.
    if (_ReboundWallCnt < _ReboundWallCntMax) {
        ++_ReboundWallCnt;
        // Forgetting earlier hits lets the bullet strike the same entities again on its way back.
        hits.mHitList.clear();
        hits._GoHitWall = wall->Node();
        CBulletMoveMgr& move = mBullet->_MoveMgr;
        move._Angle = Utils::ExcuteReboundWall(mBullet->Node()->Position(), move._Angle, wall);
        // The reflected angle above is worked out from the position before this move, so the two
        // statements must keep their order.
        if (mBullet->_WeaponCfg->iBallistic == 1) mBullet->Node()->SetPosition(move._CastPoint);
        _BReboundWall = true;
        move._UpdateMoveDir();
        return;
    }
    hits.SetPlayHitWallSound();
    if (_ActionData.ActHitWallAdd) _ActionData.ActHitWallAdd(wall, Ref<CBulletObjBase>(mBullet));
    if (_ActionData.ActHitWall) _ActionData.ActHitWall(wall);
}
