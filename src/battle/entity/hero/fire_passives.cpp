/*
 * Turns the string arguments of passive skills into typed settings for the flame-thrower hero and
 * carries out the few actions that belong to them. Every argument list passes through one shared
 * routine, which checks its length and then feeds the record's own index switch, so a value
 * changed later by index is parsed just as it was at the start. The buff, oil and hit-effect
 * actions don't test mEnable themselves, so the caller decides whether the passive applies.
 */
#include "battle/entity/hero/fire_passives.h"

#include "base/log.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/battle_game.h"
#include "battle/spell/scripts/script_args.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"

namespace {

/// Switches `record` on and hands it each argument, or leaves it off with `shortError` when
/// there are fewer than `least`.
template <class Record>
void InitRecord(Record& record, const std::vector<std::string>& args, size_t least,
                std::string_view shortError) {
    // Too short a list returns before any field is touched, so a record that was already set up
    // keeps its values and its flag.
    if (args.size() < least) {
        logging::Error("{}", shortError);
        return;
    }
    record.mEnable = true;
    // Arguments past the last index a record knows land in its empty default case, so a longer
    // list is accepted.
    for (size_t i = 0; i < args.size(); ++i) record.InitArg(static_cast<int>(i), args[i]);
}

// Turns a percentage into a fraction: "35" gives 0.35.
float Share(std::string_view who, std::string_view arg) {
    return script_args::Float(who, arg) / 100;
}

}  // namespace

void OverloadData::Init(const std::vector<std::string>& args) {
    InitRecord(*this, args, 10, "[OverloadData] Init argLen < 10");
}

void OverloadData::InitArg(int index, std::string_view arg) {
    constexpr std::string_view who = "OverloadData";
    switch (index) {
        case 0: mMaxValue = script_args::Float(who, arg); break;
        case 1: mValueCostInterval = script_args::Float(who, arg); break;
        case 2: mValueCost = script_args::Float(who, arg); break;
        case 3: mHpCostInterval = script_args::Float(who, arg); break;
        case 4: mHpCost = script_args::Float(who, arg); break;
        case 5: mAttrStr = arg; break;
        case 6: mNoAttackStateLastTime = script_args::Float(who, arg); break;
        // These two health limits become fractions, while mHpCost above stays a percentage.
        case 7: mStateEnterHpLimitPer = Share(who, arg); break;
        case 8: mStateExitHpPer = Share(who, arg); break;
        case 9: mBuffID = script_args::Int(who, arg); break;
        default: break;
    }
}

void OverloadData::TrigBuff(EntityHeroFire& hero) const {
    if (mBuffID > 0) CBattleGame::SendBuff(Ref<CEntityBase>(&hero), mBuffID);
}

void FireFieldData::Init(const std::vector<std::string>& args) {
    InitRecord(*this, args, 4, "[FireFieldData] Init argLen < 4");
}

void FireFieldData::InitArg(int index, std::string_view arg) {
    constexpr std::string_view who = "FireFieldData";
    switch (index) {
        case 0: mNeedTime = script_args::Float(who, arg); break;
        case 1: mHurtFactor = script_args::Float(who, arg); break;
        case 2: mTrigInterval = script_args::Float(who, arg); break;
        // Any number above 0 turns the extra effect on.
        case 3: mTrigExtraEff = script_args::Int(who, arg) > 0; break;
        default: break;
    }
}

void FrontSideData::Init(const std::vector<std::string>& args) {
    InitRecord(*this, args, 3, "[FrontSideData] Init argLen < 3");
}

void FrontSideData::InitArg(int index, std::string_view arg) {
    constexpr std::string_view who = "FrontSideData";
    switch (index) {
        case 0: mNormalHurtDefencePer = Share(who, arg); break;
        case 1: mOverloadHurtDefencePer = Share(who, arg); break;
        case 2: mAddOil = script_args::Float(who, arg); break;
        default: break;
    }
}

void FrontSideData::Dispose() {
    // The effect goes back to the cache first, because the reset below clears this record's
    // reference to it.
    if (mEffGo) CGameMgr::EffectCache(mEffGo);
    *this = {};
}

void FrontSideData::PlayHittedEffect(const CEntityBase& entity) {
    const Ref<SceneObject> node = entity.GetKetNode(2);
    const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FXID_HITTED);
    const Ref<SceneObject> effect = path.empty() ? nullptr : CGameMgr::EffectGet(path);
    if (!effect) return;
    mEffGo = effect;
    // The node serves only to place the effect: position, yaw and scale are set while it hangs
    // there, and then it moves under the map's pool parent. It is shown last, once it is in place.
    if (node) effect->SetParent(node, Keep::LocalPose);
    effect->SetLocalPosition(mEffPos);
    effect->SetLocalRotation(Quat::Euler({0, mEffRot, 0}));
    effect->SetLocalScale(Vec3::One());
    effect->SetParent(CGameMgr::ObjNode().m_PoolMapParent());
    effect->SetActive(true);
}

void ShieldData::Init(const std::vector<std::string>& args) {
    InitRecord(*this, args, 3, "[ShieldData] Init argLen < 3");
}

void ShieldData::InitArg(int index, std::string_view arg) {
    constexpr std::string_view who = "ShieldData";
    switch (index) {
        case 0: mValue = script_args::Float(who, arg); break;
        case 1: mBuffID = script_args::Int(who, arg); break;
        case 2: mOilAdd = script_args::Int(who, arg); break;
        default: break;
    }
}

// The oil is clamped to the tank by UpdateOil, and the buff is sent even when the tank was already
// full.
void ShieldData::Apply(EntityHeroFire& hero) const {
    hero.UpdateOil(static_cast<float>(mOilAdd));
    if (mBuffID > 0) CBattleGame::SendBuff(Ref<CEntityBase>(&hero), mBuffID);
}
