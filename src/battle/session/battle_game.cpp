// The battle's half of the game manager: starting one, the sides, the hit records and the floating
// numbers.

#include "battle/session/battle_game.h"

#include <array>
#include <map>

#include "assets/pools/entity_pool_mgr.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/ui/hp/change_hp_panel.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/media_tables.h"
#include "config/facades/stage_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/curve.h"
#include "engine/physics/physics.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kBattleStartSound = 1000003;
constexpr int kFlameHitEffect = 3100056;
constexpr char kHpChangerPath[] = "Assets/DynamicAssets/Resource/OperationUI/hp_alter_panel.prefab";
constexpr float kLowestTarget = -1;  // below this a target has fallen out of the room

// The three curves of the floating numbers: the first by kind of hit, the other two for all.
constexpr int kHeadShotCurve = 100017;
constexpr int kCritCurve = 100016;
constexpr int kNormalCurve = 100013;
constexpr int kSecondCurve = 100014;
constexpr int kThirdCurve = 100015;

// Matching is by whole key and case, so "Att_Fire" gives eFire, while "att_fire" or a key with a
// suffix falls through to eNone in GetElement.
constexpr std::pair<std::string_view, GameBattleElementEnum> kElements[] = {
    {"Att_Fire", GameBattleElementEnum::eFire},
    {"Att_Poison", GameBattleElementEnum::ePoison},
    {"Att_Thunder", GameBattleElementEnum::eThunder},
    {"Att_Ice", GameBattleElementEnum::eIce},
};

/// The three curves of one kind of floating number.
struct AnimationData {
    // Holds exactly three curves, indexed 0 to 2. GetHPChangerAnimation reads them through at(),
    // so any other index throws.
    std::array<Curve, 3> curves;
};

// The state behind CBattleGame, which has only static methods. It holds the next bullet serial,
// starting at 0, and the curves already looked up, by kind of hit.
struct BattleSide {
    int BulletID = 0;
    std::map<EAttackType, AnimationData> mAnimationList;
};

BattleSide& Side() {
    return PerBoot<BattleSide>();
}

// The record is taken by value because ExeCmd is given a pointer to it. That pointer is good only
// for the length of the call, so a handler that needs the hit later must copy it. A null target is
// dropped here, which lets senders that don't read the target skip their own check.
void SendHit(const Ref<CEntityBase>& target, CAttackData hs) {
    if (target) target->ExeCmd(GameBattleActType::EBattle_Action_Hitted_Once, &hs);
}

/// The effect of its character row on being hit; 0 without a row.
int HitEffectOf(const Ref<CEntityBase>& entity) {
    // The entity itself is not checked, only its row. Callers must pass a real one, which is why
    // SendHit_Trap and SendHit_Skill test the target before they build the record.
    return entity->Data_table ? entity->Data_table->iHittedEffectID : 0;
}

}  // namespace

// The mode is set to chapter before either path is taken, so it already holds when the battle
// opens. On the server path nothing opens until the reply arrives, and a repeated call before then
// sends another request.
void CBattleGame::PlayBattle_Main(bool bSendMsg) {
    SoundManager::Instance().PlayUI(kBattleStartSound);
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    // A regained battle already exists on the server, so no new start is asked for, even with
    // `bSendMsg` true.
    if (BattleIn_GetIn() || !bSendMsg) {
        OnRecServerStart();
    } else {
        // The reply's content is not read; its arrival alone opens the battle. The callback
        // captures nothing, so it does not depend on anything local to this call.
        GameBattle_Module::GetModule().SendBattleStartReq(
            data.ChapterStage(), data.ChapterLevel(),
            [](const GameClient::TStartBattleRsp&) { OnRecServerStart(); });
    }
}

// Both the direct path and the server's reply end here. The loading window is requested before the
// battle window, and the game state turns to Gaming last. Turning the UI's input back on is handed
// to the loading window as a callback and is not done by this function itself.
void CBattleGame::OnRecServerStart() {
    App_Panel::ShowLoading({}, {}, {[] { App_Panel::InteractableUI(true); }},
                           BattleLoading_Module::LoadingType::eFirstBattle);
    App_Panel::ShowWindow(PanelType::WindowID_Battle);
    CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
}

// Both must hold: the hero is marked as being in a battle, and the local RegainBattle flag is set.
// Either one alone counts as no battle to return to.
bool CBattleGame::BattleIn_GetIn() {
    return lobby_links::HeroInBattle() && CGameBattleMgr::Instance().BattleData().RegainBattle;
}

// Takes the player back into a battle that is still held. It does nothing unless BattleIn_GetIn
// agrees; otherwise it restores the mode and opens the battle window directly, without the loading
// window of OnRecServerStart.
void CBattleGame::BattleIn_Check() {
    if (!BattleIn_GetIn()) return;
    // The profile says which kind of battle the server holds: 0 a chapter, 2 a reward stage; any
    // other mode is left as it is. Without a profile the mode reads 0.
    constexpr int kChapterGame = 0;
    constexpr int kRewardGame = 2;
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    const auto& info = lobby_links::UserInfo();
    const int mode = info ? info->iGameMode : kChapterGame;
    // A chapter needs more than its mode: the reborn state is requested, and the soldiers are
    // requested for the chosen chapter.
    if (mode == kChapterGame) {
        GameBattle_Module::GetModule().SendBattleRebornStateReq();
        data.SetMode(EBattleModeType::eChapter);
        lobby_links::SendCatchSoldierStageReq(data.ChapterStage());
    } else if (mode == kRewardGame && info->stRewardGameData) {
        // Reaching this needs mode 2, which can only have come from a profile, so `info` is known
        // to be set here. A reward game without its data keeps the mode it had.
        data.SetMultiModeID(info->stRewardGameData->iCurrentActivityID);
    }
    // Set for each kind of battle, also where neither branch applied, and before the window is
    // shown.
    data.RegainBattleRoom = true;
    App_Panel::ShowWindow(PanelType::WindowID_Battle);
}

int CBattleGame::Stage_GetStage() {
    // Before the first entry the first chapter is the furthest.
    return std::max(lobby_links::MaxStage(), 1);
}

bool CBattleGame::Stage_GetFirstIn() {
    return lobby_links::FirstInChapter();
}

// Jumps straight to the furthest chapter instead of adding one. With 10 chapters, chapter 3 chosen
// and 5 reached, the choice becomes 5. If the last chapter is chosen, 10 < 10 fails and the choice
// stays.
void CBattleGame::Stage_CheckUnlockNext(bool bNew) {
    if (!bNew) return;
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    const int chapter = data.ChapterStage();
    const int reached = Stage_GetStage();
    if (chapter < CDTMgr::Instance().DT_Stage_Level_StageChapter.GetMaxChapter() &&
        chapter != reached)
        data.SetChapterStage(reached);
}

// Only heroes, babies and a hero's own parts are on side 1. A part is judged by its direct parent
// alone, so a part with no parent, or with a parent that is not a hero, is on side 2.
int CBattleGame::GetTeam(const Ref<CEntityBase>& entity) {
    constexpr int kPlayers = 1;
    constexpr int kOthers = 2;
    if (!entity) return kOthers;
    switch (entity->Type()) {
        case EEntityType::Hero:
        case EEntityType::Baby: return kPlayers;
        case EEntityType::PartBody: {
            const Ref<CEntityAIBase> part = entity.As<CEntityAIBase>();
            const Ref<CEntityBase> parent = part ? part->GetParent() : nullptr;
            return parent && parent->Type() == EEntityType::Hero ? kPlayers : kOthers;
        }
        default: return kOthers;
    }
}

// Sides are compared, not entities. As a missing entity is on side 2, two missing ones count as
// the same side, and so do a missing one and a monster.
bool CBattleGame::IsSameTeam(const Ref<CEntityBase>& me, const Ref<CEntityBase>& other) {
    return GetTeam(me) == GetTeam(other);
}

GameBattleElementEnum CBattleGame::GetElement(std::string_view value) {
    for (const auto& [key, element] : kElements) {
        if (key == value) return element;
    }
    return GameBattleElementEnum::eNone;
}

// Returns the value before counting up, so the first serial is 0. This is a running number and has
// nothing to do with the `bulletID` that BulletGet and CreateBullet take, which picks the kind of
// bullet.
int CBattleGame::GetBulletID() {
    return Side().BulletID++;
}

// Aims `me` at the target for a moment, casts a level ray along that line and then puts the
// rotations back. The early returns come before anything is turned, and they leave the target's
// can-hit flag as it was.
bool CBattleGame::GetCanHit(const Ref<CEntityBase>& me, const Ref<CEntityBase>& other) {
    const Ref<SceneObject>& model = me->Child();
    if (!model || !other || !other->IsMeshShow()) return false;
    const Vec3 target = other->Position();
    if (target.y < kLowestTarget) return false;

    const Ref<SceneObject> firePoint = me->BodyObj ? me->BodyObj->LeftBullet : nullptr;
    const Vec3 from = me->Position();
    // Kept because the turn below serves only the measurement; without restoring it, each check
    // would leave the model facing the target.
    const Quat rest = model->LocalRotation();
    // The model is turned first and the fire point's position is read afterwards, so that the ray
    // starts where the point is while facing the target. Keep this order.
    model->SetEulerAngles({0, Ko::Util::Utils::getAngle(target.x - from.x, target.z - from.z), 0});
    Vec3 dir = target - firePoint->Position();
    firePoint->SetEulerAngles({0, Ko::Util::Utils::getAngle(dir), 0});
    // The ray runs flat at height 0, so differences in height neither lengthen nor tilt it. With
    // the fire point at (0, 1, 0) and the target at (3, 0, 4), `dir` goes from (3, -1, 4) to (3,
    // 0, 4), and the ray covers 5 units from (0, 0, 0).
    dir.y = 0;
    Vec3 origin = firePoint->Position();
    origin.y = 0;
    // One hit on either layer is enough to block. The ray is no longer than the flat distance to
    // the target, so walls behind it do not count.
    const bool blocked =
        !physics::RaycastAll(origin, dir, dir.Length(),
                             layers::Mask(CLayerMgr::MapOutWall, CLayerMgr::Bullet2Map))
             .empty();
    // The model gets back the rotation it had, while the fire point is set to the default
    // rotation, whatever it had before.
    model->SetLocalRotation(rest);
    firePoint->SetLocalRotation({});
    other->SetCanHit(!blocked);
    return !blocked;
}

// Each builder below ends here, so the rule on healing lives in one place: a Crit of -30 stays
// Crit, one of 30 becomes Add, and 0 keeps its kind. `attack_Before` carries the amount as sent;
// `attack_Real` starts at 0 and is the one CreateHPChanger tests for a wound. The initializers
// must stay in the order in which CAttackData declares its fields.
CAttackData CBattleGame::GetHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                      EAttackType hittype, const Ptr<CAttackBulletData>& bulletdata,
                                      EAttackSource sourcetype, GameBattleElementEnum element,
                                      int buffid, float attackR, int soundid) {
    return {.source = source,
            .attack_Before = beforehit,
            .attack_Real = 0,
            .type = beforehit < 1 ? hittype : EAttackType::Add,
            .bulletdata = bulletdata,
            .sourcetype = sourcetype,
            .elementType = element,
            .idSource = soundid,
            .idBuff = buffid,
            .attackRatio = attackR};
}

// The target is read only when the source is no fire role, and must then be set. The source may be
// null.
CAttackData CBattleGame::GetBulletHitStruct(const Ref<CEntityBase>& target,
                                            const Ref<CEntityBase>& source, int64_t beforehit,
                                            float attackR, EAttackType hittype,
                                            const Ptr<CAttackBulletData>& bulletdata) {
    const int sound = source && source->IsFireRole() ? kFlameHitEffect : HitEffectOf(target);
    return GetBulletHitStruct(source, beforehit, attackR, hittype, bulletdata, sound);
}

CAttackData CBattleGame::GetBulletHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                            float attackR, EAttackType hittype,
                                            const Ptr<CAttackBulletData>& bulletdata, int soundid) {
    return GetHitStruct(source, beforehit, hittype, bulletdata, EAttackSource::eBullet,
                        GameBattleElementEnum::eNone, 0, attackR, soundid);
}

CAttackData CBattleGame::GetTrapHitStruct(const Ref<CEntityBase>& target, int64_t beforehit) {
    return GetTrapHitStruct(beforehit, HitEffectOf(target));
}

// Trap hits name no source, so whoever handles them must cope with a null one. The ratio is 1.
CAttackData CBattleGame::GetTrapHitStruct(int64_t beforehit, int soundid) {
    return GetHitStruct(nullptr, beforehit, EAttackType::Normal, nullptr, EAttackSource::eTrap,
                        GameBattleElementEnum::eNone, 0, 1, soundid);
}

CAttackData CBattleGame::GetBodyHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                          int soundid) {
    return GetHitStruct(source, beforehit, EAttackType::Normal, nullptr, EAttackSource::eBody,
                        GameBattleElementEnum::eNone, 0, 1, soundid);
}

// The one builder that fills in an element and a buff id. Its hit effect id is 0.
CAttackData CBattleGame::GetBuffHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                          GameBattleElementEnum element, int buffid) {
    return GetHitStruct(source, beforehit, EAttackType::Normal, nullptr, EAttackSource::eBuff,
                        element, buffid, 1, 0);
}

// The amount is the one before the target's handling, not `attack_Real`: a hit with -50 before and
// -35 real rebounds as -50. The source type is kept, but the bullet's data is dropped. An amount
// of 1 or more would still turn into Add.
CAttackData CBattleGame::GetReboundHitStruct(const Ref<CEntityBase>& source,
                                             const CAttackData& hs) {
    return GetHitStruct(source, hs.attack_Before, EAttackType::Rebound, nullptr, hs.sourcetype,
                        GameBattleElementEnum::eNone, 0, 1, 0);
}

CAttackData CBattleGame::GetSkillHitStruct(const Ref<CEntityBase>& target, int64_t beforehit) {
    return GetSkillHitStruct(beforehit, HitEffectOf(target));
}

CAttackData CBattleGame::GetSkillHitStruct(int64_t beforehit, int soundid) {
    return GetHitStruct(nullptr, beforehit, EAttackType::Normal, nullptr, EAttackSource::eSkill,
                        GameBattleElementEnum::eNone, 0, 1, soundid);
}

// The kind passed in is Add already, so even an amount below 1 is recorded as Add.
CAttackData CBattleGame::GetRecoverStruct(int64_t value) {
    return GetHitStruct(nullptr, value, EAttackType::Add, nullptr, EAttackSource::eRecover,
                        GameBattleElementEnum::eNone, 0, 1, 0);
}

void CBattleGame::SendHit_Bullet(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                                 int64_t beforehit, float attackR, EAttackType hittype,
                                 const Ptr<CAttackBulletData>& bulletdata) {
    // Tested before the record is built, since building it may read the target's character row.
    if (target) {
        SendHit(target,
                GetBulletHitStruct(target, source, beforehit, attackR, hittype, bulletdata));
    }
}

void CBattleGame::SendHit_Bullet(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                                 int64_t beforehit, float attackR, EAttackType hittype,
                                 const Ptr<CAttackBulletData>& bulletdata, int soundid) {
    // No test is needed here: the hit effect is given, so the target is not read before SendHit
    // checks it.
    SendHit(target, GetBulletHitStruct(source, beforehit, attackR, hittype, bulletdata, soundid));
}

void CBattleGame::SendHit_Trap(const Ref<CEntityBase>& target, int64_t beforehit) {
    if (target) SendHit(target, GetTrapHitStruct(target, beforehit));
}

void CBattleGame::SendHit_Body(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                               int64_t beforehit, int soundid) {
    // An amount of 0 or more is dropped, so a body hit can't turn into healing in GetHitStruct.
    if (beforehit < 0) SendHit(target, GetBodyHitStruct(source, beforehit, soundid));
}

void CBattleGame::SendHit_Buff(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                               int64_t beforehit, GameBattleElementEnum element, int buffid) {
    SendHit(target, GetBuffHitStruct(source, beforehit, element, buffid));
}

void CBattleGame::SendHit_Rebound(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                                  const CAttackData& hs) {
    SendHit(target, GetReboundHitStruct(source, hs));
}

void CBattleGame::SendHit_Skill(const Ref<CEntityBase>& target, int64_t beforehit) {
    if (target) SendHit(target, GetSkillHitStruct(target, beforehit));
}

void CBattleGame::Send_Recover(const Ref<CEntityBase>& target, int64_t value) {
    SendHit(target, GetRecoverStruct(value));
}

void CBattleGame::SendBuff(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                           int buffid, const std::vector<float>& args) {
    if (!target) return;
    target->ExeCmd(GameBattleActType::EBattle_Action_Add_Buff,
                   GameBattleTransle::BuffStruct{source, buffid, args});
}

void CBattleGame::SendBuff(const Ref<CEntityBase>& target, int buffid,
                           const std::vector<float>& args) {
    SendBuff(target, nullptr, buffid, args);
}

// The number and the shake are independent: if the pool gives no panel, the camera still shakes.
void CBattleGame::CreateHPChanger(const Ref<CEntityBase>& from, const Ref<CEntityBase>& to,
                                  const CAttackData& hs) {
    if (const Ref<SceneObject> panel = CGameMgr::EffectGet(kHpChangerPath)) {
        GameCommonFuns::SetParentNormal(panel, CGameMgr::ObjNode().m_HP());
        if (const Ref<ChangeHp_Panel> number = panel->GetComponent<ChangeHp_Panel>())
            number->Init(to, hs);
    }
    // Crits from buffs, skills and traps show their number but do not shake the camera.
    const bool bodilyHit =
        hs.sourcetype == EAttackSource::eBullet || hs.sourcetype == EAttackSource::eBody;
    // At most one shake is made for a hit, and the player's own crit goes first. A wound is judged
    // by `attack_Real`, so a hit that took no HP does not shake.
    if (from && from->IsSelf() && hs.type == EAttackType::Crit && bodilyHit) {
        CGameMgr::ObjNode().CameraShake(CameraShakeTypes::Crit);
    } else if (to && to->IsSelf() && hs.attack_Real < 0) {
        CGameMgr::ObjNode().CameraShake(CameraShakeTypes::HeroBeHitted);
    }
}

// With no `from`, the crit branch can't apply.
void CBattleGame::ShowHPMaxChange(int64_t change) {
    CAttackData hs{.attack_Real = change, .type = EAttackType::HPMaxChange};
    CreateHPChanger(nullptr, CGameBattleMgr::Instance().EntSelf(), hs);
}

// Curves are looked up on the first use of a kind and kept from then on. Kinds without a first
// curve of their own, such as Add, share the normal one but still get their own entry. The
// returned reference stays good when other kinds are added, because a std::map does not move its
// entries.
const Curve& CBattleGame::GetHPChangerAnimation(EAttackType type, int curve) {
    auto [entry, isNew] = Side().mAnimationList.try_emplace(type);
    if (isNew) {
        const int first = type == EAttackType::HeadShot ? kHeadShotCurve
                          : type == EAttackType::Crit   ? kCritCurve
                                                        : kNormalCurve;
        CDT_Curve_Curve& curves = CDTMgr::Instance().DT_Curve_Curve;
        entry->second.curves = {curves.GetCurve(first), curves.GetCurve(kSecondCurve),
                                curves.GetCurve(kThirdCurve)};
    }
    // An index outside 0 to 2 throws std::out_of_range; a negative one becomes a huge size_t and
    // throws too.
    return entry->second.curves.at(static_cast<size_t>(curve));
}

Ref<SceneObject> CBattleGame::BulletGet(int bulletID) {
    return CGameBattleMgr::Instance().Bullet().Creater().Fetch(bulletID);
}

void CBattleGame::BulletCache(int bulletID, const Ref<SceneObject>& o) {
    CGameBattleMgr::Instance().Bullet().Creater().CacheOneByID(bulletID, o);
}

void CBattleGame::EntityCache(const Ref<SceneObject>& o, int maxcount) {
    CGameBattleMgr::Instance().EntityCache().Cache(o, maxcount);
}

void CBattleGame::PlayEffect(int fxId, Vec3 position) {
    const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxId);
    if (const Ref<SceneObject> effect = CGameBattleMgr::Instance().MapEffect().Get(path, false))
        effect->SetPosition(position);
}

Ref<CEntityBase> CBattleGame::FindTarget(const Ref<CEntityBase>& self) {
    return CEntityManager::Current().GetNearTarget(self);
}

// Returns null if no bullet could be fetched. An object without a bullet component is still placed
// and returned, but gets no shooter, attributes or target.
Ref<SceneObject> CBattleGame::CreateBullet(int BulletID, Vec3 posInit,
                                           const Ref<CEntityBase>& entity,
                                           const Ref<CEntityBase>& target, float fAngle,
                                           bool isPlaySound) {
    const Ref<SceneObject> bullet = BulletGet(BulletID);
    if (!bullet) return nullptr;
    bullet->SetLocalPosition(posInit);
    bullet->SetParent(CGameMgr::ObjNode().m_PoolParent());
    // Pooled objects may come back as their last user left them, so rotation and scale are set
    // each time.
    bullet->SetEulerAngles({0, fAngle, 0});
    bullet->SetLocalScale({1, 1, 1});
    if (const Ref<CBulletObjBase> shot = bullet->GetComponent<CBulletObjBase>()) {
        shot->Initialize(entity, BulletID, isPlaySound);
        // It follows the shooter's last bullet, which it does not replace.
        if (entity && entity->DataEntity) shot->SetLastBullet(entity->DataEntity->mLastBullet);
        shot->AttrSet(New<CBulletAtkData>(entity, BulletID, false));
        shot->SetEntTarg(target, 1);
    }
    return bullet;
}

// An `exp` of 23 gives 2 large and 3 small orbs, 5 objects in all; 7 gives 7 small ones. Zero and
// negative amounts give an empty list.
std::vector<BattleDropObject> CBattleGame::GetExpList(int exp) {
    // Big orbs of ten, then small ones of one; an orb's worth is its kind's, so it carries none.
    constexpr int kBigOrb = 10;
    std::vector<BattleDropObject> list;
    if (exp < 1) return list;
    for (int orb = 0; orb < exp / kBigOrb; ++orb)
        list.emplace_back(EGameObjFoodType::eExp, EGameObjFoodSubType::eExp02, AnyValue(0));
    for (int orb = 0; orb < exp % kBigOrb; ++orb)
        list.emplace_back(EGameObjFoodType::eExp, EGameObjFoodSubType::eExp01, AnyValue(0));
    return list;
}

// Builds a throwaway attribute set for the character and applies the mode's monster modifiers to
// it, so no living entity is touched.
int64_t CBattleGame::GetMaxHP(int entityid) {
    CAttributeBase set(entityid, true);
    for (const std::string& goods :
         CGameBattleMgr::Instance().BattleData().ModeData().GetMapAttributesMonster()) {
        const GoodData data = CDT_Goods_Goods::GetGoodData(goods);
        // Only the percentage on maximum HP is applied; the room's other modifiers are skipped.
        if (data.goodType == "HPMax%") set.Excute(data);
    }
    // The step through float is part of the result: whole numbers above 16777216 may be rounded,
    // 16777217 becoming 16777216. The last cast cuts off any fraction.
    return static_cast<int64_t>(static_cast<float>(set.GetHPBase()));
}

// Each call makes and initializes a new set, so a caller may change it without affecting the hero
// in battle.
Ptr<CHeroAttribute> CBattleGame::SelfAttributeShow() {
    const Ptr<CHeroAttribute> shown = New<CHeroAttribute>();
    shown->Init();
    return shown;
}

int CBattleGame::SelfFighting() {
    const std::optional<int> hero = lobby_links::CurrentHero().id;
    if (!hero) return 0;
    // The temporary set lives until the end of this full statement, so the reference into it holds
    // during the calculation but must not be kept beyond it.
    return Fighting::CalculateFighting(*SelfAttributeShow()->attribute, *hero);
}
