// Scripts that grant something only while a condition holds, or at one moment: an attribute or
// attack speed while health is low, resistance while standing still, an attribute for a while
// after each room change, the skill's own attributes up to a room, a heal for each cleared room.
// Each grant is guarded, so it is given and taken back at most once however often it is reported.

#include <exception>

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/parse.h"
#include "base/registry.h"
#include "base/text.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/room_info.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/skill_util.h"
#include "battle/spell/spell.h"
#include "config/facades/goods_tables.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/timing/sequence_pool.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

constexpr char kMove[] = "14";
constexpr char kHPChange[] = "18";

/// A goods text read twice: once to give and once, negated, to take back.
struct Grant {
    GoodData add, remove;
    bool applied = false;

    void Read(const std::string& text) {
        add = CDT_Goods_Goods::GetGoodData(text);
        remove = CDT_Goods_Goods::GetGoodData(text);
        remove.value = -remove.value;
    }
    void Set(CEntityBase& owner, bool on) {
        if (on == applied) return;
        applied = on;
        owner.DataEntity->ExcuteAttributes(on ? add : remove);
    }
};

/// An attribute while health is below a share (the argument is a percent, strictly below).
class CPassiveSpellHpLowAddAttr final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        const int skill = m_SkillCfg ? m_SkillCfg->iSkillID : 0;
        if (args.size() != 2) return Fail(Format(":{0} args.length:{1}", skill, args.size()));
        const auto threshold = parse::TryFloat(args[0]);
        if (!threshold) return Fail(Format(":{0} args[0]", skill));
        if (!TryRead(args[1])) return Fail(Format("SkillID:{0}", skill));
        if (!m_Entity) return;
        hppercent = *threshold / 100;
        m_Entity->AddEvent(kHPChange, {this, &CPassiveSpellHpLowAddAttr::OnChangeHP});
        bInit = true;
    }
    void OnUnLoad() override {
        if (!bInit || !m_Entity) return;
        m_Entity->RemoveEvent(kHPChange, {this, &CPassiveSpellHpLowAddAttr::OnChangeHP});
        grant.Set(*m_Entity, false);
    }

private:
    static void Fail(const std::string& detail) {
        logging::Error("CPassiveSpellHpLowAddAttr err ", detail);
    }

    /// Whether the goods text reads as an attribute: a key, a sign and a number. The goods
    /// parser reports a text of another shape itself.
    bool TryRead(const std::string& goods) {
        try {
            grant.Read(goods);
        } catch (const std::exception&) {
            return false;
        }
        return text::Split(goods, ' ').size() >= 3;
    }

    void OnChangeHP(const EventArgs& args) {
        if (args.Count() >= 4) grant.Set(*m_Entity, hppercent > args.Get<float>(2));
    }

    float hppercent = 0;  // a fraction
    Grant grant;
    bool bInit = false;
};

/// Attack speed while health is at or below a fraction.
class CPassiveSpellLowHpSpeedUp final : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        m_Entity->AddEvent(kHPChange, {this, &CPassiveSpellLowHpSpeedUp::OnChangeHP});
        const auto args = SkillArgs();
        percent = script_args::Float(FileName(), args, 0);
        speed = script_args::Long(FileName(), args, 1);
    }
    void OnUnLoad() override {
        if (!m_Entity) return;
        m_Entity->RemoveEvent(kHPChange, {this, &CPassiveSpellLowHpSpeedUp::OnChangeHP});
        Use(false);
    }

private:
    void OnChangeHP(const EventArgs& args) {
        if (args.Count() > 3) Use(percent >= args.Get<float>(2));
    }
    void Use(bool on) {
        if (on == bUse) return;
        bUse = on;
        m_Entity->DataEntity->ExcuteAttributes("AttackSpeed%", on ? speed : -speed);
    }

    float percent = 0;  // 0 to 1
    int64_t speed = 0;  // hundredths of a percent
    bool bUse = false;
};

/// Damage resistance, with its effect, from the end of a move to the start of the next.
class CPassiveSpellStayAddResist final : public CPassiveSpell {
public:
    static constexpr int kStandEffect = 3100013;

protected:
    void OnLoad() override {
        if (!m_Entity) return;
        m_Entity->AddEvent(kMove, {this, &CPassiveSpellStayAddResist::OnMoveEvent});
        percent = script_args::Long(FileName(), SkillArgs(), 0);
    }
    void OnUnLoad() override {
        if (!m_Entity) return;
        m_Entity->RemoveEvent(kMove, {this, &CPassiveSpellStayAddResist::OnMoveEvent});
        RemoveDefence();
    }

private:
    void OnMoveEvent(const EventArgs& args) {
        if (args.Count() < 1) return;
        if (args.Get<bool>(0)) {
            RemoveDefence();
        } else {
            AddDefence();
        }
    }
    void AddDefence() {
        if (bUse) return;
        bUse = true;
        m_Entity->DataEntity->ExcuteAttributes("DamageResist%", percent);
        obj = m_Entity->PlayEffect(kStandEffect);
    }
    void RemoveDefence() {
        if (!bUse) return;
        bUse = false;
        m_Entity->DataEntity->ExcuteAttributes("DamageResist%", -percent);
        if (obj) CGameMgr::EffectCache(obj);
        obj = nullptr;
    }

    int64_t percent = 0;  // hundredths of a percent
    bool bUse = false;
    Ref<SceneObject> obj;
};

/// An attribute for a few seconds after each room change; the first timer to end takes it back.
class CPassiveSpellNewRoomAddAttr final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        const int skill = m_SkillCfg ? m_SkillCfg->iSkillID : 0;
        const auto fail = [](const std::string& detail) {
            logging::Error("CPassiveSpellNewRoomAddAttr", detail);
        };
        if (args.size() != 2)
            return fail(Format("SkillID:{0} args.length:{1} != 2", skill, args.size()));
        const auto seconds = parse::TryFloat(args[0]);
        if (!seconds) return fail(Format("SkillID:{0} args[0] is not a float type.", skill));
        if (args[1].empty()) return fail(Format("SkillID:{0} args[1] is null.", skill));
        if (!m_Entity) return;
        time = *seconds;
        grant.Read(args[1]);
        subscribed = true;
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellNewRoomAddAttr::OnGotoNextRoom};
    }
    void OnUnLoad() override {
        if (!subscribed) return;
        mSeqPool.Clear();
        update_attribute(0);
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellNewRoomAddAttr::OnGotoNextRoom};
        subscribed = false;
    }

private:
    void OnGotoNextRoom(const CRoomInfo&) {
        update_attribute(1);
        mSeqPool.Add(tween::Delay(time, {this, [this] { update_attribute(0); }}));
    }
    void update_attribute(int on) {
        if (m_Entity) grant.Set(*m_Entity, on != 0);
    }

    float time = 0;  // seconds
    Grant grant;
    Ko::Util::SequencePool mSeqPool;
    bool subscribed = false;
};

/// Keeps its row's attributes only up to a room: entering a later one unloads the script.
class CPassiveSpellSpeedUpLevel final : public CPassiveSpell {
protected:
    void OnLoad() override {
        level = script_args::Int(FileName(), SkillArgs(), 0);
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellSpeedUpLevel::OnGotoNextRoom};
    }
    void OnUnLoad() override {
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellSpeedUpLevel::OnGotoNextRoom};
    }

private:
    void OnGotoNextRoom(const CRoomInfo& room) {
        if (room.RoomID > level) UnLoad();
    }

    int level = 0;  // the last room it lasts through
};

/// Heals the hero by a rule each time a room of the rule's kind is cleared.
class CPassiveSpellLevelRecover final : public CPassiveSpell {
public:
    static constexpr char kEffect[] = "effect/heroskill/1001/OrderLife";
    static constexpr int kSound = 3100028;

protected:
    void OnLoad() override {
        hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellLevelRecover] OnInstall m_Entity is not EntityHero");
            return;
        }
        mRecoverData = {};
        mRecoverData.Init(AloneArgs());
        hero->Action_OnPassRoom += {this, &CPassiveSpellLevelRecover::OnPassRoom};
    }
    void OnUnLoad() override {
        if (!hero) {
            logging::Error("[CPassiveSpellLevelRecover] OnUnLoad m_Entity is not EntityHero");
            return;
        }
        hero->Action_OnPassRoom -= {this, &CPassiveSpellLevelRecover::OnPassRoom};
        if (mEffRecover) CGameMgr::EffectCache(mEffRecover);
        mEffRecover = nullptr;
    }

private:
    void OnPassRoom(LayerRecoverCheckType type) {
        if (type != mRecoverData.mCheckType || !hero) return;
        // The rule's sign is not applied: its amount is a heal as it stands. One past the 64-bit
        // range is held at its edge, so that a heal never turns into the smallest number.
        const int64_t amount = num::ToLong(CSkillUtil::GetAttrNumByFormuStr(mRecoverData, *hero));
        CBattleGame::CreateHPChanger(hero, hero, {.attack_Real = amount, .type = EAttackType::Add});
        hero->ChangeHP(hero, amount);
        if (!mEffRecover && hero->BodyObj && hero->BodyObj->EffectMask) {
            mEffRecover = CGameMgr::EffectGet(kEffect);
            if (mEffRecover) {
                mEffRecover->SetParent(hero->BodyObj->EffectMask);
                mEffRecover->SetLocalPosition({});
            }
        }
        if (mEffRecover) CEntityHero::ShowLevelRecoverEff(mEffRecover, true);
        hero->PlaySound(kSound);
    }

    Ref<CEntityHero> hero;
    LayerRecoverData mRecoverData;
    Ref<SceneObject> mEffRecover;  // made at the first heal, and kept
};

[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellHpLowAddAttr>("HpLowAddAttr") &&
    Scripts::Add<CPassiveSpellLowHpSpeedUp>("LowHpSpeedUp") &&
    Scripts::Add<CPassiveSpellStayAddResist>("StayAddResist") &&
    Scripts::Add<CPassiveSpellNewRoomAddAttr>("NewRoomAddAttr") &&
    Scripts::Add<CPassiveSpellSpeedUpLevel>("SpeedUpLevel") &&
    Scripts::Add<CPassiveSpellLevelRecover>("LevelRecover");

}  // namespace
