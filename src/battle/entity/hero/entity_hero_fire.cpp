/*
 * Makes a hero who fights with flames fed by a tank of oil. A state machine runs it: Attack burns
 * oil, an empty tank leads to Idle or, if the passive allows, to Overload, and Idle and
 * CannotAttack fill the tank again. The states keep their own clocks but share the hero's oil,
 * mWaitOilFull and AttackLastTime. The hero lists its live flames, moves them along each frame,
 * and after an attack stops their emission before they go back to the pool. OnInitialize attaches
 * the hooks that OnDispose takes off, so the two must stay in step.
 */
#include "battle/entity/hero/entity_hero_fire.h"

#include <algorithm>
#include <cmath>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/media_tables.h"
#include "config/schema/tuning.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

REGISTER_COMPONENT(EntityHeroFire);

namespace {

using Ko::Util::CGameUpdater;
using KoMvc::QEMode::CUIFrame;
using State = EntityFireState;

constexpr float kHideFlamesDelay = 0.08f;
// The wait between stopping a flame's emission and pooling it, so that what is already in the air
// can fade.
constexpr float kFlameCacheDelay = 1;

void PlayLoop(int sound, bool loop = true) {
    // Even a sound played once goes to the loop channel, so that StopLoop can cut it short.
    SoundManager::Instance().PlayBattleSpecial(sound, loop, SoundManager::kLoopChannel, true);
}

void StopLoop(int sound) {
    SoundManager::Instance().StopBattleSpecial(sound, SoundManager::kLoopChannel, true);
}

/// Hands an effect back to its pool and forgets it.
void Return(Ref<SceneObject>& effect) {
    if (effect) CGameMgr::EffectCache(effect);
    effect = nullptr;
}

/// A pooled effect of a `Fx_fx` row under `node`, at rest.
Ref<SceneObject> EffectUnder(int fxId, const Ref<SceneObject>& node) {
    const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxId);
    // A row without a path counts as a missing effect, and callers must be ready for null.
    const Ref<SceneObject> effect = path.empty() ? nullptr : CGameMgr::EffectGet(path);
    if (!effect) return nullptr;
    if (node) effect->SetParent(node, Keep::LocalPose);
    effect->SetLocalPosition({});
    effect->SetLocalRotation({});
    effect->SetLocalScale(Vec3::One());
    return effect;
}

/// Attribute texts "Attack% + 20;MoveSpeed% + 10", applied with `sign`.
void ApplyAttributes(CEntityBase& hero, const std::vector<GoodData>& items, int sign) {
    if (!hero.DataEntity) return;
    for (const GoodData& item : items)
        hero.DataEntity->ExcuteAttributes(item.goodType, item.value * sign);
}

/// The refill of a state that rests; `pastTime` is the state's own.
void Refill(EntityHeroFire& hero, float& pastTime, float dt) {
    pastTime += dt;
    // Oil comes in portions, one for each interval. With portions of 5, a tank at 92 of 100 goes
    // to 97 and then to 100, and only that last step clears mWaitOilFull.
    if (!CGameUpdater::IsDue(hero.mOilRecoverInterval, pastTime)) return;
    hero.UpdateOil(hero.mOilRecoverOnceNum);
    if (hero.Oil() >= hero.MaxOil()) hero.mWaitOilFull = false;
    pastTime = 0;
}

class EntityFireStateIdle final : public FsmStateBase {
public:
    explicit EntityFireStateIdle(EntityHeroFire& hero) : mHero(&hero) {}

    void Enter() override {
        StopLoop(EntityHeroFire::SOUND_ID_ATTACKLOOP);
        mPastTime = 0;
        // Hides the flames of whichever state came before; the sound has to be stopped separately,
        // as it does not hang on them.
        mHero->OnEndAttack();
    }
    void Update(float dt) override { Refill(*mHero, mPastTime, dt); }

private:
    Ref<EntityHeroFire> mHero;
    float mPastTime = 0;
};

class EntityFireStateAttack final : public FsmStateBase {
public:
    EntityFireStateAttack(EntityHeroFire& hero, CommonFsm& fsm) : mHero(&hero), mFsm(&fsm) {}

    void Enter() override {
        // The opening cost is paid at once, so even the shortest burst uses oil.
        mHero->UpdateOil(-mHero->mOilCostInit);
        mPastTime = mAttackLastTime = 0;
        PlayLoop(EntityHeroFire::SOUND_ID_ATTACKLOOP);
    }
    void Update(float dt) override {
        mPastTime += dt;
        mAttackLastTime += dt;
        // Whether the tank is empty is asked only when a cost falls due, so an attack that starts
        // with too little oil still lasts for one interval.
        if (!CGameUpdater::IsDue(mHero->mOilCostInterval, mPastTime)) return;
        // Despite its name the amount is taken once per mOilCostInterval: 3 at an interval of 0.2
        // makes 15 a second.
        mHero->UpdateOil(-mHero->mOilCostPerSec);
        mPastTime = 0;
        if (mHero->Oil() > 0) return;
        mHero->SetFsmState(mHero->CheckEnterOverload() ? State::Overload : State::Idle);
    }
    void Leave() override {
        mPastTime = 0;
        // The machine's current state is read here as the one being entered. Going into Overload
        // the attack is not over, so no end is reported and no refill is demanded. The other
        // states stop the loop sound as they begin, so only this branch has to do it.
        if (mFsm->GetCurState() == static_cast<int>(State::Overload)) {
            StopLoop(EntityHeroFire::SOUND_ID_ATTACKLOOP);
        } else {
            mHero->mWaitOilFull = true;
            mHero->ChangeAnimation("AttackEnd");
            mHero->EndAttackCb(mAttackLastTime);
            mAttackLastTime = 0;
        }
        // Hands the attack's length on to Overload, which reports it when it ends. On the other
        // paths it has just been reported and is 0.
        mHero->AttackLastTime = mAttackLastTime;
    }

private:
    Ref<EntityHeroFire> mHero;
    CommonFsm* mFsm;  // the hero's own, which outlives its states
    float mPastTime = 0;
    float mAttackLastTime = 0;
};

class EntityFireStateOverload final : public FsmStateBase {
public:
    static constexpr int FXID_BODY = 4000027;
    static constexpr int FXID_HAND = 4000023;
    static constexpr int SOUNDID_OVERLOAD = 3100059;
    static constexpr int SOUNDID_PINISH = 3100060;

    EntityFireStateOverload(EntityHeroFire& hero, CommonFsm& fsm) : mHero(&hero), mFsm(&fsm) {}

    void Enter() override {
        EntityHeroFire& hero = *mHero;
        // Taken first, so that an overload begun without the passive does nothing until it is
        // left, rather than run on the settings of an earlier one.
        mData = hero.mOverloadData;
        if (!mData.mEnable) {
            logging::Error("EntityFireStateOverload Enter OverloadData not enable");
            return;
        }
        mBodyEffGo = hero.PlayEffect(FXID_BODY);
        mHandEffGo = EffectUnder(FXID_HAND, hero.BodyObj ? hero.BodyObj->RightWeapon : nullptr);
        hero.SetBodyRed(true);
        mAttackLastTime = hero.AttackLastTime;
        // Taken over and cleared, so that the same length cannot be reported a second time.
        hero.AttackLastTime = 0;
        mAttrList.clear();
        for (const std::string& text : text::Split(mData.mAttrStr, ';', text::Empties::Drop))
            mAttrList.push_back(CDT_Goods_Goods::GetGoodData(text));
        // The parsed list is kept, since Leave must take back exactly these gains even if the
        // hero's settings change meanwhile.
        ApplyAttributes(hero, mAttrList, 1);
        mPastTime = mHpCostPastTime = 0;
        mCurValue = mData.mMaxValue;
        // The bar is switched to the overload gauge before it is filled, so that the 1 is not
        // shown as oil.
        hero.Action_OnFireProgStateUpdate(FireProgState::Overload);
        hero.Action_OnFireProgUpdate(1);
        if (hero.EnableOverloadCostHp) {
            CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_RED_SCREEN_EFF_SHOW, true);
            PlayLoop(SOUNDID_OVERLOAD, false);
        }
    }
    void Update(float dt) override {
        EntityHeroFire& hero = *mHero;
        if (!mData.mEnable) return;  // entered without the passive: waits to be left
        mPastTime += dt;
        if (CGameUpdater::IsDue(mData.mValueCostInterval, mPastTime)) {
            mPastTime = 0;
            // The clamp stops the gauge at 0, which ends the overload below. With a maximum of 100
            // and a cost of 5 the first step leaves 95, shown as 0.95.
            mCurValue = std::clamp(mCurValue - mData.mValueCost, 0.0f, mData.mMaxValue);
            hero.Action_OnFireProgUpdate(mData.mMaxValue > 0 ? mCurValue / mData.mMaxValue : 0);
        }
        mHpCostPastTime += dt;
        if (CGameUpdater::IsDue(mData.mHpCostInterval, mHpCostPastTime)) {
            mHpCostPastTime = 0;
            if (hero.EnableOverloadCostHp && hero.DataEntity) {
                const float maxHp = static_cast<float>(hero.DataEntity->MaxHP);
                // The cost is a percentage of the maximum HP, rounded up so that a small share
                // still costs a point: 0.5 percent of 1250 is 6.25 and takes 7.
                const auto cost = static_cast<int64_t>(std::ceil(mData.mHpCost * maxHp / 100));
                hero.ChangeHPMust(Ref<CEntityBase>(&hero), -cost);
            }
        }
        // Only a gauge that has run out brings the finishing sound and the buff. Leaving because
        // the HP is too low skips both.
        if (mCurValue <= 0) {
            SoundManager::Instance().PlayBattleSpecial(SOUNDID_PINISH);
            mData.TrigBuff(hero);
            hero.SetFsmState(State::Idle);
        } else if (hero.DataEntity && hero.DataEntity->GetHPPercent() < mData.mStateExitHpPer) {
            hero.SetFsmState(State::Idle);
        }
    }
    // Undoes what Enter did, and also runs for an overload that Enter turned away. The attribute
    // list is then empty and the effects are null, so those steps change nothing.
    void Leave() override {
        EntityHeroFire& hero = *mHero;
        StopLoop(SOUNDID_OVERLOAD);
        // Only an overload that falls back to Idle has to wait for a full tank.
        if (mFsm->GetCurState() == static_cast<int>(State::Idle)) hero.mWaitOilFull = true;
        Return(mBodyEffGo);
        Return(mHandEffGo);
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_RED_SCREEN_EFF_SHOW, false);
        hero.SetBodyRed(false);
        ApplyAttributes(hero, mAttrList, -1);
        mAttrList.clear();
        hero.EndAttackCb(mAttackLastTime);
        hero.Action_OnFireProgStateUpdate(FireProgState::Normal);
        mAttackLastTime = mPastTime = mCurValue = 0;
        hero.ChangeAnimation("AttackEnd");
    }

private:
    Ref<EntityHeroFire> mHero;
    CommonFsm* mFsm;
    OverloadData mData;  // as it stood when the overload began
    std::vector<GoodData> mAttrList;
    float mAttackLastTime = 0;
    float mPastTime = 0;
    float mHpCostPastTime = 0;
    float mCurValue = 0;
    Ref<SceneObject> mBodyEffGo;
    Ref<SceneObject> mHandEffGo;
};

class EntityFireStateCannotAttack final : public FsmStateBase {
public:
    static constexpr int FXID_BODY = 4000024;

    explicit EntityFireStateCannotAttack(EntityHeroFire& hero) : mHero(&hero) {}

    void Enter() override {
        StopLoop(EntityHeroFire::SOUND_ID_ATTACKLOOP);
        mBodyEffGo = mHero->PlayEffect(FXID_BODY);
        mLastTime = 0;
        // Copied on entry, so a later change of the settings does not alter a lock already under
        // way.
        mNeedLastTime = mHero->mOverloadData.mNoAttackStateLastTime;
        mHero->OnEndAttack();
    }
    void Update(float dt) override {
        // The tank fills while the hero is locked, so part of the wait for oil is already over
        // when Idle begins.
        Refill(*mHero, mPastTime, dt);
        mLastTime += dt;
        if (!CGameUpdater::IsDue(mNeedLastTime, mLastTime)) return;
        logging::Info("[EntityFireStateCannotAttack] Update mLastTime = {} / time over", mLastTime);
        mHero->SetFsmState(State::Idle);
    }
    void Leave() override {
        Return(mBodyEffGo);
        mLastTime = 0;
    }

private:
    Ref<EntityHeroFire> mHero;
    float mPastTime = 0;
    Ref<SceneObject> mBodyEffGo;
    float mNeedLastTime = 0;
    float mLastTime = 0;
};

/// The '|' numbers of a global settings row.
std::vector<float> GlobalNumbers(int id) {
    std::vector<float> numbers;
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    // A missing row gives an empty list, which leaves the fields read from it at their defaults.
    if (!row) return numbers;
    for (const std::string& part : CDTMgr::SpliteStrToString(row->sParam1, '|'))
        numbers.push_back(script_args::Float("EntityHeroFire", part));
    return numbers;
}

}  // namespace

// Start and end.

void EntityHeroFire::InitCfg() {
    const auto read = [](int row, std::initializer_list<float*> fields) {
        const std::vector<float> numbers = GlobalNumbers(row);
        size_t i = 0;
        for (float* field : fields) {
            // A row with too few numbers sets only the first fields: "0.1" in row 217 changes
            // mOilRecoverInterval and leaves mOilRecoverOnceNum alone. Numbers beyond the fields
            // are ignored.
            if (i < numbers.size()) *field = numbers[i];
            ++i;
        }
    };
    read(215, {&HurtFactor, &HotHurtFactor});
    read(216, {&mMaxOil});
    read(217, {&mOilRecoverInterval, &mOilRecoverOnceNum});
    read(218, {&mOilCostInit, &mOilCostInterval, &mOilCostPerSec});
    read(219, {&mHotColidDis});
}

void EntityHeroFire::OnInitialize() {
    // The settings come first, because the tank is filled from mMaxOil on the next line.
    InitCfg();
    mCurOil = mMaxOil;
    CEntityHero::OnInitialize();
    FireHitCb += {this, &EntityHeroFire::OnFireHit};
    Action_OnPassRoom += {this, &EntityHeroFire::OnRoomPass};
    CGameBattleMgr::Instance().Action_OnGotoNextRoom += {this, &EntityHeroFire::OnGotoNewRoom};
    EndAttackCb += {this, &EntityHeroFire::OnAttackEnded};
    // The states are registered once for the object, while the hooks above are attached at each
    // initialization, after OnDispose has removed them.
    if (!mFsmMade) {
        mFsmMade = true;
        mFsm.RegistState(static_cast<int>(State::Idle), New<EntityFireStateIdle>(*this));
        mFsm.RegistState(static_cast<int>(State::Attack), New<EntityFireStateAttack>(*this, mFsm));
        mFsm.RegistState(static_cast<int>(State::Overload),
                         New<EntityFireStateOverload>(*this, mFsm));
        mFsm.RegistState(static_cast<int>(State::CannotAttack),
                         New<EntityFireStateCannotAttack>(*this));
        mFsm.Start();
    }
    if (BodyObj) {
        if (const Ref<MeshRenderer> body = BodyObj->BodyRenderer()) {
            mRender = body;
            mNormalMat = body->SharedMaterial();
            // A clone belongs to this hero alone, so the loaded material is not shared with it. It
            // is made again after OnDispose has dropped it.
            if (!mRedMatInst) {
                if (const Ptr<Material> red = ResourceManager::Load<Material>(MAT_PATH_BODYRED))
                    mRedMatInst = red->Clone();
            }
        }
        const Ref<SceneObject> head =
            BodyObj->HeadTopEffect ? BodyObj->HeadTopEffect : BodyObj->HeadMask;
        mWalkEffGo = EffectUnder(FXID_FIRE_WALK, head);
    }
}

void EntityHeroFire::OnDispose() {
    CEntityHero::OnDispose();
    FireHitCb -= {this, &EntityHeroFire::OnFireHit};
    Action_OnPassRoom -= {this, &EntityHeroFire::OnRoomPass};
    // The battle manager is a shared instance, so a hook left on it would go on calling a hero
    // that has been disposed of.
    CGameBattleMgr::Instance().Action_OnGotoNextRoom -= {this, &EntityHeroFire::OnGotoNewRoom};
    EndAttackCb -= {this, &EntityHeroFire::OnAttackEnded};
    // The plain material goes back on before the references are dropped; afterwards SetBodyRed
    // could no longer remove the red.
    if (mRender && mNormalMat) mRender->SetSharedMaterials({mNormalMat});
    mRedMatInst = nullptr;
    mNormalMat = nullptr;
    mRender = nullptr;
    Return(mWalkEffGo);
}

void EntityHeroFire::SetBodyRed(bool red) {
    if (!mRender || !mNormalMat) return;
    if (red && mRedMatInst) {
        // The red is a second material on top of the normal one. If it could not be loaded, the
        // body simply keeps its normal look.
        mRender->SetSharedMaterials({mNormalMat, mRedMatInst});
    } else {
        mRender->SetSharedMaterials({mNormalMat});
    }
}

// Each frame, and the hooks.

void EntityHeroFire::UpdateProcess(float delta) {
    CEntityHero::UpdateProcess(delta);
    mFsm.UpdateState(delta);
    const float yaw = Child() ? Child()->EulerAngles().y : 0;
    for (const Flame& flame : mCurFires) {
        if (!flame.bullet || !flame.bullet->Node()) continue;
        const Ref<SceneObject> node = flame.bullet->Node();
        // The offset is added in world space and does not turn with the hero; only the flame's
        // angle does. A hero facing 90 with a flame yaw of 15 points it at 105.
        if (mBulletParentNode) node->SetPosition(mBulletParentNode->Position() + flame.offset);
        node->SetEulerAngles({0, yaw + flame.yaw, 0});
    }
}

void EntityHeroFire::PlayAttack() {
    CEntityHero::PlayAttack();
    // Follows the base attack, so the charge is counted before the state begins to burn oil.
    SetFsmState(State::Attack);
}

void EntityHeroFire::OnMoveStart() {
    mWaitOilFull = false;
    // Walking breaks off an attack or an overload, but CannotAttack has to run out its time.
    if (GetFsmState() != State::CannotAttack) SetFsmState(State::Idle);
}

void EntityHeroFire::DeadCallBack() {
    CEntityHero::DeadCallBack();
    // Leaving the state is what stops the sounds and takes back the overload's attributes, so a
    // death must not skip it.
    SetFsmState(State::Idle);
}

void EntityHeroFire::OnRoomPass(LayerRecoverCheckType /*type*/) {
    // A passed room ends any other state, CannotAttack included, before its time is up.
    if (GetFsmState() != State::Idle) SetFsmState(State::Idle);
}

void EntityHeroFire::OnGotoNewRoom(const CRoomInfo& /*room*/) {
    // The tank is full at once, but mWaitOilFull is left to the next refill step, which finds the
    // oil at its maximum and clears it.
    mCurOil = mMaxOil;
    Action_OnFireProgUpdate(1);
}

void EntityHeroFire::OnFireHit(const Ref<CEntityBase>& entity, Vec3 point) {
    if (entity) entity->PlayEffect(FXID_FIRE_HIT, point, {}, true);
}

// Oil.

void EntityHeroFire::UpdateOil(float delta) {
    // The clamp means that a cost larger than what is left just empties the tank: 3 less 10 gives
    // 0.
    mCurOil = std::clamp(mCurOil + delta, 0.0f, mMaxOil);
    UpdateOilProgUI();
}

void EntityHeroFire::UpdateOilMax(float valueAdd) {
    mMaxOil += valueAdd;
    // A larger tank comes full, a smaller one only loses what no longer fits. From 80 of 100,
    // adding 20 gives 120 of 120, taking 10 gives 80 of 90, and taking 30 gives 70 of 70.
    mCurOil = valueAdd > 0 ? mMaxOil : std::min(mCurOil, mMaxOil);
    UpdateOilProgUI();
}

void EntityHeroFire::UpdateOilProgUI() {
    Action_OnFireProgUpdate(mMaxOil > 0 ? mCurOil / mMaxOil : 0);
}

bool EntityHeroFire::CheckEnterOverload() const {
    if (!mOverloadData.mEnable) return false;
    // Without the limit the passive alone is enough. With it the HP must reach the threshold, and
    // a hero without data is refused.
    return !EnableOverloadEnterLimit ||
           (DataEntity && DataEntity->GetHPPercent() >= mOverloadData.mStateEnterHpLimitPer);
}

// Flames.

void EntityHeroFire::AddFireBullet(const Ref<CBulletObjBase>& bullet, float rota,
                                   const Ref<SceneObject>& parentNode, Vec3 offsetpos) {
    if (!bullet) return;
    // A flame taken up again may have been shut off by HideAllFireBullets, so its emission is
    // turned on each time.
    bullet->CallSetEmissionEnable(true);
    mCurFires.push_back({.bullet = bullet, .yaw = rota, .offset = offsetpos});
    // One node serves all the flames, so the latest bullet's parent also moves the earlier ones.
    mBulletParentNode = parentNode;
}

std::vector<Ref<CBulletObjBase>> EntityHeroFire::GetFireList() const {
    std::vector<Ref<CBulletObjBase>> list;
    for (const Flame& flame : mCurFires) list.push_back(flame.bullet);
    return list;
}

void EntityHeroFire::OnEndAttack() {
    tween::Delay(kHideFlamesDelay, {this, &EntityHeroFire::HideAllFireBullets});
}

void EntityHeroFire::HideAllFireBullets() {
    for (auto flame = mCurFires.rbegin(); flame != mCurFires.rend(); ++flame) {
        const Ref<CBulletObjBase> bullet = flame->bullet;
        if (!bullet) continue;
        bullet->CallSetEmissionEnable(false);
        // The bullet is captured by value, because the list is cleared right after this loop and
        // the call comes later.
        tween::Delay(kFlameCacheDelay, {this, [this, bullet] { CacheFlame(bullet); }});
    }
    mCurFires.clear();
}

void EntityHeroFire::CacheFlame(const Ref<CBulletObjBase>& bullet) {
    // A flame that a new attack took up again meanwhile stays with it.
    for (const Flame& flame : mCurFires) {
        if (flame.bullet == bullet) return;
    }
    // Without its weapon row there is no id to pool the flame under.
    if (!bullet || !bullet->Node() || !bullet->WeaponCfg()) return;
    const int id = bullet->WeaponCfg()->iWeaponID;
    if (IsSelf()) {
        CGameBattleMgr::Instance().PlayerBullet().Creater().CacheOneByID(id, bullet->Node());
    } else {
        CBattleGame::BulletCache(id, bullet->Node());
    }
}

void EntityHeroFire::SetHotColidDis(float distance) {
    // Kept for later use as well as passed to the flames now burning. Bullets of another kind fail
    // the cast and are passed over.
    mHotColidDis = distance;
    for (const Flame& flame : mCurFires) {
        if (const Ref<BulletFireLineRange> stream = flame.bullet.As<BulletFireLineRange>())
            stream->SetFireModel(distance);
    }
}

void EntityHeroFire::SetColidRange(float range) {
    mColidRange = range;
    for (const Flame& flame : mCurFires) {
        if (const Ref<BulletFireLineRange> stream = flame.bullet.As<BulletFireLineRange>())
            stream->ChangeFireRange(range);
    }
}

bool EntityHeroFire::CheckTargetInRange() {
    return static_cast<bool>(
        CEntityManager::Current().GetNearEntity(Ref<CEntityBase>(this), kTargetRange, false));
}

bool EntityHeroFire::CheckTargetInDis(const Ref<CEntityBase>& target) const {
    // Having no target counts as in range. The comparison is strict, so a target at exactly
    // kTargetRange is out.
    return !target || (target->Position() - Position()).Length() < kTargetRange;
}
