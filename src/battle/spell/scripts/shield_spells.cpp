// Shields that skills give: charges that each stop a whole hit, or an amount of damage absorbed
// before health; each kind with its own moment of refilling.

#include "base/log.h"
#include "base/numbers.h"
#include "base/registry.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

constexpr char kChargeShieldPath[] =
    "Assets/DynamicAssets/Resource/CreateSkill/CPassiveSpellProtectCntLayerReset.tpl";

/// A pooled effect at rest under the owner's effect node.
Ref<SceneObject> ShowOn(const CEntityBase& owner, const std::string& path) {
    const Ref<SceneObject> effect = path.empty() ? nullptr : CGameMgr::EffectGet(path);
    if (!effect) return nullptr;
    if (const Ref<SceneObject> node = owner.GetKetNode(2)) effect->SetParent(node, Keep::LocalPose);
    effect->SetLocalPosition({});
    effect->SetLocalRotation({});
    effect->SetLocalScale(Vec3::One());
    return effect;
}

/// Charges, each of which stops one damaging hit. Alone, it is never refilled.
class CPassiveSpellProtectCnt : public CPassiveSpell {
protected:
    void OnLoad() override {
        shieldcount = script_args::Long("CPassiveSpellProtectCnt", SkillArgs(), 0);
        m_Entity->DataEntity->AddShieldCountAction({this, &CPassiveSpellProtectCnt::OnShieldCount});
        m_Entity->DataEntity->AddShieldCount(shieldcount);
    }

    void OnUnLoad() override {
        // Spent charges make the count negative here; a refill starts from the maximum again.
        m_Entity->DataEntity->AddShieldCount(-shieldcount);
        m_Entity->DataEntity->RemoveShieldCountAction(
            {this, &CPassiveSpellProtectCnt::OnShieldCount});
        OnShieldCount({int64_t{0}});
    }

    void ResetShieldCount() { m_Entity->DataEntity->ResetShieldCount(); }

private:
    void OnShieldCount(const EventArgs& args) {
        const auto count = args.Get<int64_t>(0);
        if (count >= 1 && !mShieldObj) {
            mShieldObj = ShowOn(*m_Entity, kChargeShieldPath);
        } else if (count == 0 && mShieldObj) {
            CGameMgr::EffectCache(mShieldObj);
            mShieldObj = nullptr;
        }
    }

    int64_t shieldcount = 0;
    Ref<SceneObject> mShieldObj;
};

/// Charges that come back in every room.
class CPassiveSpellProtectCntLayerReset final : public CPassiveSpellProtectCnt {
protected:
    void OnLoad() override {
        CPassiveSpellProtectCnt::OnLoad();
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellProtectCntLayerReset::OnGotoNextRoom};
    }
    void OnUnLoad() override {
        CPassiveSpellProtectCnt::OnUnLoad();
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellProtectCntLayerReset::OnGotoNextRoom};
    }

private:
    void OnGotoNextRoom(const CRoomInfo& /*room*/) { ResetShieldCount(); }
};

/// Charges that come back on entering a boss's room.
class CPassiveSpellProtectCntMeetBoss final : public CPassiveSpellProtectCnt {
protected:
    void OnLoad() override {
        CPassiveSpellProtectCnt::OnLoad();
        m_Entity->AddEvent(EntityEvent::InBossRoom,
                           {this, &CPassiveSpellProtectCntMeetBoss::OnInBossRoom});
    }
    void OnUnLoad() override {
        CPassiveSpellProtectCnt::OnUnLoad();
        m_Entity->RemoveEvent(EntityEvent::InBossRoom,
                              {this, &CPassiveSpellProtectCntMeetBoss::OnInBossRoom});
    }

private:
    void OnInBossRoom(const EventArgs& /*args*/) { ResetShieldCount(); }
};

/// An amount of damage absorbed before health. Alone, it is never refilled.
class CPassiveSpellProtectValue : public CPassiveSpell {
protected:
    void OnLoad() override {
        shieldvalue = script_args::Long("CPassiveSpellProtectValue", SkillArgs(), 0);
        AddShield(shieldvalue);
    }
    void OnUnLoad() override { AddShield(-shieldvalue); }

    void AddShield(int64_t amount) {
        if (amount != 0) m_Entity->DataEntity->ExcuteAttributes("AddShieldValue", amount);
    }
    void ResetShieldHitValue() { m_Entity->DataEntity->ResetShieldHitValue(); }

    int64_t shieldvalue = 0;
};

/// Absorption that comes back in every room.
class CPassiveSpellProtectValueLayerReset final : public CPassiveSpellProtectValue {
protected:
    void OnLoad() override {
        CPassiveSpellProtectValue::OnLoad();
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellProtectValueLayerReset::OnGotoNextRoom};
    }
    void OnUnLoad() override {
        CPassiveSpellProtectValue::OnUnLoad();
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellProtectValueLayerReset::OnGotoNextRoom};
    }

private:
    void OnGotoNextRoom(const CRoomInfo& /*room*/) { ResetShieldHitValue(); }
};

/// Absorption that comes back once the campfire's window closes.
class CPassiveSpellProtectMeetFire final : public CPassiveSpellProtectValue {
protected:
    void OnLoad() override {
        CPassiveSpellProtectValue::OnLoad();
        m_Entity->AddEvent(EntityEvent::MeetFire,
                           {this, &CPassiveSpellProtectMeetFire::OnMeetFire});
    }
    void OnUnLoad() override {
        CPassiveSpellProtectValue::OnUnLoad();
        m_Entity->RemoveEvent(EntityEvent::MeetFire,
                              {this, &CPassiveSpellProtectMeetFire::OnMeetFire});
    }

private:
    void OnMeetFire(const EventArgs& /*args*/) { ResetShieldHitValue(); }
};

/// The flame thrower's heat shield, a share of its maximum health. Breaking it pays out oil and
/// a buff once a room; each room brings it back whole.
class CPassiveSpellShieldNew final : public CPassiveSpellProtectValue {
public:
    static constexpr int FXID_SHIELD = 4000025;

protected:
    void OnLoad() override {
        const Ref<EntityHeroFire> fire = m_Entity.As<EntityHeroFire>();
        if (!fire) {
            logging::Error("[CPassiveSpellShieldNew] OnInstall m_Entity is not EntityHero");
            return;
        }
        const std::vector<std::string> args = AloneArgs();
        if (args.size() < 3) {
            logging::Error("[CPassiveSpellShieldNew] OnInstall argCnt < 3");
            return;
        }
        hero = fire;
        PlayEffect();
        shieldvalue = AmountOf(args[0]);
        AddShield(shieldvalue);
        hero->DataEntity->AddShieldUpdateAction(
            {this, &CPassiveSpellShieldNew::OnShieldValueChange});
        ResetShieldHitValue();
        hero->mShieldData.Init(args);
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellShieldNew::OnGotoNextRoom};
    }

    void OnUnLoad() override {
        CPassiveSpellProtectValue::OnUnLoad();
        shieldvalue = 0;
        if (!hero) return;
        HideEff();
        hero->DataEntity->RemoveShieldValueAction(
            {this, &CPassiveSpellShieldNew::OnShieldValueChange});
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellShieldNew::OnGotoNextRoom};
        hero->mShieldData.Dispose();
        hero = nullptr;
    }

    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        const size_t count = AloneArgs().size();
        if (attrIdx < 0 || static_cast<size_t>(attrIdx) >= count) {
            logging::Error(
                "[CPassiveSpellShieldNew] OnModifyAttr attrIdx out of range, attrIdx = {}",
                attrIdx);
            return;
        }
        if (!hero) return;
        hero->mShieldData.InitArg(attrIdx, attrStr);
        if (attrIdx != 0) return;
        const int64_t amount = AmountOf(attrStr);
        AddShield(amount - shieldvalue);
        shieldvalue = amount;
    }

private:
    /// A percent of the maximum health, cut toward zero. One past the 64-bit range is held at its
    /// edge rather than turned into the smallest number, which would be a shield of minus health.
    int64_t AmountOf(std::string_view percent) const {
        const float share = script_args::Float("CPassiveSpellShieldNew", percent);
        return num::Saturate<int64_t>(static_cast<double>(
            share * static_cast<float>(hero->DataEntity->GetHpMaxValue()) / 100));
    }

    void PlayEffect() {
        if (!mEffGo) mEffGo = ShowOn(*hero, CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FXID_SHIELD));
    }

    void HideEff() {
        if (mEffGo) CGameMgr::EffectCache(mEffGo);
        mEffGo = nullptr;
    }

    void OnShieldValueChange(int64_t value) {
        if (value > 0) return;
        HideEff();
        if (!mCanTrigEff || !hero) return;
        mCanTrigEff = false;
        hero->mShieldData.Apply(*hero);
    }

    void OnGotoNextRoom(const CRoomInfo& /*room*/) {
        ResetShieldHitValue();
        PlayEffect();
        mCanTrigEff = true;
    }

    Ref<EntityHeroFire> hero;
    Ref<SceneObject> mEffGo;
    bool mCanTrigEff = true;  // the break's reward is still to come in this room
};

[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellProtectCnt>("ProtectCnt") &&
    Scripts::Add<CPassiveSpellProtectCntLayerReset>("ProtectCntLayerReset") &&
    Scripts::Add<CPassiveSpellProtectCntMeetBoss>("ProtectCntMeetBoss") &&
    Scripts::Add<CPassiveSpellProtectValue>("ProtectValue") &&
    Scripts::Add<CPassiveSpellProtectValueLayerReset>("ProtectValueLayerReset") &&
    Scripts::Add<CPassiveSpellProtectMeetFire>("ProtectMeetFire") &&
    Scripts::Add<CPassiveSpellShieldNew>("ShieldNew");

}  // namespace
