// An entity's events, controllers, hit hooks and target.

#include "base/parse.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attacked_control.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/buffs/buff_mgr.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/weapon_tables.h"
#include "core/math/ko_math.h"
#include "core/timing/game_updater.h"
#include "engine/loop/time.h"
#include "net/protocol/hero.h"

using Ko::Util::CGameUpdater;

void CEntityBase::AddEvent(std::string_view key, const EventHandle& handle) {
    mEventMgr.AddEvent(key, handle);
}

void CEntityBase::RemoveEvent(std::string_view key, const EventHandle& handle) {
    mEventMgr.RemoveEvent(key, handle);
}

void CEntityBase::RemoveEvent(std::string_view key) {
    mEventMgr.RemoveEvent(key);
}

void CEntityBase::RemoveAllEvent() {
    mEventMgr.RemoveAllEvent();
}

void CEntityBase::DispatchEvent(std::string_view key, const EventArgs& args) {
    mEventMgr.DispatchEvent(key, args);
}

// Controllers.

void CEntityBase::AddController(const Ptr<CAttackedBase>& controller) {
    // OnBegin fills the controller's own act list and runs before SetEntity, so it can't count on
    // the entity yet. The controller joins the list last, so neither commands nor GetController
    // reach it until both calls are done.
    controller->OnBegin(controller->_ActList);
    controller->SetEntity(this);
    if (controller->UseUpdate) CGameUpdater::AddToUpdater({controller, &CAttackedBase::OnTick});
    _AttackList.push_back(controller);
}

void CEntityBase::RemoveControllerAt(size_t index) {
    // The copied Ptr keeps the controller alive through OnDel and the erase. The index is used
    // again after OnDel, so OnDel must leave the positions up to this one as they are.
    const Ptr<CAttackedBase> controller = _AttackList[index];
    if (controller->UseUpdate) {
        CGameUpdater::RemoveFromUpdater({controller, &CAttackedBase::OnTick});
    }
    controller->OnDel();
    _AttackList.erase(_AttackList.begin() + static_cast<std::ptrdiff_t>(index));
}

void CEntityBase::RemoveControllers() {
    // Goes from the last added to the first, and clears the list only at the end, so a controller
    // can still find the others through GetController during its OnDel.
    for (size_t index = _AttackList.size(); index-- > 0;) {
        const Ptr<CAttackedBase> controller = _AttackList[index];
        if (controller->UseUpdate) {
            CGameUpdater::RemoveFromUpdater({controller, &CAttackedBase::OnTick});
        }
        controller->OnDel();
    }
    _AttackList.clear();
}

void CEntityBase::ExeCmd(GameBattleActType action, const CommandData& data) {
    // A controller may be added or removed meanwhile: at most those there at the start see it.
    const size_t count = _AttackList.size();
    for (size_t index = 0; index < count && index < _AttackList.size(); ++index) {
        // Holding a Ptr lets a controller remove itself from the list while it is still running
        // the command.
        const Ptr<CAttackedBase> controller = _AttackList[index];
        controller->ExeCmd(action, data);
    }
}

// Hits.

bool CEntityBase::GetCanHitted() const {
    if (!DataEntity) return false;
    // Both times must come from the CGameUpdater clock. With an interval of 0.5 and a hit at 10.0,
    // the next can land from 10.5 on. Invincibility is a count, so each source has to take back
    // its own.
    return CGameUpdater::TimeAlive() - LastHittedTime >= DataEntity->HittedInterval &&
           DataEntity->InvincibleCount < 1;
}

CAttackedData CEntityBase::GetHittedData(bool bulletthrough, float bulletangle) {
    CAttackedData data;
    data.angle = bulletangle;
    if (GetCanHitted()) {
        // The hook runs for hits that can land and may change the type, for example through
        // DefendFront. A hit that can't land skips it and is marked invincible, but still carries
        // its angle.
        OnHittedData(data, bulletthrough, bulletangle);
    } else {
        data.type = EAttackedType::eInvincible;
    }
    return data;
}

CAttackedData CEntityBase::GetHittedData(const CBulletObjBase& bullet) {
    const float yaw = bullet.Node() ? bullet.Node()->EulerAngles().y : 0;
    return GetHittedData(CDT_Weapon_Weapon::bThroughWall(bullet.WeaponCfg()), yaw);
}

bool CEntityBase::DefendFront(CAttackedData& data, float bulletangle) const {
    // A bullet flying the way the body faces comes from behind.
    const float d = _eulerAngles.y - bulletangle;
    // The two shifted tests handle the wrap at 360 degrees. Facing 350 with a bullet at 10 gives d
    // = 340, and d - 360 = -20 counts as from behind. Facing 0 with a bullet at 180 fails all
    // three tests, so the shield meets it.
    if (std::abs(d) < 90 || std::abs(d + 360) < 90 || std::abs(d - 360) < 90) return false;
    data.type = EAttackedType::eDefence;
    // A negative percentage lowers the ratio: -0.3 gives 0.7. Without data the ratio stays 1.
    data.hitratio = 1 + (DataEntity ? DataEntity->attribute->BulletThroughCeofPercent.Value() : 0);
    return true;
}

float CEntityBase::BackRatio() const {
    if (!Data_table || Data_table->sBackRatio.empty()) return 0;
    // Text that isn't a number counts as 0, the same as no text or no row.
    return parse::TryFloat(Data_table->sBackRatio).value_or(0);
}

bool CEntityBase::SetHitted(const CAttackedData& data) {
    // Super armour doesn't hold for the player's own hero. For others the refusal comes before the
    // direction is stored, so the last knock-back stays as it was.
    if (_nSuperArmor > 0 && !IsSelf()) return false;
    // Angle 0 points along +z, so a back ratio of 2 gives (0, 0, 2).
    Vec_Hitted_Dir = {Ko::Util::KoMath::Sin(data.angle) * data.backtatio, 0,
                      Ko::Util::KoMath::Cos(data.angle) * data.backtatio};
    if (data.GetPlayHitted()) {
        // A hero doesn't enter the "Hitted" state; only its body reacts.
        if (EntityType != EEntityType::Hero) ChangeAnimation("Hitted");
        if (BodyObj) BodyObj->Hitted();
    }
    return true;
}

void CEntityBase::SetAttackBackData(const CAttackedData& data, bool useCustomDir, float dirX,
                                    float dirZ) {
    if (useCustomDir) {
        // Sets the direction alone, with no test for super armour and no hit shown. The custom
        // direction isn't normalized, so it needs length 1 for the result's length to equal the
        // back ratio.
        Vec_Hitted_Dir = {data.backtatio * dirX, 0, data.backtatio * dirZ};
    } else {
        Vec_Hitted_Dir = {Ko::Util::KoMath::Sin(data.angle) * data.backtatio, 0,
                          Ko::Util::KoMath::Cos(data.angle) * data.backtatio};
    }
}

// The target.

Ref<CEntityBase> CEntityBase::AttackTarget() {
    if (ForceHatredFlag) return nullptr;
    const Ref<CEntityBase> stored = _AttackTarget;
    const bool alive = stored && stored->DataEntity && stored->DataEntity->CurrentHP > 0;
    const bool keptDead = stored && !alive && stored->IsSelf();
    if (!alive && !keptDead) _AttackTarget = CBattleGame::FindTarget(this);
    // The target is withheld but stays stored, so it is returned again without a search once its
    // flag comes back.
    if (_AttackTarget && !_AttackTarget->CanBeHatred) return nullptr;
    return _AttackTarget;
}

void CEntityBase::SetAttackTarget(const Ref<CEntityBase>& target) {
    // A refused request leaves the present target in place.
    if (!IsSelf() && (!target || !target->DataEntity || target->DataEntity->CurrentHP < 1)) {
        return;
    }
    if (target && target->IsSelf()) {
        logging::Error("set hatred error>> {}", Time::FrameCount());
    }
    _AttackTarget = target;
}

void CEntityBase::ReFindHatred() {
    // Replaces even a living target, and may leave none if the search finds nothing. The tests in
    // SetAttackTarget don't apply.
    _AttackTarget = CBattleGame::FindTarget(this);
}

void CEntityBase::RemoveDebuff(int debuffid) {
    // Takes out one entry only. AddDebuff keeps duplicates, so after two adds of the same id one
    // removal leaves one.
    const auto found = std::find(DebuffList.begin(), DebuffList.end(), debuffid);
    if (found != DebuffList.end()) DebuffList.erase(found);
}

void CEntityBase::BattleInGetGoods(int goodid) {
    if (const auto food = CDTMgr::Instance().DT_Goods_Food.GetItemByID(goodid)) {
        CDT_Goods_Food::GetGoods(*this, food);
    }
}

Ref<CBuffEffect> CEntityBase::GetBuffByID(int buffID) const {
    const Ref<CBuffMgr> buffs = GetController<CBuffMgr>();
    return buffs ? buffs->GetBuffByID(buffID) : nullptr;
}

std::vector<Ptr<CBuffEffect>> CEntityBase::GetBuffListByID(int buffID) const {
    const Ref<CBuffMgr> buffs = GetController<CBuffMgr>();
    return buffs ? buffs->GetBuffListByID(buffID) : std::vector<Ptr<CBuffEffect>>{};
}

bool CEntityBase::RemoveBuffByID(int buffID) {
    const Ref<CBuffMgr> buffs = GetController<CBuffMgr>();
    return buffs && buffs->RemoveBuffByID(buffID);
}

void CEntityBase::OnCollisionEnter(const Collision& collision) {
    // The subclass's hook runs before the outside listeners.
    CollisionEnterExtra(collision);
    Action_OnEventCollisionEnter(collision);
}

// Skills, through the skill agent.

void CEntityBase::AddSkill(int skillId, const EventArgs& args) {
    if (SkillAgent) SkillAgent->AddSkillInternal(skillId, args);
}

void CEntityBase::RemoveSkill(int skillId) {
    if (SkillAgent) SkillAgent->RemoveSkill(skillId);
}

bool CEntityBase::HoldsMainSkillOf(int skillId, const char* caller) const {
    const auto row = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillId);
    // True also guarantees that the skill agent exists; the two callers below use it without
    // testing again. A missing row or agent gives false without a warning.
    if (!row || !SkillAgent) return false;
    const int main = row->iMainSkillID;
    // A main skill of 0 means that the skill builds on none. A negative id is treated as one that
    // isn't held.
    if (main == 0) return true;
    const std::vector<int> held = SkillAgent->GetSkillList();
    if (main >= 1 && std::find(held.begin(), held.end(), main) != held.end()) return true;
    logging::Warning("[EntityBase] {} mainSkill not exist", caller);
    return false;
}

void CEntityBase::AddSkillAttribute(int skillId, const EventArgs& args) {
    if (!HoldsMainSkillOf(skillId, "AddSkillAttribute")) return;
    SkillAgent->AddSkillAttribute(skillId, args);
}

void CEntityBase::AddSkillOverLying(int skillId, const EventArgs& args) {
    if (!HoldsMainSkillOf(skillId, "AddSkillOverLying")) return;
    SkillAgent->AddSkillOverLying(skillId, args);
}

std::vector<GameClient::TSkill> CEntityBase::GetTSkillList() const {
    std::vector<GameClient::TSkill> list;
    if (!SkillAgent) return list;
    for (const int id : SkillAgent->GetSkillList()) {
        // A skill without a saved attribute text gets an empty one. The list keeps the agent's
        // order.
        const auto modified = mTSkillModifyDic.find(id);
        list.push_back({.iSkillID = id,
                        .sAttribute = modified != mTSkillModifyDic.end() ? modified->second : ""});
    }
    return list;
}

std::vector<int> CEntityBase::GetShowSkillList() const {
    std::vector<int> shown;
    if (!SkillAgent) return shown;
    for (const int id : SkillAgent->GetSkillList()) {
        const auto row = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(id);
        // Skills without a table row are left out, as are those whose iShowUI is 0 or less.
        if (row && row->iShowUI > 0) shown.push_back(id);
    }
    return shown;
}
