// The sweep of a bullet's coming step, and what it makes of what it touched.

#include <algorithm>
#include <cmath>

#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/entity/satellites/entity_parent_behaviour.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/weapon.h"
#include "core/timing/game_updater.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"

namespace {

// Compared with an object's tag before its layer is looked at, so a shield is handled as a shield
// whatever layer it lies on.
constexpr char kShieldTag[] = "Dun";
// The skip count is this over the frame's step, cut to a whole number: a step of 0.04 gives 2.5,
// so 2 frames are skipped and every third one sweeps, while a step above 0.1 sweeps each frame.
constexpr float kSweepStep = 0.1f;  // a bullet slower than this a frame skips sweeps
constexpr float kRayBehind = 0.8f;  // the most that a ray looks back
constexpr float kOnceWindow = 0.03f;

bool IsWall(int layer) {
    return layer == CLayerMgr::Bullet2Map || layer == CLayerMgr::MapOutWall;
}

}  // namespace

// ---- Colliders ----------------------------------------------------------------------------

void CBulletColliderMgr::Init(CBulletObjBase* bullet) {
    mBullet = bullet;
    const Ref<SceneObject>& node = bullet->Node();
    // The order of preference lies in Cast: boxes first, then the first sphere, then the first
    // capsule. A node with a box never has its spheres or capsules swept.
    _BoxArr = node->GetComponents<BoxCollider>();
    _SphrArr = node->GetComponents<SphereCollider>();
    _CapArr = node->GetComponents<CapsuleCollider>();
}

// Switching the shapes off also stops the sweep, since Cast asks the first collider of the chosen
// kind whether it is enabled and leaves the hit list empty if not. The null checks pass over
// colliders that are gone.
void CBulletColliderMgr::SetColliderEnable(bool enable) {
    for (const auto& box : _BoxArr)
        if (box) box->SetEnabled(enable);
    for (const auto& sphere : _SphrArr)
        if (sphere) sphere->SetEnabled(enable);
    for (const auto& capsule : _CapArr)
        if (capsule) capsule->SetEnabled(enable);
}

void CBulletColliderMgr::SetColliderEnableOnce(float starttime) {
    SetColliderEnable(false);
    CBulletObjBase* bullet = mBullet;
    bullet->SeqPool()
        .Get()
        .Interval(starttime)
        .Call({bullet, [bullet] { bullet->CallColliderEnable(true); }})
        .Interval(kOnceWindow)
        .Call({bullet, [bullet] { bullet->CallColliderEnable(false); }});
}

// ---- The multi-hit cadence ----------------------------------------------------------------

bool CBulletColidData::GetCanHit() {
    const int frame = Time::FrameCount();
    // A record that the current sweep did not touch stays in the list with an old frame number. It
    // must leave here before its clock or its contact frame is changed.
    if (currentframe != frame) return false;
    const float now = CGameUpdater::TimeAlive();
    bool can = true;
    // Overlap in the frame just before means the contact is unbroken and the interval applies.
    // Anything else is a fresh contact, which may hit at once; a new record starts at -10 to land
    // there.
    if (lastinframe == frame - 1) {
        // A steady cadence over a long contact, whatever the frame times.
        can = now - lastintime > mCheckHitInterval;
        // Moves on by the interval rather than to the present, so lateness does not add up: with
        // an interval of 1 and a first hit at 10.0, a hit at 11.02 sets the clock to 11.0 and the
        // next is due after 12.0, not 12.02.
        if (can) lastintime += mCheckHitInterval;
    } else {
        lastintime = now;
    }
    // Noted even when the hit is refused; otherwise the next sweep would take the same contact for
    // a fresh one and hit without waiting.
    lastinframe = frame;
    return can;
}

// ---- The sweep ----------------------------------------------------------------------------

void CBulletTrigTestMgr::_TrigTestNormal() {
    CBulletObjBase& bullet = *mBullet;
    CBulletEventActionData& actions = bullet._DataMgr._ActionData;
    // Reaching DestZ uses up the whole frame: neither sweep nor move follows. The callback is
    // taken out of its slot before it is called, so it fires once and may itself store a new one
    // there.
    if (actions.ActColidCb && bullet.Node()->Position().z >= bullet.DestZ) {
        const auto callback = std::exchange(actions.ActColidCb, {});
        callback(bullet.Node()->Position());
        return;
    }
    CBulletTriggerData& data = bullet._DataMgr._TrigData;
    const float s = bullet._MoveMgr._FrameDist();
    // A bullet standing still gets 0, which avoids the division and sweeps it in every frame.
    data._Interv = s > 0 ? static_cast<int>(kSweepStep / s) : 0;
    // Cleared before the sweep, so that a rebound from an earlier frame cannot hold back this
    // frame's move. One found now leaves the bullet in place until the next frame.
    bullet._DataMgr._BReboundWall = false;
    const int frame = Time::FrameCount();
    if (frame - data._Frame > data._Interv) {
        data._Frame = frame;
        _TrigBaseTest();
    }
    // The sweep can end the bullet, and an ended one must not be moved. The same is asked again
    // after OnTick, which may also end or stop it.
    if (!bullet.GetInit()) return;
    if (bullet._MoveMgr._BMoveable && !bullet._DataMgr._BReboundWall) {
        bullet.OnTick();
        if (bullet.GetInit() && bullet._MoveMgr._BMoveable) bullet._MoveMgr.TickTrack();
    }
}

void CBulletTrigTestMgr::InitLayer() {
    mMask = CDT_Weapon_Weapon::GetLayer(mBullet->_WeaponCfg);
}

void CBulletTrigTestMgr::Cast(float length) {
    CBulletObjBase& bullet = *mBullet;
    CBulletTriggerData& data = bullet._DataMgr._TrigData;
    CBulletColliderMgr& shapes = bullet._ColidMgr;
    const LayerMask mask = mMask;
    const Vec3 dir = bullet._MoveMgr._MoveDir;
    const Ref<SceneObject>& node = bullet.Node();
    // Only x is read, so the shapes come out right only for a node scaled evenly on its axes.
    const float scale = node->LocalScale().x;
    // Kept from one sweep to the next, so that sweeping allocates nothing.
    std::vector<CastHit>& hits = data._Hits;
    if (bullet._WeaponCfg->iBallistic == 1) {
        hits.clear();
        if (!bullet._MoveMgr._BMoveable) return;
        // Written back because _TrigBaseTest measures hit distances from it after the cast. The
        // ray works out its own length and ignores the parameter: a step of 1.5 starts 0.8 behind
        // and runs 2.3, a step of 0.5 starts 0.5 behind and runs 1.0.
        data._HitBefore = std::clamp(data._MoveDist, 0.0f, kRayBehind);
        const Vec3 unit = dir.Normalized();
        return physics::RaycastAll(data._PosCur - unit * data._HitBefore, dir,
                                   data._MoveDist + data._HitBefore, mask, hits);
    }
    if (!shapes._BoxArr.empty()) {
        hits.clear();
        // The first box answers for all of them: if it is gone or disabled, none is cast.
        if (!shapes._BoxArr.front() || !shapes._BoxArr.front()->Enabled()) return;
        for (const Ref<BoxCollider>& box : shapes._BoxArr) {
            if (!box) continue;
            const Vec3 center =
                node->LocalToWorld(box->Center() - Vec3::Forward() * data._HitBefore);
            // The volume takes half extents, hence the 0.5: a box of size 2 on a node of scale 1.5
            // reaches 1.5 to each side.
            const Volume volume =
                Volume::Box(center, box->Size() * (scale * 0.5f), node->Rotation());
            physics::CastAll(volume, dir, length, mask, hits);
        }
        return;
    }
    if (!shapes._SphrArr.empty()) {
        const Ref<SphereCollider>& sphere = shapes._SphrArr.front();
        hits.clear();
        if (!sphere || !sphere->Enabled()) return;
        // Centred on the bullet's position, set back along the path; the collider's own centre is
        // not read.
        return physics::CastAll(
            Volume::Sphere(data._PosCur - dir * data._HitBefore, scale * sphere->Radius()), dir,
            length, mask, hits);
    }
    if (!shapes._CapArr.empty()) {
        const Ref<CapsuleCollider>& capsule = shapes._CapArr.front();
        hits.clear();
        if (!capsule || !capsule->Enabled()) return;
        // The offset from the middle to each end point: a height of 3 puts them 1 either way along
        // _YNorm, 2 apart.
        const Vec3 half = data._YNorm * ((capsule->Height() - 1) * 0.5f);
        const Vec3 back = dir * data._HitBefore;
        return physics::CastAll(
            Volume::Capsule(data._PosCur + half - back, data._PosCur - half - back,
                            scale * capsule->Radius()),
            dir, length, mask, hits);
    }
    // Nothing to cast: the last sweep's hits stand.
}

void CBulletTrigTestMgr::_TrigBaseTest() {
    CBulletObjBase& bullet = *mBullet;
    CBulletDataMgr& dataMgr = bullet._DataMgr;
    CBulletTriggerData& data = dataMgr._TrigData;
    const float s = bullet._MoveMgr._FrameDist();
    const int frame = Time::FrameCount();
    data._MoveDist = s;
    // Looking one step back as well as one ahead makes the sweep overlap the ground just covered:
    // a step of 0.5 starts 0.5 behind the bullet and runs 1.0.
    data._HitBefore = s;
    // Lets a frame have one completed sweep. The mark is set at the very end and only when
    // something was hit, so a sweep set off by a hit still being handled is not turned away here.
    if (dataMgr._FrameCntNow == frame) return;
    // Emptied ahead of the early returns below, so the list cannot show colliders from an older
    // sweep.
    bullet._ColidMgr._Collids.clear();
    data._PosCur = bullet.Node()->Position();
    if (dataMgr._InitFrmCnt == 0) {
        data._HitBefore = 0;  // the first sweep does not look behind the muzzle
        dataMgr._InitFrmCnt = 1;
    }
    const bool ray = bullet._WeaponCfg->iBallistic == 1;
    if (ray && !bullet._MoveMgr._BMoveable) return;
    Cast(s + data._HitBefore);
    if (data._Hits.empty()) return;

    const Ref<CEntityBase>& shooter = bullet.EntityBase;
    const Ref<SceneObject> own = shooter ? shooter->Node() : nullptr;
    const CastHit* nearest = nullptr;
    float best = 0;
    for (const CastHit& hit : data._Hits) {
        // Passes over hits whose collider or object is gone, and the shooter's own node, which a
        // bullet may overlap as it leaves. Without a shooter nothing is left out on that ground.
        if (!hit.collider || !hit.object || (own && hit.object == own)) continue;
        bullet._ColidMgr._Collids.push_back(hit.collider);
        // Distances count from the set-back start, so this turns them into distance from the
        // bullet itself, on either side. With 0.5 behind, hits at 0.3 and 0.9 become 0.2 and 0.4,
        // and the one behind wins.
        const float d = std::abs(hit.distance - data._HitBefore);
        if (!nearest || d <= best) {  // a later hit wins a tie
            nearest = &hit;
            best = d;
        }
    }
    // Held apart from the list, which what the hit sets off may sweep again.
    Ref<Collider> winner;
    if (nearest) {
        winner = nearest->collider;
        bullet._MoveMgr._CastPoint = nearest->point;
    }

    if (CDT_Weapon_Weapon::bMoreHitp(bullet._WeaponCfg)) {
        // Copied because handling a hit may sweep again, which clears the list. All targets are
        // recorded before any is hit, so the check sees the complete sweep.
        const auto colliders = bullet._ColidMgr._Collids;
        for (const Ref<Collider>& collider : colliders) _TrigUpdateList(collider);
        _TrigCheckList();
    } else if (winner) {
        _TrigNormalEnter(winner);
    }
    dataMgr._FrameCntNow = frame;
}

void CBulletTrigTestMgr::_TrigUpdateList(const Ref<Collider>& collider) {
    auto& list = mBullet->_DataMgr._TrigData._TigList;
    const Ref<SceneObject> target = collider->Node();
    // Keyed by the object and not the collider: several colliders on one object share a clock, and
    // the last one seen stands for them.
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& entry) { return entry.first == target; });
    if (found == list.end()) {
        // The interval is copied at first contact; a later change on the bullet does not reach
        // records already made.
        CBulletColidData record{.target = target, .mCheckHitInterval = mBullet->mCheckHitInterval};
        list.emplace_back(target, record);
        // Fetched anew, since adding to the vector may have moved its elements.
        found = std::prev(list.end());
    }
    found->second.currentframe = Time::FrameCount();
    found->second.collider = collider;
}

void CBulletTrigTestMgr::_TrigCheckList() {
    auto& list = mBullet->_DataMgr._TrigData._TigList;
    // Walks by index because a hit may add records and move the vector's storage. It stops as soon
    // as a hit ends the bullet.
    for (size_t i = 0; i < list.size() && mBullet->GetInit(); ++i) {
        if (list[i].second.GetCanHit()) {
            // A copy, so the collider stays held even if the list is changed during the hit.
            const Ref<Collider> collider = list[i].second.collider;
            if (collider) _TrigNormalEnter(collider);
        }
    }
}

void CBulletTrigTestMgr::_TrigNormalEnter(const Ref<Collider>& collider) {
    CBulletObjBase& bullet = *mBullet;
    const Ref<SceneObject> object = collider->Node();
    const auto& row = bullet._WeaponCfg;
    const Ref<CEntityBase>& shooter = bullet.EntityBase;
    // A bullet that ignores shields does not stop at this test but goes on to the layer checks
    // like any other object.
    if (object->Tag() == kShieldTag && !CDT_Weapon_Weapon::bIgnoreSheild(row)) {
        bullet._HitMgr.SetPlayHitWallSound();
        const Ref<EntityParentBehaviour> owner = object->GetComponent<EntityParentBehaviour>();
        // The shooter's own shield, or one without an owner, lets the bullet through, though the
        // sound has already played.
        if (!owner || owner->IsSelf(shooter)) return;
        return bullet.OverDis();
    }
    const int layer = object->Layer();
    // Bullets without an element go on to walls, resisting objects and TrigMore. Those with one
    // take the short path at the end, where a player or a wall finishes them.
    if (bullet.mElemType == GameBattleElementEnum::eNone) {
        if (IsWall(layer)) {
            const Ptr<CBulletAtkData>& attack = bullet._DataMgr._RunningAtkData;
            // A bullet without attack data passes walls silently, just as one whose row lets it
            // through.
            if (CDT_Weapon_Weapon::bThroughWall(row) || !attack) return;
            // A rebound replaces the ordinary wall hit: neither the sound nor the two wall
            // callbacks below run.
            if (attack->attribute && attack->attribute->ReboundWall.Enable()) {
                return bullet._DataMgr.CalcReboundWall(collider);
            }
            bullet._HitMgr.SetPlayHitWallSound();
            CBulletEventActionData& actions = bullet._DataMgr._ActionData;
            if (actions.ActHitWallAdd)
                actions.ActHitWallAdd(collider, Ref<CBulletObjBase>(mBullet));
            if (actions.ActHitWall) actions.ActHitWall(collider);
            return;
        }
        if (layer == CLayerMgr::BulletResist && !CDT_Weapon_Weapon::bThroughEntity(row)) {
            const Ref<EntityParentBehaviour> owner = object->GetComponent<EntityParentBehaviour>();
            if (owner && !owner->IsSelf(shooter)) bullet.OverDis();
        }
        // Reached for every layer but walls, so the receiver has to sort out layers itself, as
        // _TrigAdditionalBase does first thing.
        return bullet.TrigMore(collider);
    }
    if (layer == CLayerMgr::Player || IsWall(layer)) {
        bullet._HitMgr.SetPlayHitWallSound();
        // Comes before OverDis, so that it runs while the bullet has not yet been ended.
        bullet.OnReachWall();
        bullet.OverDis();
    }
}

void CBulletTrigTestMgr::_TrigAdditionalBase(const Ref<Collider>& collider) {
    CBulletObjBase& bullet = *mBullet;
    CBulletDataMgr& dataMgr = bullet._DataMgr;
    CBulletTriggerData& data = dataMgr._TrigData;
    const Ref<SceneObject> object = collider->Node();
    if (object->Layer() != CLayerMgr::Player && object->Layer() != CLayerMgr::Fly) return;
    const Ref<CEntityBase> entity = CEntityManager::GetEntityByChild(object);
    const Ref<CEntityBase>& shooter = bullet.EntityBase;
    if (entity && entity == shooter && bullet.mElemType != GameBattleElementEnum::eNone) {
        if (dataMgr._ActionData.ActHitSelf) dataMgr._ActionData.ActHitSelf();
        return;
    }
    // A bullet that was given no attack data in this life only shows: it hits nobody.
    const Ptr<CBulletAtkData> attack = dataMgr._RunningAtkData;
    if (!entity || !attack) return;
    auto& hitList = bullet._HitMgr.mHitList;
    // The list keeps one target from being struck again while the bullet is still inside it.
    // Multi-hit bullets are not entered in it below; the cadence of their records limits them
    // instead.
    if (CBattleGame::IsSameTeam(shooter, entity) ||
        std::find(hitList.begin(), hitList.end(), entity) != hitList.end()) {
        return;
    }
    const auto& row = bullet._WeaponCfg;
    const bool bounce = attack->attribute && attack->attribute->ArrowEject.Enable();
    // Cleared after the check above and before the new entry: having hit A and then B, the list
    // holds only B, so A is open again while B is not.
    if (bounce) hitList.clear();  // earlier targets may be hit again after a bounce
    if (!CDT_Weapon_Weapon::bMoreHitp(row)) hitList.push_back(entity);
    data._BMoreTroughEnemy = attack->mThroughEnemy > 0 && bullet.AffectByHero;
    dataMgr._BCanHit = entity->GetHittedData(bullet).GetCanHitted();
    // A target that cannot be hurt now still stops the bullet, unless the row or the piercing
    // count carries it through.
    if (!dataMgr._BCanHit && !CDT_Weapon_Weapon::bThroughEntity(row) && !data._BMoreTroughEnemy) {
        bullet._HitMgr.TrigHitHero(entity);
    }
    // A hit needs a shooter whose data is still there to run the formula with.
    if (!shooter || !shooter->DataEntity || !dataMgr._BCanHit) return;

    CAttackData& hit = dataMgr._TargHitData;
    hit.type = EAttackType::Normal;
    // This record is reused from hit to hit, so the ratio must be set afresh here; the fire factor
    // below multiplies it in place and would otherwise pile up.
    hit.attackRatio = attack->_attackPercent;
    // Damage is carried as a negative amount from here on.
    hit.attack_Before = -attack->_attackValue;

    bool showEffect = true;
    if (shooter->IsFireRole()) {
        // Only the flame thrower is a fire role.
        EntityHeroFire* fire = static_cast<EntityHeroFire*>(shooter.Get());
        const Vec3 at = bullet.Node()->Position();
        const Vec3 closest = collider->ClosestPoint(at);
        // The distance along the bullet's forward axis only: a closest point 3 ahead and 1 to the
        // side counts as 3.
        const float d = Dot(closest - at, bullet.Node()->Forward());
        const Ref<BulletFireLineRange> stream =
            Ref<CBulletObjBase>(mBullet).As<BulletFireLineRange>();
        const bool inner = !stream || stream->EnableInnerFire;
        showEffect = inner;
        float factor = 1;
        if (inner && fire->CheckColidHotArea(d)) {
            factor = fire->HotHurtFactor;
            fire->HotColidMark = true;
            fire->HotColidCb(entity);
        } else {
            // The stream cannot be null here, because a missing one makes `inner` true.
            factor = inner ? fire->HurtFactor : stream->FieldHurtFac;
        }
        hit.attackRatio *= factor;
        fire->FireHitCb(entity, closest);
    }

    const auto damage =
        static_cast<int64_t>(dataMgr._HitRatioNow * static_cast<float>(hit.attack_Before));
    // Amounts are negative, so the smaller is the stronger: 100 at a ratio of 0.5 gives -50, while
    // 1 at 0.5 is cut to 0 and becomes -1.
    hit.attack_Before = std::min<int64_t>(damage, -1);  // every hit does at least 1

    // Against a carrier of the buff that the shooter's skills name, the hit brings goods, which
    // the bullet's own set keeps for the rest of its life.
    std::vector<GoodData> goods;
    const SkillExtraAttrModifier& extra = shooter->DataEntity->mExtraAttrModifier;
    if (extra.mTargetBuffID > 0 && entity->GetBuffByID(extra.mTargetBuffID)) {
        for (const std::string& text : extra.mAttrValueList)
            goods.push_back(CDT_Goods_Goods::GetGoodData(text));
        if (attack->attribute) {
            for (const GoodData& good : goods) attack->attribute->Excute(good);
            // The attack data keeps its own copies of the rates, and the hit record reads those,
            // so they are taken again once the goods have changed the attributes.
            attack->CritRate = attack->attribute->CritRate.Value();
            attack->CritSuperRate = attack->attribute->CritSuperRate.Value();
        }
        if (showEffect) {
            attack->AddDebuffsToTarget(entity);
        } else {
            attack->CritRate = attack->CritSuperRate = 0;
        }
    } else if (showEffect) {
        attack->AddDebuffsToTarget(entity);
    }

    // A new record for each hit, filled before the bounce and piercing are worked out below: its
    // counts are those from before this hit.
    const Ptr<CAttackBulletData> record = New<CAttackBulletData>();
    record->weaponCfg = row;
    record->bulletObj = Ref<CBulletObjBase>(mBullet);
    record->bPlayHitEff = showEffect;
    record->hasBullet = true;
    record->yaw = bullet.Node()->EulerAngles().y;
    record->affectByHero = bullet.AffectByHero;
    record->critRate = attack->CritRate;
    record->critSuperRate = attack->CritSuperRate;
    record->arrowEjectCnt = dataMgr._ArrowEjectCnt;
    record->reboundWallCnt = dataMgr._ReboundWallCnt;
    record->entThroughCnt = dataMgr._EntThroughCnt;
    record->buffArgs = bullet.GetBuffArgs();
    record->goodCfg = std::move(goods);
    CBattleGame::SendHit_Bullet(entity, shooter, hit.attack_Before, hit.attackRatio, hit.type,
                                record);
    // Sending the hit may end the bullet, and then it must neither bounce nor bring forth anything
    // more.
    if (!bullet.GetInit()) return;

    data._BMoreEject = false;
    if (bounce) data._BMoreEject = dataMgr.CalcArrowEject(entity);
    // Piercing comes before bouncing in deciding what follows; only a bullet that does neither
    // stops at the target.
    if (data._BMoreTroughEnemy) {
        ++dataMgr._EntThroughCnt;
    } else if (!data._BMoreEject) {
        bullet._HitMgr.TrigHitHero(entity);
    }
    // Read after the bounce has been worked out, so both calls below get the heading as it stands
    // then. They also run for a bullet that has just stopped at its target.
    const float heading = bullet._MoveMgr._Angle;
    bullet._HitMgr.OnTrigHitInternal(entity, heading);
    bullet._HitMgr.OnHitRush(entity, heading);
}
