/*
 * Keeps the numbers of one battle entity: health, shields, attributes, experience, and the
 * counters that buffs and skills raise and lower. Init ties it to its entity and builds the
 * attribute set; it must run first, because most methods work through those two, and InitAfter
 * then fills the shield. Attribute texts enter through ExcuteAttributes, which offers them to the
 * attribute set and carries out the remaining ones itself. Healing from these goes out through
 * Recover, while ChangeHP applies a change, settles rescue, rebirth and death, and tells the bar
 * and the listeners.
 */
#include "battle/entity/entity_data.h"

#include "base/log.h"
#include "base/parse.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/satellites/entity_body_base.h"
#include "battle/entity/satellites/planes.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/game_data_save.h"
#include "battle/session/map_attr_add.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/counters/progress_animation_control.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/tuning_tables.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "tools/gm_tool_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

using Ko::Util::CGameUpdater;
using Ko::Util::KoMath::CeilBig;

namespace {

constexpr int kHealEffect = 3100010;
constexpr int kRebornEffect = 3100012;
constexpr int kHealSound = 5000006;
constexpr int kRelifeBuff = 9408;
constexpr int kDeadProtectBuff = 1001;
constexpr float kTrapGap = 0.5f;
// Too large for 32 bits, so attack values have to stay int64_t along the way.
constexpr int64_t kHackAttack = 7088888888;

constexpr int kMeteorRange = 7;      // grid cells around the attacker
constexpr float kMeteorHeight = 21;  // where a meteor starts, above the attacker
// The mix of thunder and fire is missing because UpdateArrowElements derives it from the two. The
// order matters there too: on equal priority the earlier element wins.
constexpr GameBattleElementEnum kElements[] = {
    GameBattleElementEnum::eNone, GameBattleElementEnum::eThunder, GameBattleElementEnum::eFire,
    GameBattleElementEnum::eIce, GameBattleElementEnum::ePoison};

int64_t Truncate(double value) {
    return attributes::Truncate(value);
}

float Fraction(int64_t current, int64_t maximum) {
    // A maximum of 0 counts as full, which avoids dividing by zero.
    return maximum == 0 ? 1.0f : static_cast<float>(current) / static_cast<float>(maximum);
}

}  // namespace

const std::map<GameBattleElementEnum, CEntityData::CBattleObjElement>& CEntityData::ElementData() {
    using E = GameBattleElementEnum;
    // Each element in kElements needs an entry, since UpdateArrowElements looks them up with `at`,
    // which throws on a missing key. Thunder outranks fire at the head, and poison outranks ice in
    // the trail.
    static const std::map<E, CBattleObjElement> table = {
        {E::eNone, {}},
        {E::eThunder, {.HeadPriority = 20, .color = {1, 1, 49 / 255.0f, 1}}},
        {E::eFire, {.HeadPriority = 10, .color = {1, 90 / 255.0f, 0, 1}}},
        {E::eIce, {.TrailPriority = 10, .color = {0, 244 / 255.0f, 1, 1}}},
        {E::ePoison, {.TrailPriority = 20, .color = {165 / 255.0f, 0, 201 / 255.0f, 1}}},
        {E::eThunderFire, {.HeadPriority = 20, .color = {1, 1, 49 / 255.0f, 1}}},
    };
    return table;
}

void CEntityData::TargetAttrData::Init(const std::vector<std::string>& args) {
    // With fewer than two arguments nothing changes, so an earlier setup stays in force. Otherwise
    // "3" and "a;b" give a count of 3 and two goods, and replace the earlier list.
    if (args.size() < 2) return;
    mEnable = true;
    mTargetTimes = num::ToInt(parse::Double(args[0]));
    mAttrData.clear();
    for (const std::string& goods : CDTMgr::SpliteStrToString(args[1], ';')) {
        mAttrData.push_back(CDT_Goods_Goods::GetGoodData(goods));
    }
}

CEntityData::CEntityData() : exp_data(New<ProgressAnimationControl>()) {
    for (GameBattleElementEnum element : kElements) mBuffAttrList[element] = 0;
}

CEntityData::~CEntityData() = default;

void CEntityData::Init(const Ref<CEntityBase>& entity, int CharID) {
    // Must come first: InitAttribute reads the entity to choose where the attributes come from.
    _EntityObj = entity;
    mElemTrigBuffs.clear();
    mElemSkillCnt = 0;
    EntityID = CharID;
    mDeadRecover = 1;
    RelifeNum = 0;
    InitAttribute();
    // Needs the finished attributes. Health starts full, and it is set directly rather than
    // through ChangeHP, so no health events go out.
    CurrentHP = MaxHP = GetHpMaxValue();
    MaxLevel = 11;
    // The hero's data is made again in each room; revives spent earlier in the battle stay spent.
    attribute->Reborn_Refresh_Count(CGameDataSave::Instance().BattleIn_GetRebornSkill());
    entity->Action_OnAttack += {this, &CEntityData::OnAttackCreate};
    entity->AddEvent(EntityEvent::MonsterDead, {this, &CEntityData::OnMonsterDead});
    entity->AddEvent(EntityEvent::Crit, {this, &CEntityData::OnCritEvent});
    entity->AddEvent(EntityEvent::Move, {this, &CEntityData::OnMoveEvent});
    // Treats the entity as standing still from the start, so the standing resist is in force
    // before its first move event.
    OnMoveEvent({false});
}

void CEntityData::InitAttribute() {
    const Ref<CEntityBase>& entity = _EntityObj;
    if (entity->IsSelf() || entity->Type() == EEntityType::Hero) {
        attribute = New<CAttributeBase>();
        const CHeroAttribute& self = CGameBattleMgr::Instance().SelfAttribute();
        // A hero copies the attributes that the battle has gathered for the player, and they also
        // hand their level-up part to this data.
        if (self.IsBuilt()) {
            self.attribute->AttributeTo(*attribute);
            self.Attribute2LevelUp(*this);
        } else {
            // A hero made before the battle gathered the player's attributes has its own.
            attribute->InitAttributeData(entity->Data_table ? entity->Data_table->iID : EntityID,
                                         true);
        }
    } else {
        // The others start from their table row, and then the monster attributes of the present
        // mode are laid on top.
        attribute =
            New<CAttributeBase>(entity->Data_table ? entity->Data_table->iID : EntityID, true);
        const GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
        for (const std::string& goods : battle.ModeData().GetMapAttributesMonster()) {
            attribute->Excute(std::string_view(goods));
        }
    }
    // Subscribed only after the attributes are built. Changes made while building don't reach
    // OnHPUpdate; Init sets the health itself afterwards.
    attribute->OnHPUpdate += {this, &CEntityData::OnHPUpdate};
    // Both copies hold the attributes as they are at this moment, before skills and buffs change
    // them. SetAttrToAttrAttack can refresh the first one later.
    attribute_Attack = New<CAttributeBase>();
    attribute->AttributeTo(*attribute_Attack);
    attribute_BattleStart = New<CAttributeBase>();
    attribute->AttributeTo(*attribute_BattleStart);
}

void CEntityData::InitAfter() {
    attribute->Shield_ValueAction += {this, &CEntityData::UpdateShieldValueChange};
    // The shield that is left starts at the full attribute value. Later changes of that value
    // arrive as differences through the action above.
    Shield_CurrentHitValue = attribute->Shield.Value();
    UpdateShieldValue();
}

void CEntityData::Dispose() {
    // Done before the test, since the experience data exists even if Init never ran.
    exp_data->Dispose();
    if (!_EntityObj) return;
    _EntityObj->RemoveEvent(EntityEvent::MonsterDead, {this, &CEntityData::OnMonsterDead});
    _EntityObj->RemoveEvent(EntityEvent::Crit, {this, &CEntityData::OnCritEvent});
    _EntityObj->RemoveEvent(EntityEvent::Move, {this, &CEntityData::OnMoveEvent});
}

// HP.

int64_t CEntityData::ChangeHP(const Ref<CEntityBase>& source, int64_t HP) {
    const Ref<CEntityBase> entity = _EntityObj;
    // A baby's health doesn't change, but the rest of the method still runs with a change of 0.
    int64_t change = entity->Type() == EEntityType::Baby ? 0 : HP;
    // The player's hero can be rescued from a deadly change. This is decided before the change is
    // applied, so a rescued hero never reaches zero here, and neither WillDead nor the death
    // commands follow.
    if (entity->IsSelf() && CurrentHP + change < 1) {
        if (RelifeNum >= 1) {
            // A spent revive leaves the hero at 1 of 1. From 10 of 100 and a hit of -50, the
            // maximum becomes 1 and the change +1; the sum of 11 is then cut to 1.
            MaxHP = 1;
            UseRelifeCount();
            // Applies only if the hit overshoots zero by less than 30% of the maximum. With 10 of
            // 100 left, -30 ends at -20, which is 0.2 and qualifies; -50 gives 0.4 and doesn't.
            change = 1;
        } else if (mDeadRecover >= 1 && std::abs(static_cast<float>(CurrentHP + change) /
                                                 static_cast<float>(MaxHP)) < 0.3f) {
            if (CDT_Config_Config::GetFirstDeadRecover()) {
                // Subtracting the present health makes the hero land on the drawn number itself: a
                // draw of 20 at 10 health becomes a change of +10.
                change = CGameMgr::Random(1, 50) - CurrentHP;
            }
            UseDeadRecover();
        }
    }

    const int64_t before = CurrentHP;
    int64_t result = change;
    CurrentHP = before + change;
    if (CurrentHP > MaxHP) {
        CurrentHP = MaxHP;
    } else if (CurrentHP < 0) {
        CurrentHP = 0;
        // Reports what was really lost: 30 health and a change of -50 give -30.
        result = -before;
    }

    if (CurrentHP == 0) {
        // Handlers of WillDead may raise the health again, which is why each step below tests for
        // zero once more.
        entity->DispatchEvent(EntityEvent::WillDead);
        if (CurrentHP == 0 && entity->ForceHatredFlag) entity->Action_OnMirrorDead(entity);
        if (CurrentHP == 0 && attribute->GetCanReborn()) {
            // Recorded in the save, from which Init takes off the spent rebirths when the data is
            // made again.
            CGameDataSave::Instance().BattleIn_AddRebornSkill();
            // A fixed part plus a share of the maximum: 50 and 0.5 of 500 give 300.
            const int64_t h =
                attribute->RebornHP.Value() +
                CeilBig(attribute->RebornHPPercent.Value() * static_cast<float>(MaxHP));
            // The nested call runs the whole healing path, with its effect, bar and events. The
            // assignment after it then fixes the health at h. Back in the outer call the health is
            // above zero, so the death commands are skipped.
            ChangeHP(source, h);
            CurrentHP = h;
            RebornUpdate();
        }
    }
    if (change > 0) {
        entity->PlayEffect(kHealEffect);
        if (entity->IsSelf()) SoundManager::Instance().PlayBattleSpecial(kHealSound);
    }
    entity->UpdateHPSlider();
    // Controllers get Dead_Before ahead of Dead, and the killer hears of it only after both.
    // Without a source nobody is told of the kill.
    if (CurrentHP < 1) {
        entity->ExeCmd(GameBattleActType::EBattle_Action_Dead_Before,
                       GameBattleTransle::DeadStruct{entity});
        entity->ExeCmd(GameBattleActType::EBattle_Action_Dead,
                       GameBattleTransle::DeadStruct{entity});
        if (source) DoDeadCommand(source);
    }
    const float fraction = Fraction(CurrentHP, MaxHP);
    entity->DispatchEvent(EntityEvent::HPChange, {CurrentHP, MaxHP, fraction, result});
    // Comparing floats for equality works because equal health and maximum divide to exactly 1.
    // The event goes out after each change that ends at full health, not just on reaching it.
    if (fraction == 1) entity->DispatchEvent(EntityEvent::FullHP);
    // The bonus grows with the health that is missing: an attribute of 0.5 at half health gives
    // 0.25, applied as 2500 ten-thousandths.
    ApplyHpShare(mHP2AttackSpeed, attribute->HP2AttackSpeed.Value() * (1 - fraction),
                 "AttackSpeed%");
    ApplyHpShare(mHP2Miss, attribute->HP2Miss.Value() * (1 - fraction), "MissRate%");
    return result;
}

void CEntityData::ApplyHpShare(int64_t& applied, float share, std::string_view key) {
    // Takes back what the last call applied before adding the new amount, so repeated calls
    // replace instead of stacking. Going from 2500 to 1250 runs -2500 and then +1250. `applied`
    // must be a member that lives between calls and that nothing else writes; amounts below 1 are
    // neither applied nor taken back.
    if (applied >= 1) ExcuteAttributes(key, -applied);
    applied = Truncate(share * 10000);
    if (applied >= 1) ExcuteAttributes(key, applied);
}

float CEntityData::GetHPPercent() const {
    return Fraction(CurrentHP, MaxHP);
}

int64_t CEntityData::GetHpMaxValue() const {
    // A base value of 100 with a percentage of 0.5 gives 150; fractions are cut off.
    return Truncate((1 + attribute->HPValuePercent.Value()) *
                    static_cast<float>(attribute->HPValue.Value()));
}

void CEntityData::OnHPUpdate(int64_t beforemaxhp) {
    const int64_t now = std::max<int64_t>(GetHpMaxValue(), 1);
    MaxHP = now;
    // A higher maximum also gives the difference as health: 40 of 100 becomes 90 of 150. A lower
    // one only trims: with a new maximum of 80, 90 becomes 80 and 40 stays 40.
    if (now > beforemaxhp) {
        CurrentHP += now - beforemaxhp;
    } else if (CurrentHP > now) {
        CurrentHP = now;
    }
    if (_EntityObj) _EntityObj->DispatchEvent(EntityEvent::MaxHpChange, {beforemaxhp, now});
}

void CEntityData::Recover(int64_t amount) const {
    CBattleGame::Send_Recover(_EntityObj, amount);
}

int64_t CEntityData::SpareLife(int64_t amount) const {
    // Keeps a negative recovery from killing. At 10 health, -15 becomes -9 and leaves 1; healing
    // passes unchanged.
    return amount < 0 && CurrentHP + amount < 1 ? 1 - CurrentHP : amount;
}

float CEntityData::GetHP2HPAddPercent() const {
    // An attribute of 0.5 adds nothing at full health and 0.25 at half.
    return attribute->HP2HPAddPercent.Value() * (1 - Fraction(CurrentHP, MaxHP));
}

void CEntityData::Attribute_HP(int64_t value) {
    const float m = CGameBattleMgr::Instance().MapAttrAdd().GetHPAddPercent();
    // Adds 5% of the base health, rounded up, to the amount. With value 100, HPAdd 10, base health
    // 200 and no percentages, the result is 100 + 10 + 10 = 120. The map bonus `m` raises only the
    // given value, while the last two factors raise the whole sum.
    const float base =
        static_cast<float>(CeilBig(0.05f * static_cast<float>(attribute->GetHPBase())));
    const float amount = ((1 + m) * static_cast<float>(value) +
                          static_cast<float>(attribute->HPAdd.Value()) + base) *
                         (1 + attribute->HPAddPercent.Value()) * (1 + GetHP2HPAddPercent());
    Recover(SpareLife(Truncate(amount)));
}

void CEntityData::Attribute_HPPercent(int64_t value) {
    const float m = CGameBattleMgr::Instance().MapAttrAdd().GetHPAddPercent();
    // The value is in ten-thousandths of the present maximum: 2500 of 400 is 100. Unlike
    // Attribute_HP, this has no extra 5% of base health.
    const float amount =
        (static_cast<float>(value) * static_cast<float>(GetHpMaxValue()) / 10000 * (1 + m) +
         static_cast<float>(attribute->HPAdd.Value())) *
        (1 + attribute->HPAddPercent.Value()) * (1 + GetHP2HPAddPercent());
    Recover(SpareLife(Truncate(amount)));
}

void CEntityData::Attribute_HPBasePercent(int64_t value) {
    const float m = CGameBattleMgr::Instance().MapAttrAdd().GetHPAddPercent();
    // Measured against the base health, so bonuses to the maximum don't enlarge it. The bonus for
    // missing health isn't applied either.
    const float amount =
        (static_cast<float>(value) * static_cast<float>(attribute->GetHPBase()) / 10000 * (1 + m) +
         static_cast<float>(attribute->HPAdd.Value())) *
        (1 + attribute->HPAddPercent.Value());
    Recover(SpareLife(Truncate(amount)));
}

void CEntityData::ExcuteKillAdd() {
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    if (attribute->KillVampireResult >= 1 && hero && hero->DataEntity &&
        hero->DataEntity->GetHPPercent() < 1) {
        Recover(attribute->KillVampireResult);
    }
}

void CEntityData::ExcuteHitAdd() {
    if (attribute->HitVampireResult > 0) Recover(attribute->HitVampireResult);
}

void CEntityData::OnCritEvent(const EventArgs&) {
    const float share = attribute->CritAddHP.Value();
    if (share > 0) Recover(Truncate(share * static_cast<float>(MaxHP)));
}

void CEntityData::UseRelifeCount() {
    // The caller must have checked that a revive is left. The new count goes to the bar and to the
    // module's sync call before the buff is sent.
    RelifeNum -= 1;
    _EntityObj->ShowRelifeNum(RelifeNum);
    GameBattle_Module::GetModule().SendSynRelifeNum(RelifeNum);
    CBattleGame::SendBuff(_EntityObj, kRelifeBuff, {});
}

void CEntityData::SetRelifeCount(int cnt) {
    RelifeNum = cnt;
    if (_EntityObj) _EntityObj->ShowRelifeNum(RelifeNum);
}

void CEntityData::UseDeadRecover() {
    mDeadRecover -= 1;
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->DataEntity) return;
    const int64_t protect = hero->DataEntity->attribute->DeadProtectTime.Value();
    if (protect < 1) return;
    CBattleGame::SendBuff(hero, kDeadProtectBuff, {});
    // The buff has to be sent before it can be looked up, and it may still not be there. The
    // attribute is in milliseconds, so 1500 moves the end to 1.5 seconds after the buff's start.
    if (const Ref<CBuffEffect> buff = hero->GetBuffByID(kDeadProtectBuff))
        buff->SetEndTime(buff->StartTime() + static_cast<float>(protect) / 1000.0f);
}

void CEntityData::RebornUpdate() {
    _EntityObj->PlayEffect(kRebornEffect);
}

void CEntityData::DoDeadCommand(const Ref<CEntityBase>& killer) {
    const Ref<CEntityBase> dead = _EntityObj;
    Ref<CEntityBase> parent;
    // When a companion body makes the kill, its parent gets the same events, so kill effects
    // listening on the parent work too. Both hear MonsterDead before either hears Kill, which also
    // carries the direction of the last knock-back.
    if (const Ref<CEntityBodyBase> body = killer.As<CEntityBodyBase>()) parent = body->GetParent();
    killer->DispatchEvent(EntityEvent::MonsterDead, {dead});
    if (parent) parent->DispatchEvent(EntityEvent::MonsterDead, {dead});
    killer->DispatchEvent(EntityEvent::Kill, {dead, dead->Vec_Hitted_Dir});
    if (parent) parent->DispatchEvent(EntityEvent::Kill, {dead, dead->Vec_Hitted_Dir});
}

void CEntityData::OnMonsterDead(const EventArgs& args) {
    int total = 0;
    for (const DeadCall& call : mCallWeight) total += call.weight;
    // The weights add up to a percentage: 10 and 20 give about a 30% chance that any call is made.
    if (total <= 0 || CGameMgr::Random(0, 100) >= total) return;
    int pick = CGameMgr::Random(0, total);
    for (const DeadCall& call : mCallWeight) {
        // Subtracts weights until the pick drops below zero. With weights 10 and 20, a pick of 15
        // leaves 5 after the first and -15 after the second, so the second is called.
        if ((pick -= call.weight) < 0) {
            if (call.OnDead) call.OnDead(args.GetRef<CEntityBase>(0));
            return;
        }
    }
}

// Attributes.

void CEntityData::ExcuteAttributes(std::string_view goods) {
    ExcuteAttributes(CDT_Goods_Goods::GetGoodData(goods));
}

void CEntityData::ExcuteAttributes(std::string_view name, int64_t value) {
    // The length tests require something after the prefix: "EquipBaby:" has 10 characters and
    // "LevelUp:" has 8. Baby attributes are dropped. Level-up ones are passed to the hero and end
    // there, while for other entity types they go on as ordinary names.
    if (name.size() > 10 && name.starts_with("EquipBaby:")) return;
    if (name.size() > 8 && name.starts_with("LevelUp:")) {
        if (_EntityObj->EntityType == EEntityType::Hero) {
            if (const Ref<CEntityHero> hero = _EntityObj.As<CEntityHero>())
                hero->ExcuteLevelUpAttributes(std::string(name.substr(8)), value);
            return;
        }
    }
    bool known = attribute->Excute(name, value);
    if (!known && value >= 1) {
        CGameBattleMgr::Instance().SelfAttribute().ExcuteHero(name, value);
    }
    // Some attributes need a follow-up outside the attribute set. It comes after Excute, because
    // UpdateBodyScale reads the new value.
    if (name == "BodyScale%") {
        UpdateBodyScale();
    } else if ((name == "AttackSpeed%" || name == "AttackSpeed%_Buff") && _EntityObj &&
               _EntityObj->AniFSMMachine) {
        AniFSMMachine_entity& fsm = *_EntityObj->AniFSMMachine;
        // Ten-thousandths again: 2500 is 0.25. The share is added to the present speed, so a buff
        // is undone by running its negative value. The "_Buff" form goes to the weapon speed, and
        // the plain one to the states before and after the attack.
        const float share = static_cast<float>(value) / 10000;
        if (name == "AttackSpeed%_Buff") {
            fsm.SetSpeedWeapon(share);
        } else {
            for (const std::string_view state :
                 {AniFSMName::s_AttackPrev, AniFSMName::s_AttackEnd}) {
                if (const auto found = fsm.GetState(state)) found->SpeedExtraAddBy(share);
            }
        }
    }
    // Names that the attribute set knows stop above; the remaining ones are actions or counters of
    // this class.
    if (!known) ModifyAttrByStr(name, value);
}

void CEntityData::ModifyAttrByStr(std::string_view name, int64_t value) {
    const float v = static_cast<float>(value);
    if (name == "HPRecoverFixed") {
        // The fixed forms skip all healing bonuses, whereas the HPRecover ones below go through
        // them. A fixed percentage of 500 with base health 1000 heals 50. A name that matches no
        // branch does nothing.
        Recover(value);
    } else if (name == "HPRecoverFixed%") {
        Recover(CeilBig(v * static_cast<float>(attribute->GetHPBase()) / 10000));
    } else if (name == "HPRecover") {
        Attribute_HP(value);
    } else if (name == "HPRecover%") {
        Attribute_HPPercent(value);
    } else if (name == "HPRecoverBase%") {
        Attribute_HPBasePercent(value);
    } else if (name == "BulletSpeed%") {
        BulletSpeed += v;
    } else if (name == "AllSpeed%") {
        Modify_AllSpeed(value);
    } else if (name == "MaxLevel") {
        MaxLevel += num::ToInt(static_cast<double>(value));
    } else if (name == "Exp") {
        AddExp((1 + attribute->ExpGet.Value()) * v);
    } else if (name == "Invincible") {
        // Counts requests, not amounts: any value from 1 up adds one and any other takes one off.
        // Each gain must therefore be matched by one loss, or GetCanHitted keeps refusing hits.
        InvincibleCount += value >= 1 ? 1 : -1;
    } else if (name == "AttackParentAttack%" || name == "BodyHitParentAttack%") {
        const Ref<CEntityAIBase> ai = _EntityObj.As<CEntityAIBase>();
        // Needs a parent that has data of its own; without one the attribute stays as it is.
        if (!ai || !ai->GetParent() || !ai->GetParent()->DataEntity) return;
        const int64_t count =
            Truncate(v * static_cast<float>(ai->GetParent()->DataEntity->GetAttackBase(0)) / 10000);
        auto& target = name == "AttackParentAttack%" ? attribute->AttackValue : attribute->BodyHit;
        // Sets the count instead of adding to it: 5000 with a parent's attack of 200 gives 100.
        // The share is worked out once, so a later change in the parent's attack shows only when
        // the attribute is run again.
        target.ResetValueCount(count);
        target.UpdateValue();
    }
}

void CEntityData::UpdateBodyScale() {
    // Each scale multiplies the present one, so the body takes the step from the last value.
    const float scale = attribute->BodyScale.Value();
    // A scale of zero or less would give a ratio that no later step could undo. Such a step is
    // skipped and the last good scale is kept. Going from 1.5 to 3 passes a ratio of 2.
    if (scale <= 0 || lastBodyScale <= 0) return;
    const float ratio = scale / lastBodyScale;
    lastBodyScale = scale;
    _EntityObj->SetBodyScale(ratio);
}

float CEntityData::GetSpeed() const {
    // The attribute holds hundredths: 300 with a percentage of 0.5 gives 4.5.
    return (1 + attribute->MoveSpeedPercent.Value()) *
           static_cast<float>(attribute->MoveSpeed.Value()) / 100;
}

void CEntityData::Set_Speed(float value) {
    // Stores hundredths, the reverse of GetSpeed. The percentage still applies on top, so GetSpeed
    // returns this value only while the percentage is 0. The update call comes last so that it
    // works from the new speed.
    attribute->MoveSpeed.ResetValueCount(Truncate(value * 100));
    attribute->MoveSpeed.UpdateValue();
    attribute->OnMoveSpeedUpdate();
}

void CEntityData::Modify_AllSpeed(int64_t value) {
    // Speeds up the animation states as well as the movement. States are changed by addition, so
    // running the negative value takes the change back; a state added in between would miss the
    // first half.
    if (_EntityObj && _EntityObj->AniFSMMachine) {
        for (const auto& state : _EntityObj->AniFSMMachine->GetStates()) {
            state->SpeedExtraAddBy(static_cast<float>(value) / 10000);
        }
    }
    attribute->MoveSpeedPercent.AddValuePercent(value);
    attribute->MoveSpeedPercent.UpdateValue();
    attribute->OnMoveSpeedUpdate();
}

int64_t CEntityData::GetAttackBase(int64_t attack) const {
    // The extra count goes into a copy, so the attribute itself is left as it was.
    attributes::ValueBase probe = attribute->AttackValue;
    probe.AddValueCount(attack);
    probe.UpdateValue();
    // A probe value of 120 with a percentage of 0.5 gives 180.
    return Truncate((1 + attribute->AttackValuePercent.Value()) *
                    static_cast<float>(probe.Value()));
}

int64_t CEntityData::GetAttack(int64_t attack) const {
    if (GMToolProxy::GetHackAttack() && _EntityObj->EntityType == EEntityType::Hero) {
        return kHackAttack;
    }
    const float f = Fraction(CurrentHP, MaxHP);
    // Missing health adds to the attack: a ratio of 1 at half health gives a factor of 1.5.
    // AttackModify is in ten-thousandths, so 10000 leaves the attack alone. A base of 180 then
    // becomes 270.
    return Truncate((1 + mHP2AttackRatio * (1 - f)) *
                    (static_cast<float>(attribute->AttackModify.ValueLong()) * 0.0001f) *
                    static_cast<float>(GetAttackBase(attack)));
}

void CEntityData::SetAttrToAttrAttack() {
    attribute->AttributeTo(*attribute_Attack);
}

void CEntityData::SetAttrAttackToAttr() {
    // Overwrites the live attributes with the stored copy, so whatever changed since
    // SetAttrToAttrAttack last ran, or since Init, is lost.
    attribute_Attack->AttributeTo(*attribute);
}

int CEntityData::GetBodyHit() const {
    return num::ToInt(static_cast<double>(attribute->BodyHit.Value()));
}

void CEntityData::Modify_MissHP(bool on) {
    const bool shownBefore = MissHP_Count < 1;
    // The bar is hidden while the count is 1 or more. After two calls with true, the second call
    // with false is the one that shows it again.
    MissHP_Count += on ? 1 : -1;
    // The bar counts each call as a request, so it hears only of a change.
    if (shownBefore != (MissHP_Count < 1) && _EntityObj) {
        _EntityObj->ShowHPSlider(MissHP_Count < 1);
    }
}

void CEntityData::Modify_FlyStone(int count) {
    // Each source passes a positive count and later the same count negated. The entity keeps
    // flying over stones until all of them have been taken back.
    mFlyStoneCount += count;
    _EntityObj->SetFlyStone(mFlyStoneCount > 0);
}

void CEntityData::Modify_FlyWater(int count) {
    mFlyWaterCount += count;
    _EntityObj->SetFlyWater(mFlyWaterCount > 0);
}

void CEntityData::Modify_HitCreate2(int count, float percent) {
    mHitCreate2 += count;
    // The counts add up, but the latest call's percentage replaces the one before.
    mHitCreate2Percent = percent;
}

void CEntityData::Modify_ThroughEnemy(int count, float ratio) {
    mThroughEnemy += count;
    ExcuteAttributes("BulletThroughCeof%", Truncate(ratio));
}

void CEntityData::Modify_BulletSpeedHitted(int count, float ratio, float time) {
    // All three add up, so a source is removed by passing its own numbers negated.
    mBulletSpeedHittedCount += count;
    mBulletSpeedHitted += ratio;
    mBulletSpeedHittedTime += time;
}

void CEntityData::Modify_BulletSpeedRatio(float value, float range) {
    mBulletSpeed1Ratio = value;
    mBulletSpeed1Range = range;
}

// Shields.

void CEntityData::AddShieldCount(int64_t count) {
    // Raises both the number a refill restores and the charges left now. Listeners get the charges
    // left.
    Shield_Count += count;
    Shield_CurrentCount += count;
    _EntityObj->DispatchEvent(EntityEvent::ShieldCount, {Shield_CurrentCount});
}

void CEntityData::ResetShieldCount() {
    Shield_CurrentCount = Shield_Count;
    _EntityObj->DispatchEvent(EntityEvent::ShieldCount, {Shield_CurrentCount});
}

bool CEntityData::GetCanShieldCount() {
    // Spends a charge when it returns true, so it may be asked just once for each hit.
    if (Shield_CurrentCount <= 0) return false;
    Shield_CurrentCount -= 1;
    _EntityObj->DispatchEvent(EntityEvent::ShieldCount, {Shield_CurrentCount});
    return true;
}

int64_t CEntityData::GetShieldHitValue(int64_t value) {
    int64_t taken = 0;
    // Uses up shield and returns the part it took; the caller handles what is left. A shield of 30
    // against 50 returns 30 and leaves 20. The damage must be given as a positive number, since a
    // negative one would add to the shield.
    if (Shield_CurrentHitValue >= value) {
        Shield_CurrentHitValue -= value;
        taken = value;
    } else if (Shield_CurrentHitValue >= 1) {
        taken = Shield_CurrentHitValue;
        Shield_CurrentHitValue = 0;
    } else {
        return 0;
    }
    UpdateShieldValue();
    return taken;
}

void CEntityData::ResetShieldHitValue() {
    Shield_CurrentHitValue = attribute->Shield.Value();
    UpdateShieldValue();
}

void CEntityData::UpdateShieldValueChange(int64_t change) {
    // The remaining shield moves by the same amount as the attribute, so what was already lost
    // stays lost.
    Shield_CurrentHitValue += change;
    UpdateShieldValue();
}

void CEntityData::UpdateShieldValue() {
    if (_EntityObj) _EntityObj->UpdateHPSlider();
    attribute->Shield_UpdateAction(Shield_CurrentHitValue);
    // The shield's object is handed to the effect cache once the shield is used up. Clearing the
    // reference keeps it from being handed over twice.
    if (Shield_CurrentHitValue == 0 && mShieldObj) {
        CGameMgr::EffectCache(mShieldObj);
        mShieldObj = nullptr;
    }
}

void CEntityData::AddShieldUpdateAction(const Delegate<void(int64_t)>& action) {
    // These listeners sit on the attribute set, so they can be added only after Init has built it.
    // The charge listeners further down are events of the entity instead.
    attribute->Shield_UpdateAction += action;
}

void CEntityData::RemoveShieldValueAction(const Delegate<void(int64_t)>& action) {
    attribute->Shield_UpdateAction -= action;
}

void CEntityData::AddShieldCountAction(const EventHandle& handle) {
    _EntityObj->AddEvent(EntityEvent::ShieldCount, handle);
}

void CEntityData::RemoveShieldCountAction(const EventHandle& handle) {
    _EntityObj->RemoveEvent(EntityEvent::ShieldCount, handle);
}

bool CEntityData::GetCanTrapHit() {
    const float now = CGameUpdater::TimeAlive();
    // A negative time means that no trap has hit yet. After a hit at 10.0, one at 10.5 is still
    // refused and one at 10.6 passes. Only an accepted hit moves the time, so standing in a trap
    // doesn't put off the next one.
    if (mTrapHitTime >= 0 && now - mTrapHitTime <= kTrapGap) return false;
    mTrapHitTime = now;
    return true;
}

bool CEntityData::GetCanDizzy(float dizDelay) {
    // A negative delay selects the attribute's own. Success starts the delay anew, so the call is
    // not a mere query.
    const float delay = dizDelay < 0 ? attribute->Monster_DizzyDelay.Value() : dizDelay;
    const float now = CGameUpdater::TimeAlive();
    if (now - mDizzyTime < delay) return false;
    mDizzyTime = now;
    return true;
}

void CEntityData::UpdateDizzy(int count) {
    const Ref<CEntityBase> entity = _EntityObj;
    // Acts only on the first stun and on the end of the last. For +1, +1, -1, -1 the animation
    // starts at the first call and resumes at the fourth. Listeners run before the count changes,
    // so they still read the old DizzyCount. A step other than 1 or -1 changes the count without
    // any of this.
    if (count == 1 && DizzyCount == 0) {
        entity->ChangeAnimation("Dizzy");
        entity->DispatchEvent(EntityEvent::BeDizzy, {true});
        entity->Action_OnBeDizzy(true);
    } else if (count == -1 && DizzyCount == 1) {
        entity->ResumeAnimation();
        entity->DispatchEvent(EntityEvent::BeDizzy, {false});
        entity->Action_OnBeDizzy(false);
    }
    // An end without a start is ignored, so it can't cancel out a later stun.
    if (count < 0 && DizzyCount == 0) return;
    DizzyCount = std::max(DizzyCount + count, 0);
}

float CEntityData::GetBulletSpeedRatio(Vec3 bulletPosition) {
    mBulletSpeed = 1;
    // The two effects are independent and multiply. A ratio of 0.5 within the range and 0.8 soon
    // after a hit give 0.4; with neither it stays 1.
    if (mBulletSpeed1Range > 0 &&
        (bulletPosition - _EntityObj->Position()).Length() < mBulletSpeed1Range) {
        mBulletSpeed *= mBulletSpeed1Ratio;
    }
    if (mBulletSpeedHittedCount > 0 &&
        CGameUpdater::TimeAlive() - _EntityObj->LastHittedTime < mBulletSpeedHittedTime) {
        mBulletSpeed *= mBulletSpeedHitted;
    }
    return mBulletSpeed;
}

void CEntityData::AddElement(GameBattleElementEnum type) {
    // Counted, so an element given by two sources stays until both have removed it.
    mBuffAttrList[type] += 1;
    UpdateArrowElements();
}

void CEntityData::RemoveElement(GameBattleElementEnum type) {
    mBuffAttrList[type] -= 1;
    UpdateArrowElements();
}

void CEntityData::UpdateArrowElements() {
    // The member pointers let one loop serve both the trail and the head. It takes the active
    // element with the highest priority that has a path for that slot, and eNone if there is none.
    const auto pick = [this](int CBattleObjElement::*priority,
                             std::string CBattleObjElement::*path) {
        GameBattleElementEnum best = GameBattleElementEnum::eNone;
        int bestPriority = 0;
        bool found = false;
        for (GameBattleElementEnum element : kElements) {
            const CBattleObjElement& look = ElementData().at(element);
            if (mBuffAttrList[element] < 1 || (look.*path).empty()) continue;
            if (!found || look.*priority > bestPriority) {
                best = element;
                bestPriority = look.*priority;
                found = true;
            }
        }
        return best;
    };
    ArrowTrailType = pick(&CBattleObjElement::TrailPriority, &CBattleObjElement::TrailPath);
    ArrowHeadType = pick(&CBattleObjElement::HeadPriority, &CBattleObjElement::HeadPath);
    // Runs after the pick, since having both elements overrides whichever of them won the head.
    if (mBuffAttrList[GameBattleElementEnum::eFire] >= 1 &&
        mBuffAttrList[GameBattleElementEnum::eThunder] >= 1) {
        ArrowHeadType = GameBattleElementEnum::eThunderFire;
        logging::Info("雷火");
    }
}

// Level and experience.

void CEntityData::InitExp() {
    Exp = 0;
    ReadExpTable();
    // The maximum level is set before Init starts the bar, and the level itself is kept as it
    // stands.
    exp_data->SetMaxLevel(MaxLevel);
    exp_data->Init(Level, Exp, explist);
    UpdateExp();
}

void CEntityData::ReadExpTable() {
    explist.clear();
    for (const auto& row : CDTMgr::Instance().DT_Exp_Exp.GetAllItems()) {
        explist[row->iID] = static_cast<float>(row->iExp);
    }
}

void CEntityData::SetCurrentExpLevel(float exp, int level) {
    // `exp` is in table units, as the battle's save keeps it; the bar counts from the level's
    // start.
    Exp = 0;
    Level = level;
    ReadExpTable();
    exp_data->SetMaxLevel(MaxLevel);
    exp_data->Init(Level, Exp, explist);
    // Playing the saved experience from the start of the level can carry it into later levels, so
    // the level and the remainder are read back afterwards. At the maximum level nothing is played
    // and the experience stays 0.
    if (Level < MaxLevel) {
        exp_data->Play(exp);
        Level = exp_data->currentlevel;
        Exp = exp_data->currentvalue;
    }
    UpdateExp();
}

void CEntityData::AddExp(float exp) {
    // Experience gained at the maximum level is dropped. The maximum is passed on each time
    // because the "MaxLevel" attribute can raise it during the battle. No notification is sent
    // from here; AddExpUpdate adds that.
    if (Level >= MaxLevel) return;
    exp_data->SetMaxLevel(MaxLevel);
    exp_data->Play(exp);
    Level = exp_data->currentlevel;
    Exp = exp_data->currentvalue;
}

void CEntityData::AddExpUpdate(float exp) {
    AddExp(exp);
    UpdateExp();
}

void CEntityData::UpdateExp() {
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_EXP_UP,
                               AnyValue(Ref<ProgressAnimationControl>(exp_data)));
}

// Meteors and the standing-still resist.

void CEntityData::OnAttackCreate() {
    int total = 0;
    for (const AttackCallData& call : mAttackMeteorite) total += call.weight;
    // The weights add up to the percentage chance of a meteor for each attack.
    if (total == 0 || CGameMgr::Random(0.0f, 100.0f) > static_cast<float>(total)) return;
    int pick = CGameMgr::Random(0, total);
    const auto call =
        std::find_if(mAttackMeteorite.begin(), mAttackMeteorite.end(),
                     [&](const AttackCallData& one) { return (pick -= one.weight) < 0; });
    if (call == mAttackMeteorite.end()) return;
    const Ref<CEntityBase> entity = _EntityObj;
    const Vec2 land = CGameBattleMgr::Instance().MapMgr().RandomPositionRange(entity, kMeteorRange);
    // The grid result is flat, so its y becomes z on the ground.
    const Ref<BulletSlopeBase> bullet = CBulletCreater::GenerateBulletSlope(
        entity, call->id, entity->Position() + Vec3{0, kMeteorHeight, 0}, {land.x, 0, land.y});
    if (bullet && bullet->RunningAtkData()) {
        // Starts from the base attack, without the health bonus or AttackModify, and rounds up: a
        // ratio of 0.5 with an attack of 101 gives 51.
        bullet->RunningAtkData()->SetAttack(
            static_cast<int64_t>(std::ceil(call->hitratio * static_cast<float>(GetAttackBase(0)))));
    }
}

void CEntityData::AddPlane(const Ptr<NobodyPlaneData>& data) {
    mNobodyDataList.push_back(data);
    _EntityObj->Planes().AddPlane(data);
}

void CEntityData::RemovePlane(const Ptr<NobodyPlaneData>& data) {
    std::erase(mNobodyDataList, data);
    _EntityObj->Planes().RemovePlane(data);
}

void CEntityData::OnMoveEvent(const EventArgs& args) {
    const bool moving = args.Get<bool>(0);
    const int64_t percent = attribute->StaticReducePercent.ValuePercent();
    // The first call, made by Init, only records the percentage so that the comparison below has
    // something to compare with.
    if (!hasStaticReduce) {
        hasStaticReduce = true;
        mStaticReduce.AddValue = percent;
    }
    StaticAddData& data = mStaticReduce;
    // The stored value is what was really added, so it must be taken back before the new one
    // replaces it. With 1000 in force and a new percentage of 1500, a standing entity gets -1000
    // and then +1500, while a moving one gets just -1000. A changed percentage takes effect at the
    // next move event.
    if (percent != data.AddValue) {
        if (data.IsAdded) {
            attribute->Excute("DamageResist%", -data.AddValue);
            data.IsAdded = false;
        }
        data.AddValue = percent;
    }
    // IsAdded keeps repeated events of the same kind from adding or removing the resist twice.
    if (moving && data.IsAdded) {
        data.IsAdded = false;
        attribute->Excute("DamageResist%", -data.AddValue);
    } else if (!moving && !data.IsAdded) {
        data.IsAdded = true;
        attribute->Excute("DamageResist%", data.AddValue);
    }
}
