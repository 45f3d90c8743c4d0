/*
 * Supplies the hook bodies of the scripted buffs. A kind reads its arguments in OnBegin, from the
 * row through RowArgs and RowArgTexts or from the base's _ArgCfgs, and then works from the hook
 * that suits it: ApplyBuff for the area, bullet and drain kinds, OnCheckDizzy for the freeze,
 * Action_Tick for the speed curve. Kinds that act once do their work in OnBegin itself. OnDispose
 * ends the freeze's stun and extra effect and detaches the curve's tick handler.
 */
#include "battle/entity/buffs/buff_kinds.h"

#include <cmath>

#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/spell/spell.h"
#include "battle/ui/beams/life_line_panels.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"

namespace {

using Ko::Util::CGameUpdater;

constexpr const char* kLifeLine = "Assets/DynamicAssets/effect/attributes/LifeLine.prefab";

// Also false for a null entity or one without DataEntity, so a caller that passes this test can
// read DataEntity directly.
bool Alive(const Ref<CEntityBase>& entity) {
    return entity && entity->DataEntity && !entity->GetIsDead();
}

// A row may hold fewer arguments than a kind reads; a missing one counts as 0 instead of being
// read past the end.
float Arg(const std::vector<float>& args, size_t index) {
    return index < args.size() ? args[index] : 0.0f;
}

}  // namespace

// The area kinds.

void CBuffEffectRange::OnBegin() {
    range = Arg(RowArgs(), 0);
}

void CBuffEffectRange::ApplyBuff(const CBuffEffDat& /*line*/) {
    if (!_EntSelf) return;
    for (const Ref<CEntityBase>& other :
         CEntityManager::Current().GetRoundSelfEntities(_EntSelf, range, false)) {
        CBattleGame::SendBuff(other, _EntSelf, sent);
    }
}

void CBuffEffectRangeBullet::OnBegin() {
    range = Arg(RowArgs(), 0);
}

void CBuffEffectRangeBullet::ApplyBuff(const CBuffEffDat& /*line*/) {
    if (!_EntSelf) return;
    const Ref<CEntityBase> target = CEntityManager::Current().GetNearEntity(_EntSelf, range, false);
    if (!target) return;
    const Vec3 from = _EntSelf->Position();
    const Ref<CBulletObjBase> bullet =
        CBulletCreater::GenerateBullet(_EntSelf, kBullet, from + Vec3{0, 1, 0}, 0);
    if (!bullet) return;
    // Only the turn about the upright axis is set, from the offset between holder and target;
    // pitch and roll stay 0.
    bullet->Node()->SetRotation(Quat::Euler(0, Utils::getAngle(target->Position() - from), 0));
    bullet->SetEntTarg(target, 1);
}

// Life drain.

void CBuffEffectHpAbSorb::OnBegin() {
    const std::vector<float> args = RowArgs();
    range = Arg(args, 0);
    // The row gives percentages: 15 becomes 0.15, which ApplyBuff can multiply by directly.
    hprecoverratio = Arg(args, 1) / 100;
    attackratio = Arg(args, 2) / 100;
}

void CBuffEffectHpAbSorb::ApplyBuff(const CBuffEffDat& /*line*/) {
    if (!Alive(_EntSelf)) return;
    const Ref<CEntityBase> target = CEntityManager::Current().GetNearEntity(_EntSelf, range, false);
    // With nobody to drain there is no heal either: the beam goes back and the application ends
    // here.
    if (!target || !target->DataEntity) return RemoveLine();
    CreateLine(target);
    const CAttributeBase& A = *_EntSelf->DataEntity->attribute;
    // Rounded up, so a small share still takes at least 1: 15 percent of an attack count of 33 is
    // 4.95, which makes a hit of 5.
    hit = static_cast<int>(std::ceil(attackratio * static_cast<float>(A.AttackValue.ValueCount())));
    // ExcuteBuffs takes a signed amount, negative to hurt and positive to heal, so the hit is
    // negated here and the heal below is not.
    target->DataEntity->ExcuteBuffs(_EntSelf, BuffID, _BuffCfg->sAttribute,
                                    -static_cast<float>(hit));
    hprecover = static_cast<int>(std::ceil(hprecoverratio * static_cast<float>(A.GetHPBase())));
    _EntSelf->DataEntity->ExcuteBuffs(_EntSelf, BuffID, _BuffCfg->sAttribute,
                                      static_cast<float>(hprecover));
}

void CBuffEffectHpAbSorb::CreateLine(const Ref<CEntityBase>& target) {
    if (line) return;
    line = CGameMgr::EffectGet(kLifeLine);
    if (!line) return;
    line->SetParent(CGameMgr::ObjNode().m_PoolParent());
    const Ref<HeralthLine_Panel> beam = line->GetComponent<HeralthLine_Panel>();
    if (!beam) return;
    beam->UpdateEntity(_EntSelf, target);
    // It gives itself back when either end dies; the buff then holds none.
    beam->mCacheEvent = {this, [this] { line = nullptr; }};
}

// Clearing the field matters as much as handing the effect back: CreateLine does nothing while it
// is set, so a later target would get no beam.
void CBuffEffectHpAbSorb::RemoveLine() {
    if (!line) return;
    CGameMgr::EffectCache(line);
    line = nullptr;
}

// Freeze.

void CBuffEffectFreeze::CopySettings(const Ref<CEntityBase>& source) {
    if (source && source->DataEntity) source->DataEntity->mIceExtraData.CopyTo(mIceExtraData);
}

void CBuffEffectFreeze::OnBegin() {
    SoundManager::Instance().PlayBattleSpecial(kSound);
    CopySettings(_EntTarg);
    // A time in the future holds back the first roll. Starting at 10 with a delay of 2 and an
    // interval of 3, the field holds 12 and OnCheckDizzy first rolls at 15.
    mLastTrigTime = Now() + static_cast<float>(_BuffCfg->iDelay_time);
}

void CBuffEffectFreeze::OnRenew(const GameBattleTransle::BuffStruct& data) {
    CopySettings(data.entity);
}

void CBuffEffectFreeze::OnCheckDizzy() {
    // Whole seconds: 1500 ms count as one.
    const float interval = static_cast<float>(mIceExtraData.mInterval / 1000);
    if (Now() - mLastTrigTime < interval || mIceExtraData.mFormuStr.empty()) return;
    if (!_EntSelf || !_EntSelf->DataEntity) return;
    // A refusal returns before mLastTrigTime moves, so the next check tries again instead of
    // waiting out another interval.
    if (!_EntSelf->DataEntity->GetCanDizzy(static_cast<float>(mIceExtraData.mCD / 1000))) return;
    const bool wasFrozen = _isRealDiz;
    TrigDizzyEff();
    // Steps on by one interval rather than jumping to Now(), which keeps the rhythm when a tick is
    // late: a roll due at 15 but made at 15.2 is still followed by one at 18.
    mLastTrigTime += interval;
    // Only a freeze that this roll started is ended, so that no other stun is cut short.
    if (_isRealDiz && !wasFrozen) {
        const int64_t extra = _EntTarg && _EntTarg->DataEntity
                                  ? _EntTarg->DataEntity->attribute->DizzyExtraTime.Value()
                                  : 0;
        // Both parts are in milliseconds: 500 extra plus 1500 of stun ends the freeze 2 seconds
        // from now.
        mNextIceRemoveTime = Now() + static_cast<float>(extra + mIceExtraData.mDizzyTime) / 1000.0f;
    }
}

// Uses the holder's DataEntity unchecked; OnCheckDizzy has tested it before calling.
void CBuffEffectFreeze::TrigDizzyEff() {
    // The roll must fall below the chance: with 30, a roll of 29 freezes and a roll of 30 does
    // not.
    if (CGameMgr::Random(0, 100) >= _BuffCfg->iDizzyChance) return;
    CreateEffectExtra(kFreezeBlock);
    _isRealDiz = true;
    _EntSelf->DataEntity->SetDizzyTime(Now());
    _EntSelf->DataEntity->UpdateDizzy(1);
    CBuffEffDat line = GetGoodDataEvery(mIceExtraData.mFormuStr);
    // Stamped as applied now and used at once. The line is local and does not join the buff's
    // periodic lines.
    line.m_NowTime = Now();
    ApplyBuff(line);
}

void CBuffEffectFreeze::OnDispose() {
    // Without the _isRealDiz test, a buff whose rolls all failed would lower a stun count that it
    // had never raised.
    if (_isRealDiz && _EntSelf && _EntSelf->DataEntity) _EntSelf->DataEntity->UpdateDizzy(-1);
    DisposeEff(1);
}

// Knock-back.

void CBuffEffectHitBack::OnBegin() {
    const Ref<CEntityMonster> monster = _EntSelf ? _EntSelf.As<CEntityMonster>() : nullptr;
    if (!monster) return;
    const Row<cfg::TCharacter_Char>& row = _EntSelf->Data_table;
    // The monster's own row decides whether it can be pushed: a ratio that is zero, negative or
    // not a number leaves it where it stands.
    if (!row || parse::TryFloat(row->sBackRatio).value_or(0) <= 0) return;
    mBackRatio = Arg(RowArgs(), 0);
    CAttackedData record{.backtatio = mBackRatio, .hittype = EAttackType::Normal};
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    Vec3 direction;
    if (hero) {
        const Vec3 away = _EntSelf->Position() - hero->Position();
        // When hero and monster stand on the same spot there is no direction to normalise, so it
        // stays zero and no division by a zero length takes place.
        if (away.Length() >= 0.00001f) direction = away.Normalized();
    }
    monster->SetAttackBackData(record, true, direction.x, direction.z);
    monster->StartHittedBack(mBackRatio);
}

// A share of HP.

void CBuffEffectBattleHpPer::OnBegin() {
    logging::Info("[CBuffEffectBattleHpPer] OnBegin");
    if (_ArgCfgs.empty()) {
        logging::Info("[CBuffEffectBattleHpPer] args.Length == 0");
        return;
    }
    if (!_EntSelf || !_EntSelf->DataEntity) return;
    mPer = _ArgCfgs[0];
    // The sign of mPer decides between loss and gain, and the fraction is cut off: -10 percent of
    // 505 HP is -50.5, which becomes -50.
    const int64_t h =
        static_cast<int64_t>(mPer * static_cast<float>(_EntSelf->DataEntity->CurrentHP) / 100.0f);
    CBattleGame::CreateHPChanger(_EntSelf, _EntSelf,
                                 CAttackData{.attack_Real = h, .type = EAttackType::Normal});
    _EntSelf->ChangeHP(_EntSelf, h);
}

void CBuffEffectBattleHpPer::OnDispose() {
    logging::Info("[CBuffEffectBattleHpPer] OnRemove");
}

void CBuffEffectFire::OnResetBuffTime() {
    SoundManager::Instance().PlayBattleSpecial(kSound);
}

// Scales the amount and keeps its sign: an argument of 1.5 turns -40 into -60. Without arguments
// the amount passes unchanged.
float CBuffEffectThunder::OnValue(float value) {
    return _ArgCfgs.empty() ? value : _ArgCfgs[0] * value;
}

void CBuffEffectRemoveBuffType::OnBegin() {
    if (_ArgCfgs.empty() || !_EntSelf) return;
    mRemoveType = static_cast<BuffNewType>(static_cast<int>(_ArgCfgs[0]));
    // The value must travel as a BuffNewType: CBuffMgr::ExeCmd ignores this command when it
    // carries any other type.
    _EntSelf->ExeCmd(GameBattleActType::EBattle_Action_Remove_Buffs_NewType, mRemoveType);
}

void CBuffEffectModifySkill::OnBegin() {
    const std::vector<std::string> args = RowArgTexts();
    // A missing text, or one that is not a number, gives 0.
    auto number = [&args](size_t index) {
        return index < args.size() ? parse::TryInt(args[index]).value_or(0) : 0;
    };
    mSkillID = number(0);
    mAloneID = number(1);
    mAttrIdx = number(2);
    mAttrStr = args.size() > 3 ? args[3] : "";
    // The skill is looked up on the player's hero, whoever holds the buff.
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    const Ref<CSpell> skill =
        hero && hero->SkillAgent ? hero->SkillAgent->GetSkillByID(mSkillID) : nullptr;
    mTargetAlone = skill ? skill->GetSpellEffByID(mAloneID) : nullptr;
    if (mTargetAlone) {
        mTargetAlone->ModifyAttr(mAttrIdx, mAttrStr);  // kept after the buff ends
    } else {
        logging::Warning("[BuffAlone4000] OnStart mTargetAlone == null, mSkillID = {}", mSkillID);
    }
}

// Speed along a curve.

void CBuffEffectSpeedUp::OnBegin() {
    logging::Info("[CBuffEffectSpeedUp] OnBegin");
    if (_ArgCfgs.empty()) {
        logging::Info("[CBuffEffectSpeedUp] args.Length == 0");
        return;
    }
    if (!_EntSelf || !_EntSelf->DataEntity) return;
    const std::vector<float>& a = _ArgCfgs;
    // The curve's ends are fixed at (0,0) and (1,1); the first four arguments are the x and y of
    // the two control points between them.
    mBezierPointList = {{0, 0}, {Arg(a, 0), Arg(a, 1)}, {Arg(a, 2), Arg(a, 3)}, {1, 1}};
    mStartFac = Arg(a, 4);
    mDestFac = Arg(a, 5);
    mPastTime = 0;
    mTotalTime = static_cast<float>(_BuffCfg->iTime) / 1000.0f;
    // Read once, before this buff changes the speed. Reading it again in OnUpdate would apply the
    // factors to an already changed speed.
    mInitSpeed = _EntSelf->DataEntity->GetSpeed();
    mStartSpeed = mStartFac * mInitSpeed;
    mDestSpeed = mDestFac * mInitSpeed;
    started = true;
    // Attached last, when the curve and both speeds are ready; the early returns above leave no
    // handler behind.
    Action_Tick += {this, &CBuffEffectSpeedUp::OnUpdate};
}

void CBuffEffectSpeedUp::OnUpdate() {
    if (!Alive(_EntSelf)) return;
    // A buff of no duration stays at its end speed.
    const float t =
        mTotalTime > 0 ? KoMath::Clamp((mTotalTime - mPastTime) / mTotalTime, 0.0f, 1.0f) : 0.0f;
    // t runs backwards, from 1 at the start to 0 at the end, so y falls from 1 to 0 as time
    // passes.
    const float y = RoDurir::Utility::CommonFunction::Bezier(mBezierPointList, t).y;
    // y is the weight of the start speed. With an initial speed of 400 and factors 1.5 and 0.5,
    // the speed goes from 600 to 200 and is 400 where y is 0.5.
    const float speed = mDestSpeed + y * (mStartSpeed - mDestSpeed);
    // Added after the speed is worked out, so the first update still uses the full start speed.
    mPastTime += CGameUpdater::DeltaTime();
    _EntSelf->DataEntity->Set_Speed(std::trunc(speed));
}

void CBuffEffectSpeedUp::OnDispose() {
    logging::Info("[CBuffEffectSpeedUp] OnDispose");
    Action_Tick -= {this, &CBuffEffectSpeedUp::OnUpdate};
    mBezierPointList.clear();
    // A start that stopped for want of arguments changed no speed, so the end leaves it too.
    if (started && _EntSelf && _EntSelf->DataEntity)
        _EntSelf->DataEntity->Set_Speed(std::trunc(mDestSpeed));
}
