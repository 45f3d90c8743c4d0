/*
 * Carries a monster from setup through contact hits, knock-back and health changes to its death
 * and drops. OnInitialize builds the controllers and loads the soldier row on which most later
 * steps depend, and StartInit switches the collider on and prepares the drops. Collisions only
 * remember the touched entity; the frame update deals the hits. Each health change passes through
 * OnChangeHP, which scatters hit drops, runs OnKilled once and then checks the health threshold.
 */
#include "battle/entity/entity_monster.h"

#include <cmath>

#include "base/boot.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/battle_game.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/drops/fall_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/soldier_tables.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"

REGISTER_COMPONENT(CEntityMonster);

namespace {

using Ko::Util::CGameUpdater;

constexpr float kContactInterval = 1.2f;  // seconds between two contact hits
constexpr float kDropDelay = 0.2f;
constexpr float kShowCalledHP = 0.3f;
constexpr int kStandStillSteps = 214;  // the global row of a hit that pushes nothing
constexpr int kPushStep = 16;

// The last split group number given out; PerBoot holds the one instance that all monsters count
// on.
struct DivideSerial {
    int last = 0;
};

bool InTutorial() {
    return GameState::Current().NeedsTutorial();
}

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

int GlobalInt(int id) {
    const Row<cfg::TGlobal> row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    // A missing row and a parameter that is not a number both give 0.
    return row ? parse::TryInt(row->sParam1).value_or(0) : 0;
}

// Orbs, hearts and skills use this strict test, while coins use the wider one below.
bool DropsMayFall(const CEntityBase& monster) {
    return Battle().RoomState() == ECreateRoomState::Runing && !monster.bCall;
}

/// A chapter battle's server pays the coins of every kill that it is told of, also one made while
/// the room is not running, as a new room's curtain lifts, and one of a monster that another
/// summoned: their coins fall all the same, or the counter would miss what the settlement pays.
bool CoinsMayFall(const CEntityBase& monster) {
    return DropsMayFall(monster) || Battle().BattleData().IsChapter();
}

}  // namespace

void CEntityMonster::StartCall() {
    ShowHP(false);
    // The timer sits in mSequencePool, which OnDisposeLogic clears, because its callback uses this
    // monster.
    mSequencePool.Get().Interval(kShowCalledHP).Call({this, [this] { ShowHP(true); }});
}

// Each call founds a new group. The first id is "1", never empty, since OnKilled takes an empty id
// to mean no group.
void CEntityMonster::InitDivideID() {
    // Unique within the boot, as an instance id would be.
    SetDivideID(std::to_string(++PerBoot<DivideSerial>().last));
}

// Takes over the threshold, its buffs and the last health share together, as CheckHpDropEff
// compares them with each other. The mCheckHpDrop switch is not copied.
void CEntityMonster::CopyHpData(const CEntityMonster& src) {
    mHpDropPer = src.mHpDropPer;
    mHpDropEff = src.mHpDropEff;
    mBeforeHPPer = src.mBeforeHPPer;
}

int CEntityMonster::GetHpDropPer() const {
    return m_SoldierData ? m_SoldierData->iHpDropPer : 0;
}

std::vector<int> CEntityMonster::GetHpDropEff() const {
    return m_SoldierData ? CDTMgr::SpliteStrToInt(m_SoldierData->sHpDropEff, '|')
                         : std::vector<int>{};
}

void CEntityMonster::OnInitializeBefore() {
    CEntityAIBase::OnInitializeBefore();
    HP_Name = "monster_hpslide";
}

void CEntityMonster::OnInitialize() {
    CEntityAIBase::OnInitialize();
    WalkCtrl = New<CWalkCtrl>();
    WalkCtrl->Init(this);
    AttackCtrl = New<AttackControl>();
    AttackCtrl->Init(this);
    // Looked up before the threshold is read below, as both getters fall back to 0 or an empty
    // list without the row.
    m_SoldierData = CDTMgr::Instance().DT_Soldier_Soldier.GetItemByID(IDEntity);
    Battle().Entity().Add(this);
    AttackCtrl->SetRotate(180);
    // Stays off until StartInit; HitEntity refuses to hit while the collider is disabled.
    SetCollider(false);
    if (mCheckHpDrop) {
        mHpDropPer = GetHpDropPer();
        mHpDropEff = GetHpDropEff();
    }
}

void CEntityMonster::StartInit() {
    CEntityAIBase::StartInit();
    SetCollider(true);
    // Made only here, so OnChangeHP has to test mDrop for a health change that comes earlier.
    mDrop = New<CFallNormal>();
    mDrop->Init(m_SoldierData, DataEntity ? DataEntity->MaxHP : 0);
}

void CEntityMonster::OnDisposeLogic() {
    mSequencePool.Clear();
    isinTrigger = false;
    CEntityAIBase::OnDisposeLogic();
}

void CEntityMonster::UpdateProcess(float delta) {
    CEntityAIBase::UpdateProcess(delta);
    // Tested after the base update, so a monster that is dead by then neither attacks nor hits by
    // contact in this frame.
    if (GetIsDead()) return;
    if (AttackCtrl) AttackCtrl->UpdateProgress();
    UpdateContact();
}

// A knock-back with ratio 0 still runs its steps, but each pushes by 0, so the monster is held in
// place.
void CEntityMonster::UpdateFixed() {
    // The back ratio is read only while a knock-back runs.
    if (EntityState == EEntityState::Hitted) StepKnockBack(BackRatio() != 0 ? kPushStep : 0);
    if (!GetIsDead() && WalkCtrl) WalkCtrl->UpdateProgress();
}

// Contact.

void CEntityMonster::CollisionEnterExtra(const Collision& collision) {
    TriggerEnter(collision.collider);
}

void CEntityMonster::CollisionExitExtra(const Collision& collision) {
    TriggerExit(collision.collider);
}

// Trigger callbacks count only while the monster's own collider is a trigger; solid contacts
// arrive through the collision callbacks above.
void CEntityMonster::OnTriggerEnterExtra(const Ref<Collider>& other) {
    if (GetColliderTrigger()) TriggerEnter(other);
}

void CEntityMonster::OnTriggerExitExtra(const Ref<Collider>& other) {
    if (GetColliderTrigger()) TriggerExit(other);
}

// Keeps a single target: if a second enemy touches, it replaces the first. Only the player and fly
// layers count, and entities of the same team are ignored.
void CEntityMonster::TriggerEnter(const Ref<Collider>& other) {
    if (!other || !other->Node()) return;
    const int layer = other->Node()->Layer();
    if (layer != CLayerMgr::Player && layer != CLayerMgr::Fly) return;
    const Ref<CEntityBase> entity = CEntityManager::GetEntityByChild(other->Node());
    if (!entity || CBattleGame::IsSameTeam(this, entity)) return;
    triggerentity = entity;
    isinTrigger = true;
}

void CEntityMonster::TriggerExit(const Ref<Collider>& other) {
    if (!other || !other->Node() || !triggerentity) return;
    // Only the remembered target ends the contact. If A touched first and B second, A leaving
    // changes nothing.
    if (CEntityManager::GetEntityByChild(other->Node()) == triggerentity) isinTrigger = false;
}

void CEntityMonster::UpdateContact() {
    if (!isinTrigger) return;
    if (GetIsDead() || !triggerentity || triggerentity->GetIsDead() || !IsMeshShow()) {
        // Contact is dropped, not paused: after the mesh was hidden, a new enter is needed before
        // this monster hits again.
        isinTrigger = false;
        return;
    }
    const float now = CGameUpdater::TimeAlive();
    // After a hit at 10.0 s the next comes once the clock has passed 11.2 s. Leaving does not
    // reset triggertime, so stepping out and back in brings no earlier hit.
    if (now - triggertime <= kContactInterval) return;
    triggertime = now;
    HitEntity(triggerentity);
}

void CEntityMonster::HitEntity(const Ref<CEntityBase>& target) {
    if (GetIsDead() || !target || target->GetIsDead() || !GetColliderEnable()) return;
    const int sound = m_SoldierData ? m_SoldierData->iBodyHitSoundID : 0;
    // Negated because the hit is passed as a change of health.
    CBattleGame::SendHit_Body(target, this, -DataEntity->GetBodyHit(), sound);
    OnHitEntity(target);
    target->DispatchEvent(EntityEvent::BodyHit, {Ref<CEntityBase>(this)});
}

// Knock-back.

bool CEntityMonster::SetHitted(const CAttackedData& data) {
    const bool accepted = CEntityAIBase::SetHitted(data);
    // Runs only for a hit that the base class accepted. A negative ratio means no knock-back,
    // while 0 starts one that holds the monster still.
    if (accepted && data.backtatio >= 0) StartHittedBack(data.backtatio);
    return accepted;
}

void CEntityMonster::StartHittedBack(float backRatio) {
    // A knock-back that is already running is not restarted or lengthened by further hits.
    if (EntityState != EEntityState::Normal) return;
    HittedReal = backRatio * 30;
    // The factor 30 cancels out, leaving the ratio times the length, cut to a whole number: with a
    // length of 20, a ratio of 0.5 gives 15 / 30 * 20 = 10.
    HittedBackIndex = static_cast<int>(HittedReal / 30.0f * static_cast<float>(HittedArgsLength));
    // A ratio of 0 would give index 0, so the count comes from the global table instead.
    if (BackRatio() == 0) HittedBackIndex = GlobalInt(kStandStillSteps);
    EntityState = EEntityState::Hitted;
}

// HP and death.

void CEntityMonster::OnBeforeChangeHP(float hpPer) {
    // Keeps the share from before the change, so that CheckHpDropEff can tell whether this change
    // crossed the threshold.
    if (mCheckHpDrop) mBeforeHPPer = hpPer;
}

// There is no return after a death, so a killing hit that crosses the threshold still sends its
// buffs.
void CEntityMonster::OnChangeHP(const Ref<CEntityBase>& /*source*/, int64_t HP) {
    if (mDrop) CreateDeadGoods(mDrop->GetHittedList(HP));
    if (GetIsDead() && !killed) OnKilled();
    if (mCheckHpDrop) CheckHpDropEff();
}

void CEntityMonster::OnKilled() {
    // Set before anything else, so a health change raised by the steps below cannot count the kill
    // or drop the loot twice.
    killed = true;
    GameBattleData& battle = Battle().BattleData();
    const int charId = Data_table ? Data_table->iID : IDEntity;
    if (Type() == EEntityType::Boss)
        battle.AddKillBoss(charId);
    else
        battle.AddKillMonsters(charId);
    isinTrigger = false;
    if (!DivideID().empty()) Battle().Entity().RemoveDivide(DivideID());
    RemoveMove();
    DropLocal();
    DropSkill();
    DropEquipsNItems();
    OnDead();
}

void CEntityMonster::CreateDeadGoods(const std::vector<BattleDropObject>& list) {
    if (list.empty()) return;
    Battle().CreateGoods(Position(), list, m_SoldierData ? m_SoldierData->iDropRadius : 0);
}

std::vector<BattleDropObject> CEntityMonster::GetExpAndHpList() const {
    std::vector<BattleDropObject> list;
    if (!DropsMayFall(*this) || !m_SoldierData || !DataEntity) return list;
    const CAttributeBase& A = *DataEntity->attribute;
    if (!InTutorial()) {
        // Cut down to a whole number: 5 experience with a bonus of 0.5 gives 7.5 and so 7.
        const int exp = static_cast<int>((1 + A.Monster_ExpPercent.Value()) *
                                         static_cast<float>(m_SoldierData->iExp));
        std::vector<BattleDropObject> orbs = CBattleGame::GetExpList(exp);
        // The director can hold back the orbs, but the hearts below are rolled regardless, also in
        // the tutorial.
        if (Battle().BossKillDirector().CanDropLocal(orbs)) list = std::move(orbs);
    }
    for (const int chance :
         {m_SoldierData->iHPDrop1, m_SoldierData->iHPDrop2, m_SoldierData->iHPDrop3}) {
        // Each of the three chances has its own roll, so up to three hearts may fall. A chance of
        // 20 with a bonus of 0.5 succeeds below 30 of 100.
        if (CGameMgr::Random(0.0f, 100.0f) <
            (1 + A.Monster_HPDrop.Value()) * static_cast<float>(chance))
            list.emplace_back(EGameObjFoodType::eHP, EGameObjFoodSubType::eHP0020, AnyValue(0));
    }
    return list;
}

void CEntityMonster::DropLocal() {
    // A monster with a non-zero iDivideHP leaves no orbs, hearts or mode rewards; coins and skills
    // are decided separately.
    if (Data_table && Data_table->iDivideHP != 0) return;
    std::vector<BattleDropObject> list = GetExpAndHpList();
    const GameBattleData& battle = Battle().BattleData();
    if (battle.GetMode() == EBattleModeType::eReward_Chief && Data_table &&
        Data_table->iDivide == 0) {
        const auto rewards = battle.ModeData().GetSpaceRewardStr();
        if (!rewards.empty())
            for (BattleDropObject& drop : BattleDropObject::CreateDropObjs(rewards))
                list.push_back(std::move(drop));
    }
    CreateDeadGoodsLater(std::move(list));
}

void CEntityMonster::CreateDeadGoodsLater(std::vector<BattleDropObject> list) {
    if (list.empty()) return;
    // The monster's logic, and its own timers, end a frame after its death: the scatter must not
    // depend on it.
    const Vec3 at = Position();
    // Position and radius are copied now, and the callback is bound to the battle manager instead
    // of this monster.
    const int radius = m_SoldierData ? m_SoldierData->iDropRadius : 0;
    CGameBattleMgr& battle = Battle();
    tween::Sequence().Interval(kDropDelay).Call({&battle, [at, radius, list = std::move(list)] {
                                                     Battle().CreateGoods(at, list, radius);
                                                 }});
}

void CEntityMonster::DropSkill() {
    if (!Battle().BattleData().IsRewardGold() || !m_SoldierData) return;
    // A rate of 0 never drops, as each roll is at least 0.
    if (CGameMgr::Random(0, 100) >= m_SoldierData->iDropSkillRate) return;
    std::vector<BattleDropObject> list;
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (DropsMayFall(*this) && !InTutorial() && hero) {
        // An id of 0 means that the hero has no skill to give, and nothing falls.
        if (const int skill = hero->GetDropSkill())
            list.emplace_back(EGameObjFoodType::eSkill, AnyValue(skill));
    }
    CreateDeadGoods(list);
}

std::vector<BattleDropObject> CEntityMonster::OnGetGoodList() const {
    std::vector<BattleDropObject> list;
    if (!CoinsMayFall(*this) || InTutorial() || !m_SoldierData || m_SoldierData->iGold <= 0)
        return list;
    const float gold = (1 + DataEntity->attribute->Monster_GoldDrop.Value()) *
                       static_cast<float>(m_SoldierData->iGold);
    // Rounded up, unlike experience: 5 gold with a bonus of 0.5 gives 7.5 and so 8.
    BattleDropObject::GetDropGoldList(list, static_cast<int>(std::ceil(gold)));
    return list;
}

void CEntityMonster::DropEquipsNItems() {
    std::vector<BattleDropObject> gold = OnGetGoodList();
    if (Battle().BossKillDirector().CanDropLocal(gold)) {
        OnCreateDeadGoods();
        CreateDeadGoodsLater(std::move(gold));
    }
    DieMonster record{.diePosition = Position(),
                      .dropRadius = m_SoldierData ? m_SoldierData->iDropRadius : 0};
    // Keep this before the director and the server message: both use record.index, which is not
    // filled in above.
    Battle().RecordDieMonster(record);
    // A tutorial death is recorded but neither reported to the director nor sent to the server.
    if (InTutorial()) return;
    Battle().BossKillDirector().CheckIndexDie(this, record.index);
    GameBattleData& battle = Battle().BattleData();
    if (battle.IsChapter()) {
        GameBattle_Module::GetModule().SendMonsterDieReq(
            record.index, battle.ChapterStage(), Battle().GetCurrentRoomID(),
            m_SoldierData ? m_SoldierData->iCharID : 0);
    }
}

// Scatters the coins at once, without the delay or the director's consent that a death needs.
void CEntityMonster::CreateGoods() {
    OnCreateDeadGoods();
    CreateDeadGoods(OnGetGoodList());
}

void CEntityMonster::OnDead() {
    if (!Battle().BossKillDirector().CanDialogDoor()) return;
    if (const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst()) rooms->CheckOpenDoor();
}

void CEntityMonster::CheckHpDropEff() {
    if (mHpDropPer == 0 || InTutorial()) return;
    const float threshold = static_cast<float>(mHpDropPer) / 100;
    // Passes only on the change that crosses the line. With 50 the threshold is 0.5: from 0.6 to
    // 0.45 passes, from 0.45 to 0.4 does not, as the earlier share was already below.
    if (!(Battle().BattleData().GetBossHPPercent() < threshold) || threshold > mBeforeHPPer) return;
    for (const int buff : mHpDropEff) {
        // Only this monster is checked for the buff, yet it is sent to all listed entities.
        if (GetBuffByID(buff)) continue;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities())
            CBattleGame::SendBuff(entity, this, buff);
    }
}

// Bosses that split override this to add the health of their copies.
int64_t CEntityMonster::GetBossHP() const {
    return DataEntity ? DataEntity->MaxHP : 0;
}
