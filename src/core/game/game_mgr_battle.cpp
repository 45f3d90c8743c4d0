// The game manager's side of the battle: starting one, the sides, the hit records and the floating
// numbers. What it asks of the battle goes through `battle_facts`.

#include <array>
#include <map>

#include "assets/pools/entity_pool_mgr.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/stage_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/helpers/battle_facts.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/curve.h"
#include "engine/physics/physics.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/reliques/offline_award_module.h"
#include "login/login_module.h"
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

constexpr std::pair<std::string_view, GameBattleElementEnum> kElements[] = {
    {"Att_Fire", GameBattleElementEnum::eFire},
    {"Att_Poison", GameBattleElementEnum::ePoison},
    {"Att_Thunder", GameBattleElementEnum::eThunder},
    {"Att_Ice", GameBattleElementEnum::eIce},
};

/// The three curves of one kind of floating number.
struct AnimationData {
    // Index 0 depends on the kind of hit; 1 and 2 hold the shared curves. `GetHPChangerAnimation`
    // fills them in that order.
    std::array<Curve, 3> curves;
};

// The bullet counter and the curves already read from the table. The map starts empty and gains an
// entry when a kind of hit is first asked for.
struct BattleSide {
    int BulletID = 0;
    std::map<EAttackType, AnimationData> mAnimationList;
};

BattleSide& Side() {
    return PerBoot<BattleSide>();
}

// `hs` is a copy, and the command gets a pointer to it. A receiver may change it without touching
// the caller's record, but must not keep the pointer, which dies with this call. An empty target
// drops the hit.
void SendHit(const Ref<CEntityBase>& target, CAttackData hs) {
    if (target) battle_facts::Command(target, GameBattleActType::EBattle_Action_Hitted_Once, &hs);
}

}  // namespace

// Enters the chapter battle by one of two ways. A battle to regain, or a call without `bSendMsg`,
// opens it at once; otherwise a start request goes out and the battle opens only in the callback
// of its response.
void CGameMgr::PlayBattle_Main(bool bSendMsg) {
    SoundManager::Instance().PlayUI(kBattleStartSound);
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    if (BattleIn_GetIn() || !bSendMsg) {
        OnRecServerStart();
    } else {
        GameBattle_Module::GetModule().SendBattleStartReq(
            data.ChapterStage(), data.ChapterLevel(),
            [](const GameClient::TStartBattleRsp&) { OnRecServerStart(); });
    }
}

void CGameMgr::OnRecServerStart() {
    App_Panel::ShowLoading({}, {}, {[] { App_Panel::InteractableUI(true); }},
                           BattleLoading_Module::LoadingType::eFirstBattle);
    App_Panel::ShowWindow(PanelType::WindowID_Battle);
    // Comes last because `Gaming` calls the battle's start at once; by then the loading screen and
    // the battle window have been asked for.
    SetGameState(EGameState::Gaming);
}

// Both conditions must hold: the role data must say that a battle is on, and `RegainBattle` must
// be set in the battle data.
bool CGameMgr::BattleIn_GetIn() {
    return Role_Module::GetModule().GetModuleData().playerState ==
               Role_Module::E_PHASE_STATE::E_PHASE_STATE_BATTLE &&
           CGameBattleMgr::Instance().BattleData().RegainBattle;
}

void CGameMgr::BattleIn_Check() {
    if (!BattleIn_GetIn()) return;
    // The profile says which kind of battle the server holds: 2 a reward stage, else a chapter.
    constexpr int kRewardGame = 2;
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    const auto& info = Player_Module::GetModule().GetModuleData().QueryUserInfoRsp;
    // Without a profile the chapter branch is taken. A reward stage whose data is absent sets no
    // activity id, but the window below still opens.
    if (info && info->iGameMode == kRewardGame) {
        if (info->stRewardGameData) data.SetMultiModeID(info->stRewardGameData->iCurrentActivityID);
    } else {
        GameBattle_Module::GetModule().SendBattleRebornStateReq();
        data.SetMode(EBattleModeType::eChapter);
        OfflineAwardModuleProxy::SendCatchSoldierStageReq(data.ChapterStage());
    }
    // Set before the window is shown, so that code run by its opening already finds the flag.
    data.RegainBattleRoom = true;
    App_Panel::ShowWindow(PanelType::WindowID_Battle);
}

int CGameMgr::Stage_GetStage() {
    // Before the first entry the first chapter is the furthest.
    return std::max(Login_Module::GetModule().GetModuleData().GetMaxStage(), 1);
}

bool CGameMgr::Stage_GetFirstIn() {
    return Login_Module::GetModule().GetModuleData().IsFirstInChapter();
}

void CGameMgr::Stage_CheckUnlockNext(bool bNew) {
    if (!bNew) return;
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    const int chapter = data.ChapterStage();
    const int reached = Stage_GetStage();
    // With ten chapters, chapter 3 selected and 4 reached, the selection moves to 4. When the last
    // chapter is selected, or the two are equal, it stays.
    if (chapter < CDTMgr::Instance().DT_Stage_Level_StageChapter.GetMaxChapter() &&
        chapter != reached)
        data.SetChapterStage(reached);
}

// Sorts entities into two sides: 1 for heroes, babies and the body parts of a hero, 2 for the
// rest. An empty reference also gives 2, so callers need no check of their own.
int CGameMgr::GetTeam(const Ref<CEntityBase>& entity) {
    constexpr int kPlayers = 1;
    constexpr int kOthers = 2;
    if (!entity) return kOthers;
    switch (battle_facts::TypeOf(entity)) {
        case EEntityType::Hero:
        case EEntityType::Baby: return kPlayers;
        case EEntityType::PartBody: {
            // A part has no side of its own. It follows its direct parent, and a part without one
            // falls to the other side.
            const Ref<CEntityBase> parent = battle_facts::ParentOf(entity);
            return parent && battle_facts::TypeOf(parent) == EEntityType::Hero ? kPlayers : kOthers;
        }
        default: return kOthers;
    }
}

// Compares side numbers, not entities, so two different monsters are on the same team, and so are
// two empty references.
bool CGameMgr::IsSameTeam(const Ref<CEntityBase>& me, const Ref<CEntityBase>& other) {
    return GetTeam(me) == GetTeam(other);
}

// The whole key must match, with its case: "Att_Fire" gives `eFire`, while "Fire" or an empty
// value gives `eNone`.
GameBattleElementEnum CGameMgr::GetElement(std::string_view value) {
    for (const auto& [key, element] : kElements) {
        if (key == value) return element;
    }
    return GameBattleElementEnum::eNone;
}

int CGameMgr::GetBulletID() {
    // Gives the old value and then counts up, so the first call returns 0 and the next one 1.
    return Side().BulletID++;
}

// Tests the line of fire by posing `me`: the model is turned to the target, a ray is cast from the
// fire point, and both are turned back. The result is returned and also stored on `other`. The
// early returns, for a missing model, a hidden or missing target or one that has fallen, store
// nothing.
bool CGameMgr::GetCanHit(const Ref<CEntityBase>& me, const Ref<CEntityBase>& other) {
    const battle_facts::Sight sight = battle_facts::SightOf(me);
    if (!sight.model || !other || !battle_facts::SightOf(other).meshShown) return false;
    const Vec3 target = battle_facts::StanceOf(other).position;
    if (target.y < kLowestTarget) return false;

    const Vec3 from = battle_facts::StanceOf(me).position;
    // Kept so that the pose can be undone below; the turn serves the test alone.
    const Quat rest = sight.model->LocalRotation();
    sight.model->SetEulerAngles(
        {0, Ko::Util::Utils::getAngle(target.x - from.x, target.z - from.z), 0});
    // Read after the model has turned, so that a fire point which moves with the model is already
    // where the shot would start.
    Vec3 dir = target - sight.firePoint->Position();
    sight.firePoint->SetEulerAngles({0, Ko::Util::Utils::getAngle(dir), 0});
    // The height is dropped here and from the origin below, so the ray runs level at y = 0 over
    // the flat distance. An offset of (3, 2, 4) becomes (3, 0, 4), a ray of length 5.
    dir.y = 0;
    Vec3 origin = sight.firePoint->Position();
    origin.y = 0;
    // One hit on either of the two layers is enough to block the shot; which object was hit does
    // not matter.
    const bool blocked =
        !physics::RaycastAll(origin, dir, dir.Length(),
                             layers::Mask(CLayerMgr::MapOutWall, CLayerMgr::Bullet2Map))
             .empty();
    sight.model->SetLocalRotation(rest);
    // The fire point returns to the default local rotation, not to a saved one as the model does.
    // This relies on that being its pose at rest.
    sight.firePoint->SetLocalRotation({});
    battle_facts::SetCanHit(other, !blocked);
    return !blocked;
}

// The hit builders below all end here. Damage is negative and healing positive, and a `beforehit`
// of 1 or more overrides `hittype`: -50 with `Crit` stays `Crit`, while 50 with `Crit` becomes
// `Add`. Zero keeps the given type.
CAttackData CGameMgr::GetHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                   EAttackType hittype, const Ptr<CAttackBulletData>& bulletdata,
                                   EAttackSource sourcetype, GameBattleElementEnum element,
                                   int buffid, float attackR, int soundid) {
    // Designated initialisers must follow the order in which `CAttackData` declares its members,
    // so a new one has to go in at its declared place.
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

CAttackData CGameMgr::GetBulletHitStruct(const Ref<CEntityBase>& target,
                                         const Ref<CEntityBase>& source, int64_t beforehit,
                                         float attackR, EAttackType hittype,
                                         const Ptr<CAttackBulletData>& bulletdata) {
    // A source with the fire role sets the effect. For other sources, and for an empty one, the
    // target's own hit effect is used.
    const int sound = source && battle_facts::IsFireRole(source)
                          ? kFlameHitEffect
                          : battle_facts::HitEffectOf(target);
    return GetBulletHitStruct(source, beforehit, attackR, hittype, bulletdata, sound);
}

CAttackData CGameMgr::GetBulletHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                         float attackR, EAttackType hittype,
                                         const Ptr<CAttackBulletData>& bulletdata, int soundid) {
    return GetHitStruct(source, beforehit, hittype, bulletdata, EAttackSource::eBullet,
                        GameBattleElementEnum::eNone, 0, attackR, soundid);
}

CAttackData CGameMgr::GetTrapHitStruct(const Ref<CEntityBase>& target, int64_t beforehit) {
    return GetTrapHitStruct(beforehit, battle_facts::HitEffectOf(target));
}

// A trap's record names no source and no bullet, so code that reads `source` must accept an empty
// reference.
CAttackData CGameMgr::GetTrapHitStruct(int64_t beforehit, int soundid) {
    return GetHitStruct(nullptr, beforehit, EAttackType::Normal, nullptr, EAttackSource::eTrap,
                        GameBattleElementEnum::eNone, 0, 1, soundid);
}

CAttackData CGameMgr::GetBodyHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                       int soundid) {
    return GetHitStruct(source, beforehit, EAttackType::Normal, nullptr, EAttackSource::eBody,
                        GameBattleElementEnum::eNone, 0, 1, soundid);
}

CAttackData CGameMgr::GetBuffHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                       GameBattleElementEnum element, int buffid) {
    return GetHitStruct(source, beforehit, EAttackType::Normal, nullptr, EAttackSource::eBuff,
                        element, buffid, 1, 0);
}

// Builds the answer to a hit from the value before reduction, `attack_Before`, and not from
// `attack_Real`. A bullet record of -80 gives a `Rebound` of -80 that still says `eBullet`, but
// its bullet data, element, buff and sound are not carried over.
CAttackData CGameMgr::GetReboundHitStruct(const Ref<CEntityBase>& source, const CAttackData& hs) {
    return GetHitStruct(source, hs.attack_Before, EAttackType::Rebound, nullptr, hs.sourcetype,
                        GameBattleElementEnum::eNone, 0, 1, 0);
}

CAttackData CGameMgr::GetSkillHitStruct(const Ref<CEntityBase>& target, int64_t beforehit) {
    return GetSkillHitStruct(beforehit, battle_facts::HitEffectOf(target));
}

CAttackData CGameMgr::GetSkillHitStruct(int64_t beforehit, int soundid) {
    return GetHitStruct(nullptr, beforehit, EAttackType::Normal, nullptr, EAttackSource::eSkill,
                        GameBattleElementEnum::eNone, 0, 1, soundid);
}

CAttackData CGameMgr::GetRecoverStruct(int64_t value) {
    // Passing `Add` keeps that type even for a value of 0 or below, where `GetHitStruct` would
    // otherwise leave the given type.
    return GetHitStruct(nullptr, value, EAttackType::Add, nullptr, EAttackSource::eRecover,
                        GameBattleElementEnum::eNone, 0, 1, 0);
}

void CGameMgr::SendHit_Bullet(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                              int64_t beforehit, float attackR, EAttackType hittype,
                              const Ptr<CAttackBulletData>& bulletdata) {
    // Checked here although `SendHit` checks too: the record is built before that call, and
    // building it asks for the target's hit effect.
    if (target) {
        SendHit(target,
                GetBulletHitStruct(target, source, beforehit, attackR, hittype, bulletdata));
    }
}

void CGameMgr::SendHit_Bullet(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                              int64_t beforehit, float attackR, EAttackType hittype,
                              const Ptr<CAttackBulletData>& bulletdata, int soundid) {
    // Needs no check of its own, as the sound is given and the target is not read while the record
    // is built.
    SendHit(target, GetBulletHitStruct(source, beforehit, attackR, hittype, bulletdata, soundid));
}

void CGameMgr::SendHit_Trap(const Ref<CEntityBase>& target, int64_t beforehit) {
    // The record again reads the target's hit effect, so the check has to come before it is built.
    if (target) SendHit(target, GetTrapHitStruct(target, beforehit));
}

void CGameMgr::SendHit_Body(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                            int64_t beforehit, int soundid) {
    // Contact can only hurt. Without this test a positive value would be turned into `Add` and
    // heal the target.
    if (beforehit < 0) SendHit(target, GetBodyHitStruct(source, beforehit, soundid));
}

void CGameMgr::SendHit_Buff(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                            int64_t beforehit, GameBattleElementEnum element, int buffid) {
    // Values of either sign pass, so a buff can also heal: -5 arrives as a `Normal` hit, 5 as an
    // `Add`.
    SendHit(target, GetBuffHitStruct(source, beforehit, element, buffid));
}

void CGameMgr::SendHit_Rebound(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                               const CAttackData& hs) {
    SendHit(target, GetReboundHitStruct(source, hs));
}

void CGameMgr::SendHit_Skill(const Ref<CEntityBase>& target, int64_t beforehit) {
    if (target) SendHit(target, GetSkillHitStruct(target, beforehit));
}

void CGameMgr::Send_Recover(const Ref<CEntityBase>& target, int64_t value) {
    SendHit(target, GetRecoverStruct(value));
}

// Unlike a hit, which travels as a pointer, the buff is handed over as a `BuffStruct` value.
// `source` may be empty, as it is in the overload below.
void CGameMgr::SendBuff(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source, int buffid,
                        const std::vector<float>& args) {
    if (!target) return;
    battle_facts::Command(target, GameBattleActType::EBattle_Action_Add_Buff,
                          GameBattleTransle::BuffStruct{source, buffid, args});
}

void CGameMgr::SendBuff(const Ref<CEntityBase>& target, int buffid,
                        const std::vector<float>& args) {
    SendBuff(target, nullptr, buffid, args);
}

// Shows the floating number and then picks at most one camera shake. Outside a battle there is no
// panel and the number is skipped.
void CGameMgr::CreateHPChanger(const Ref<CEntityBase>& from, const Ref<CEntityBase>& to,
                               const CAttackData& hs) {
    if (const Ref<SceneObject> panel = EffectGet(kHpChangerPath)) {
        GameCommonFuns::SetParentNormal(panel, ObjNode().m_HP());
        battle_facts::ShowHpChange(panel, to, hs);
    }
    const bool bodilyHit =
        hs.sourcetype == EAttackSource::eBullet || hs.sourcetype == EAttackSource::eBody;
    // The player's own crit comes first, and only by bullet or body; a crit from a buff does not
    // shake. Failing that, lost health on the player's side plays the hurt shake.
    if (from && battle_facts::IsSelf(from) && hs.type == EAttackType::Crit && bodilyHit) {
        ObjNode().CameraShake(CameraShakeTypes::Crit);
    } else if (to && battle_facts::IsSelf(to) && hs.attack_Real < 0) {
        ObjNode().CameraShake(CameraShakeTypes::HeroBeHitted);
    }
}

void CGameMgr::ShowHPMaxChange(int64_t change) {
    // Filled in directly, because `GetHitStruct` would turn a positive change into `Add` and lose
    // the `HPMaxChange` type.
    CAttackData hs{.attack_Real = change, .type = EAttackType::HPMaxChange};
    CreateHPChanger(nullptr, battle_facts::PlayerHero(), hs);
}

const Curve& CGameMgr::GetHPChangerAnimation(EAttackType type, int curve) {
    // Inserts an empty entry only when the type is new, so the table is read once for each type.
    // The reference returned below stays valid as other types are added, because a std::map does
    // not move its elements.
    auto [entry, isNew] = Side().mAnimationList.try_emplace(type);
    if (isNew) {
        const int first = type == EAttackType::HeadShot ? kHeadShotCurve
                          : type == EAttackType::Crit   ? kCritCurve
                                                        : kNormalCurve;
        CDT_Curve_Curve& curves = CDTMgr::Instance().DT_Curve_Curve;
        entry->second.curves = {curves.GetCurve(first), curves.GetCurve(kSecondCurve),
                                curves.GetCurve(kThirdCurve)};
    }
    // `curve` must be 0, 1 or 2. Anything else throws from `at`, a negative number too, since the
    // cast makes it very large.
    return entry->second.curves.at(static_cast<size_t>(curve));
}

Ref<SceneObject> CGameMgr::BulletGet(int bulletID) {
    return battle_facts::FetchBullet(bulletID);
}

void CGameMgr::BulletCache(int bulletID, const Ref<SceneObject>& o) {
    battle_facts::CacheBullet(bulletID, o);
}

void CGameMgr::EntityCache(const Ref<SceneObject>& o, int maxcount) {
    CGameBattleMgr::Instance().EntityCache().Cache(o, maxcount);
}

void CGameMgr::PlayEffect(int fxId, Vec3 position) {
    const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxId);
    // When no effect object comes back, the call quietly does nothing.
    if (const Ref<SceneObject> effect = battle_facts::MapEffect(path))
        effect->SetPosition(position);
}

Ref<CEntityBase> CGameMgr::FindTarget(const Ref<CEntityBase>& self) {
    return battle_facts::NearTarget(self);
}

Ref<SceneObject> CGameMgr::CreateBullet(int BulletID, Vec3 posInit, const Ref<CEntityBase>& entity,
                                        const Ref<CEntityBase>& target, float fAngle,
                                        bool isPlaySound) {
    const Ref<SceneObject> bullet = BulletGet(BulletID);
    if (!bullet) return nullptr;
    // A bullet from the pool may still carry the transform of its last use, so position, parent,
    // angle and scale are all set before `ReadyBullet` gets it.
    bullet->SetLocalPosition(posInit);
    bullet->SetParent(ObjNode().m_PoolParent());
    bullet->SetEulerAngles({0, fAngle, 0});
    bullet->SetLocalScale({1, 1, 1});
    battle_facts::ReadyBullet(bullet, entity, target, BulletID, isPlaySound);
    return bullet;
}

std::vector<BattleDropObject> CGameMgr::GetExpList(int exp) {
    // Big orbs of ten, then small ones of one.
    constexpr int kBigOrb = 10;
    std::vector<BattleDropObject> list;
    if (exp < 1) return list;
    // An `exp` of 37 gives 37 / 10 = 3 big orbs and 37 % 10 = 7 small ones, ten objects that add
    // up to 37 again.
    for (int orb = 0; orb < exp / kBigOrb; ++orb)
        list.emplace_back(EGameObjFoodType::eExp, EGameObjFoodSubType::eExp02, kBigOrb);
    for (int orb = 0; orb < exp % kBigOrb; ++orb)
        list.emplace_back(EGameObjFoodType::eExp, EGameObjFoodSubType::eExp01, 1);
    return list;
}

int64_t CGameMgr::GetMaxHP(int entityid) {
    return battle_facts::FreshMaxHP(entityid);
}

// Makes and initialises a new attribute object on each call, so a caller may change the result
// without affecting what an earlier call returned.
Ptr<CHeroAttribute> CGameMgr::SelfAttributeShow() {
    const Ptr<CHeroAttribute> shown = New<CHeroAttribute>();
    shown->Init();
    return shown;
}

int CGameMgr::SelfFighting() {
    const Role_Module::Role* role = Role_Module::CurRole();
    if (!role || !role->Bean()) return 0;
    // The attributes belong to a temporary, which lives until the end of this full expression and
    // so outlasts the calculation. Do not split off a reference to `attribute` without keeping the
    // pointer.
    return Fighting::CalculateFighting(*SelfAttributeShow()->attribute, role->Bean()->iID);
}
