/*
 * Fires a weapon's standard attack as one or more volleys and raises the fight-end event.
 * OnAtkBase fires the first volley at once and queues the rest on the weapon's action chain. Each
 * volley runs through CreateBullets, whose row, fan and side helpers get placed bullets from
 * CreateBulletOne and give them attack data and a target through Arm. The manager and the creator
 * reach each other through mWp and share the hero's mAttackStoreData, which is spent in OnAtkBase
 * when mContinus is set and in TryCreateAttackStoreBullets when it is not.
 */
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/media_tables.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/effects/particle_system.h"

namespace {

constexpr float kContinueGap = 0.1f;  // seconds between the volleys of one attack
constexpr float kRowGap = 0.2f;       // across a forward row
constexpr float kPairGap = 0.5f;      // across a forward row of two
constexpr float kSideGap = 0.7f;      // along a sideways row

AttributeValues& Attributes(const Ref<CEntityBase>& entity) {
    return *entity->DataEntity->attribute;
}

void PlayParticles(const Ref<SceneObject>& effect) {
    for (const Ref<ParticleSystem>& system : effect->GetComponentsInChildren<ParticleSystem>())
        system->Play();
}

}  // namespace

// The attack manager.

void CWeaponAtkMgr::OnAtkBase() {
    CWeaponBulletCreater& creater = mWp->BulletCreater();
    const Ref<CEntityBase> holder = mWp->EntSelf;
    // Fired before the charge is looked at here: a charge without mContinus is spent inside this
    // call, which leaves the mContinus kind to the code below.
    creater.CreateBullets(nullptr);
    const int64_t keep = Attributes(holder).Bullet_Continue.Value();
    bool canCreate = false;
    bool bTrigAttackStore = false;
    const Ref<CEntityHero> hero =
        mWp->DataMgr().IsBelongToHero() ? holder.As<CEntityHero>() : nullptr;
    if (hero) {
        canCreate = hero->CheckReachAttackStore();
        hero->IsInContinus = false;
        AttackStoreData& store = hero->mAttackStoreData;
        if (canCreate && store.mContinus) {
            hero->SetAttackBack();
            hero->IsInContinus = true;
            // The first volley is already out, so this silences the creation effect of the queued
            // volleys only; the last queued action turns it back on.
            mWp->DataMgr().BShowCreateBulletEff = false;
            bTrigAttackStore = true;
            // Raised just long enough to count the volleys: Bullet_Continue 1 with mBulletNum 3
            // gives 4, one already fired and three queued 0.1 seconds apart.
            Attributes(holder).Bullet_Continue = attributes::ValueBase(
                Attributes(holder).Bullet_Continue.Value() + store.mBulletNum);
            store.mCurLev = 0;
            hero->Action_OnAttackStoreUpdate(store.mMaxLev, store.mCurLev);
            CreateComboShootEffect();
        }
    }
    const int64_t volleys = Attributes(holder).Bullet_Continue.Value();
    if (volleys > 1) {
        CAction& chain = mWp->ActionRoot();
        const Ref<CEntityHero> store = canCreate ? hero : nullptr;
        for (int64_t i = 1; i < volleys; ++i) {
            chain.AddActionWaitTime(kContinueGap);
            chain.AddActionDelegate([wp = mWp, store] {
                wp->BulletCreater().CreateBullets(store ? &store->mAttackStoreData : nullptr);
            });
        }
        // Runs after the last queued volley. Zeroing the level again drops whatever charge built
        // up while the volleys were going out.
        chain.AddActionDelegate([wp = mWp, hero, bTrigAttackStore] {
            if (!bTrigAttackStore || !hero) return;
            AttackStoreData& data = hero->mAttackStoreData;
            data.mCurLev = 0;
            hero->Action_OnAttackStoreUpdate(data.mMaxLev, data.mCurLev);
            hero->IsInContinus = false;
            wp->DataMgr().BShowCreateBulletEff = true;
        });
    }
    // The queued actions no longer need the raised value, as their number is fixed by now. Left in
    // place, the bonus would pile up from attack to attack: 1, 4, 7.
    Attributes(holder).Bullet_Continue = attributes::ValueBase(keep);
}

void CWeaponAtkMgr::OnAtkEnd() {
    _BAtkAniEnd = true;
    if (_BAtkEnd) TrigFightEnd();
}

// The fight ends once both the animation and the attack are over, in either order: OnAtkEnd and
// SetBAtkEnd each set their own flag and come here, and whichever is second raises the event.
void CWeaponAtkMgr::TrigFightEnd() {
    const Event<>& end = mWp->ActionData().Act_FightEnd;
    if (_BAtkAniEnd && !end.Empty()) end();
}

// Only a change from false to true can raise the event, so setting true twice does not end the
// fight twice.
void CWeaponAtkMgr::SetBAtkEnd(bool value) {
    const bool was = _BAtkEnd;
    _BAtkEnd = value;
    if (value && !was) TrigFightEnd();
}

// Runs once for each volley, and does nothing unless the holder's table row has the ID tested
// here.
void CWeaponAtkMgr::CreateShootGlowEffect() {
    const Ref<CEntityBase>& holder = mWp->EntSelf;
    if (!holder->Data_table || holder->Data_table->iID != 1001) return;
    const auto row = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(FXID_BULLET_GLOW);
    if (!row) {
        logging::Error("[WeaponBase] CreateShootGlowEffect fxBean == null");
        return;
    }
    const std::string path = CDT_Fx_Fx::GetFxPath(row);
    const Ref<SceneObject> effect = CGameMgr::EffectGet(path);
    if (!effect) {
        logging::Error("[WeaponBase] CreateShootGlowEffect fxBean == null, effPath = {}", path);
        return;
    }
    if (holder->BodyObj) effect->SetParent(holder->BodyObj->EffectMask, Keep::LocalPose);
    effect->SetLocalPosition({0, 0.5f, 0.8f});
    effect->SetLocalScale({1, 1, 1});
    effect->SetLocalRotation({});
    PlayParticles(effect);
}

void CWeaponAtkMgr::CreateComboShootEffect() {
    const Ref<CEntityBase>& holder = mWp->EntSelf;
    const auto row = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(FXID_COMBO_SHOOT);
    if (!row) {
        logging::Error("[WeaponBase] CreateComboShootEffect comboBean == null");
        return;
    }
    const std::string path = CDT_Fx_Fx::GetFxPath(row);
    const Ref<SceneObject> effect = CGameMgr::EffectGet(path);
    if (!effect) {
        logging::Error("[WeaponBase] CreateComboShootEffect effGo == null, effPath = {}", path);
        return;
    }
    if (holder->BodyObj) effect->SetParent(holder->BodyObj->EffectMask, Keep::LocalPose);
    effect->SetLocalScale({1, 1, 1});
    effect->SetLocalEulerAngles({0, 90, -40});
    const int node = mWp->DataMgr().WeapCfg ? mWp->DataMgr().WeapCfg->iCreateNode : 0;
    // A world position, so it has to follow the parenting above; without a muzzle the effect stays
    // where the parenting left it.
    if (const Ref<SceneObject> muzzle = holder->GetBulletCreateNode(node))
        effect->SetPosition(muzzle->Position());
    PlayParticles(effect);
}

// The bullet creator.

float CWeaponBulletCreater::Spread() const {
    // A random angle within plus or minus sRandomAngle degrees: "5" gives -5 to 5. A missing row
    // or text that is no number gives 0, a straight shot.
    const auto& row = mWp->DataMgr().WeapCfg;
    const float a = row ? parse::TryFloat(row->sRandomAngle).value_or(0) : 0;
    return CGameMgr::Random(-a, a);
}

// Each bullet gets attack data of its own, so a charge factor added to one leaves the others as
// they were. A factor of 1 adds no ratio.
void CWeaponBulletCreater::Arm(const Ref<CBulletObjBase>& bullet, float factor) const {
    const CWeaponDataMgr& data = mWp->DataMgr();
    const Ptr<CBulletAtkData> attack =
        New<CBulletAtkData>(mWp->EntSelf, data.BulletID, data.IsClear);
    if (factor != 1) attack->AddAttackRatio(factor);
    bullet->AttrSet(attack);
    bullet->SetEntTarg(mWp->EntTarget, data.CurvSize);
}

void CWeaponBulletCreater::CreateBullets(const AttackStoreData* store) {
    const Ref<CEntityBase> holder = mWp->EntSelf;
    const AttributeValues& values = Attributes(holder);
    bool canDrag = false;
    float rotaoffset = 0;
    float factor = 1;
    // A charged volley takes its angle and factor from the store and never uses up a drag bullet;
    // the two cases exclude each other.
    if (store) {
        rotaoffset = static_cast<float>(CGameMgr::Random(store->mOffsetMin, store->mOffsetMax));
        factor = store->mFactor;
    } else if (const Ref<CEntityHero> hero = holder.As<CEntityHero>();
               hero && hero->mDragBulletData && hero->mDragBulletData->CheckCanEmit()) {
        hero->mDragBulletData->AddNum(-1);
        hero->mDragBulletData->StartCD();
        canDrag = true;
    }
    // The charge's angle and factor, and the drag mark, reach the forward row only; the other
    // groups fire at factor 1.
    BatchCreateBullets(values.Bullet_Forward.Value(), rotaoffset, factor, canDrag);
    TryCreateAttackStoreBullets();
    BatchCreateBullets(values.Bullet_Backward.Value(), 180, 1, false);
    CreateSideBullets(values.Bullet_ForSide.Value());
    CreateLRBullets(values.Bullet_Side.Value());
    mWp->AtkMgr().CreateShootGlowEffect();
}

// Fires a row of parallel bullets centred on the muzzle. The spread is drawn once for the whole
// row, and only the first bullet plays the sound. Three bullets stand at x = -0.2, 0 and 0.2; two
// use the wider gap and stand at -0.25 and 0.25.
void CWeaponBulletCreater::BatchCreateBullets(int64_t count, float rotaoffset, float factor,
                                              bool canDrag) {
    const float r = Spread();
    const float d = count == 2 ? kPairGap : kRowGap;
    // The middle bullet, or the left of the middle two: index 1 for a count of 3 or 4. With -1 no
    // bullet matches.
    const int64_t dragIndex = canDrag ? (count - 1) / 2 : -1;
    for (int64_t i = 0; i < count; ++i) {
        const float x = d * static_cast<float>(i) - d * static_cast<float>(count - 1) * 0.5f;
        const Ref<SceneObject> node = CreateBulletOne(x, 0, 0, r + rotaoffset, i == 0);
        if (!node) continue;
        const Ref<CBulletObjBase> bullet = node->GetComponent<CBulletObjBase>();
        Arm(bullet, factor);
        if (i == dragIndex) bullet->IsDragMark = true;
    }
}

void CWeaponBulletCreater::TryCreateAttackStoreBullets() {
    if (!mWp->DataMgr().IsBelongToHero()) return;
    const Ref<CEntityHero> hero = mWp->EntSelf.As<CEntityHero>();
    AttackStoreData& store = hero->mAttackStoreData;
    if (!hero->CheckReachAttackStore() || store.mContinus) return;
    hero->SetAttackBack();
    for (int lev = 0; lev < store.mBulletNum; ++lev) {
        const int offset = CGameMgr::Random(store.mOffsetMin, store.mOffsetMax);
        // A batch of one each time, so every charged bullet starts at the centre and draws its own
        // spread on top of its random offset.
        BatchCreateBullets(1, static_cast<float>(offset), store.mFactor, false);
    }
    store.mCurLev = 0;
    hero->Action_OnAttackStoreUpdate(store.mMaxLev, store.mCurLev);
}

// Splits the quarter turn on each side of the facing into count + 1 equal parts and fires along
// the inner divisions. A count of 2 with a spread of 5 gives -25 and -55 degrees, then 25 and 55,
// since the spread is mirrored too.
void CWeaponBulletCreater::CreateSideBullets(int64_t count) {
    const float r = Spread();
    const float step = -90.0f / static_cast<float>(count + 1);
    if (count < 1) return;
    for (const float side : {1.0f, -1.0f}) {
        for (int64_t i = 1; i <= count; ++i) {
            const float rota = side * (r + step * static_cast<float>(i));
            if (const Ref<SceneObject> node = CreateBulletOne(0, 0, 0, rota, i == 1))
                Arm(node->GetComponent<CBulletObjBase>(), 1);
        }
    }
}

// Fires a row to each side, with the bullets spaced along z rather than x because they fly across
// the facing. A count of 3 puts them at z = -0.7, 0 and 0.7.
void CWeaponBulletCreater::CreateLRBullets(int64_t count) {
    const float r = Spread();
    const float half = static_cast<float>(count - 1) * kSideGap * 0.5f;
    if (count < 1) return;
    for (const float turn : {90.0f, -90.0f}) {
        for (int64_t i = 0; i < count; ++i) {
            const float z = kSideGap * static_cast<float>(i) - half;
            if (const Ref<SceneObject> node = CreateBulletOne(0, 0, z, r + turn, i == 0))
                Arm(node->GetComponent<CBulletObjBase>(), 1);
        }
    }
}

// Places and initializes one bullet but gives it no attack data or target, which is left to the
// caller. Returns null when no bullet object could be had, so callers must check before using it.
Ref<SceneObject> CWeaponBulletCreater::CreateBulletOne(float x, float y, float z, float rota,
                                                       bool bPlaySound) {
    const Ref<CEntityBase> holder = mWp->EntSelf;
    const CWeaponDataMgr& data = mWp->DataMgr();
    const int createNode = data.WeapCfg ? data.WeapCfg->iCreateNode : 0;
    Ref<SceneObject> object;
    Ref<SceneObject> parentNode;
    if (holder->IsSelf()) {
        object = CGameBattleMgr::Instance().PlayerBullet().Creater().Fetch(data.BulletID);
        if (!object) return nullptr;
        if (holder->BodyObj) {
            parentNode =
                holder->BodyObj->GetWeaponNode(createNode, holder->GetBulletCreateNode(createNode));
            // The offsets become local to a node on the scaled body, so they are divided first: at
            // scale 2, 0.2 becomes 0.1. A scale of 0 is skipped to avoid dividing by it.
            const float scale = holder->BodyObj->GetBodyScale();
            if (scale != 0) {
                x /= scale;
                y /= scale;
                z /= scale;
            }
        }
        object->SetParent(parentNode ? parentNode : holder->Node(), Keep::LocalPose);
    } else {
        object = CBattleGame::BulletGet(data.BulletID);
        if (!object) return nullptr;
        const Ref<SceneObject> muzzle = holder->GetBulletCreateNode(createNode);
        object->SetParent(muzzle ? muzzle : holder->Node(), Keep::LocalPose);
    }
    // The offset is measured from the muzzle, so it must be set before the bullet moves to the
    // pool parent, where it no longer hangs on the holder.
    object->SetLocalPosition({x, y, z});
    object->SetParent(CGameMgr::ObjNode().m_PoolParent());
    // Changes rota itself, so AddFireBullet below receives the turned angle as well.
    if (holder->IsFireRole()) rota -= 10;
    const float yaw = holder->Child() ? holder->Child()->EulerAngles().y : 0;
    object->SetEulerAngles({0, yaw + rota, 0});
    object->SetLocalScale({1, 1, 1});
    const Ref<CBulletObjBase> bullet = object->GetComponent<CBulletObjBase>();
    bullet->DataMgr().SetShowEff(data.BShowCreateBulletEff);
    bullet->Initialize(holder, data.BulletID, bPlaySound);
    CEntityData& battle = *holder->DataEntity;
    // Links each bullet to the holder's previous one, so a third bullet leads to the second and
    // that to the first. The link must be read before mLastBullet is replaced, or the bullet would
    // point to itself.
    bullet->SetLastBullet(battle.mLastBullet);
    battle.mLastBullet = bullet;
    // The flame thrower holds its flames, and carries them along.
    if (const Ref<EntityHeroFire> fire = holder.As<EntityHeroFire>())
        fire->AddFireBullet(bullet, rota, parentNode, {x, y, z});
    return object;
}

// For callers that place single bullets themselves. Every call draws a new spread, and unlike Arm
// it applies no attack factor and passes 1 in place of CurvSize.
Ref<CBulletObjBase> CWeaponBulletCreater::CreateBulletOneInternal(float x, float y, float z,
                                                                  float rota, bool bPlaySound) {
    const Ref<SceneObject> node = CreateBulletOne(x, y, z, Spread() + rota, bPlaySound);
    if (!node) return nullptr;
    const Ref<CBulletObjBase> bullet = node->GetComponent<CBulletObjBase>();
    const CWeaponDataMgr& data = mWp->DataMgr();
    bullet->AttrSet(New<CBulletAtkData>(mWp->EntSelf, data.BulletID, data.IsClear));
    bullet->SetEntTarg(mWp->EntTarget, 1);
    return bullet;
}
