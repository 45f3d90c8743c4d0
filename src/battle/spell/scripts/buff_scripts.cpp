// Scripts that send a buff when something happens: a dodge, a kill, a hit either way, every frame
// to those close by, every second to everyone, or on a period to the owner. The receiver's buff
// manager decides what a buff arriving again means.

#include <string>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "config/schema/skill.h"
#include "core/timing/game_updater.h"
#include "core/timing/sequence_pool.h"
#include "core/timing/time_clock.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

// Event keys for AddEvent and RemoveEvent: a dodge, a hit either way and a kill, in this order.
constexpr char kMiss[] = "6";
constexpr char kHitted[] = "10";
constexpr char kKill[] = "22";

// Health under 1 counts as dead, as does an entity that is null or has no data.
bool Alive(const Ref<CEntityBase>& entity) {
    return entity && entity->DataEntity && entity->DataEntity->CurrentHP >= 1;
}

/// Gives the owner a buff each time it dodges.
class CPassiveSpellAddBuffAtMiss final : public CPassiveSpell {
protected:
    void OnLoad() override {
        buffid = script_args::Int(FileName(), SkillArgs(), 0);
        if (m_Entity) m_Entity->AddEvent(kMiss, {this, &CPassiveSpellAddBuffAtMiss::OnMiss});
    }
    // Removal passes the same key, object and method as OnLoad did, since together they identify
    // the handler.
    void OnUnLoad() override {
        if (m_Entity) m_Entity->RemoveEvent(kMiss, {this, &CPassiveSpellAddBuffAtMiss::OnMiss});
    }

private:
    // The owner is both the receiver and the sender of the buff.
    void OnMiss(const EventArgs&) { CBattleGame::SendBuff(m_Entity, m_Entity, buffid); }

    int buffid = 0;
};

/// Gives the hero a buff for each kill.
class CPassiveSpellKillMonsAddBuff final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const Ref<CEntityHero> owner = m_Entity.As<CEntityHero>();
        if (!owner) {
            logging::Error("[CPassiveSpellKillMonsAddBuff] OnLoad m_Entity is not EntityHero");
            return;
        }
        const auto args = AloneArgs();
        if (args.empty()) {
            logging::Error("[CPassiveSpellKillMonsAddBuff] OnLoad argCnt < 1");
            return;
        }
        mBuffID = script_args::Int(FileName(), args[0]);
        // Set only when the arguments are there and just before subscribing, so that OnUnLoad can
        // take a non-null hero as proof of a subscription.
        hero = owner;
        hero->AddEvent(kKill, {this, &CPassiveSpellKillMonsAddBuff::OnKillAction});
    }
    void OnUnLoad() override {
        if (hero) hero->RemoveEvent(kKill, {this, &CPassiveSpellKillMonsAddBuff::OnKillAction});
        hero = nullptr;
    }
    // Only argument 0 means anything here. The new buff applies from the next kill on; buffs
    // already sent are not touched.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (CheckArgIndex(attrIdx, AloneArgs().size()) && attrIdx == 0)
            mBuffID = script_args::Int(FileName(), attrStr);
    }

private:
    // An event with fewer than two arguments is ignored, and so is one whose first entity is the
    // battle's own hero.
    void OnKillAction(const EventArgs& args) {
        if (args.Count() < 2 || args.GetRef<CEntityBase>(0) == CGameBattleMgr::Instance().EntSelf())
            return;
        CBattleGame::SendBuff(m_Entity, m_Entity, mBuffID);
    }

    Ref<CEntityHero> hero;  // only once subscribed
    int mBuffID = 0;
};

/// Sends a buff to the other party of every hit that the owner takes or deals. The owner is left
/// out: healing itself makes it the other party of its own change.
class HitPartyScript : public CPassiveSpell {
protected:
    // Uses m_Entity without a check, so a subclass has to test it first. It must also set the flag
    // `subscribed` itself, or OnUnLoad will leave the handler in place.
    void Subscribe() { m_Entity->AddEvent(kHitted, {this, &HitPartyScript::OnHitted}); }
    void OnUnLoad() override {
        if (subscribed && m_Entity)
            m_Entity->RemoveEvent(kHitted, {this, &HitPartyScript::OnHitted});
        subscribed = false;
    }
    // Called only with a living party that is not the owner. The event's arguments come along for
    // subclasses that need more than the party.
    virtual void Send(const Ref<CEntityBase>& party, const EventArgs& args) = 0;

    bool subscribed = false;

private:
    // Comparing with the owner first also drops the owner's own healing before its health is
    // looked at.
    void OnHitted(const EventArgs& args) {
        if (args.Count() < 1) return;
        const Ref<CEntityBase> party = args.GetRef<CEntityBase>(0);
        if (party != m_Entity && Alive(party)) Send(party, args);
    }
};

// The buff comes from the skill's first argument and is sent without naming a sender.
class CPassiveSpellIceArmour final : public HitPartyScript {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        if (args.empty()) {
            logging::Error("CPassiveSpellIceArmour err", Format("{0}", args.size()));
            return;
        }
        const auto id = parse::TryInt(args[0]);
        // An unreadable number leaves the script loaded but idle, without a log line. The test is
        // whether a number was read at all, so "0" passes.
        if (!id || !m_Entity) return;
        debuffid = *id;
        subscribed = true;
        Subscribe();
    }
    void Send(const Ref<CEntityBase>& party, const EventArgs&) override {
        CBattleGame::SendBuff(party, debuffid);
    }

private:
    int debuffid = 0;
};

// Sends one fixed buff and reads nothing from the skill's row, so it needs only an owner. Unlike
// CPassiveSpellIceArmour, it names the owner as the sender.
class CPassiveSpellRevengeIce final : public HitPartyScript {
public:
    static constexpr int kChill = 1022;

protected:
    void OnLoad() override {
        if (!m_Entity) return;
        subscribed = true;
        Subscribe();
    }
    void Send(const Ref<CEntityBase>& party, const EventArgs& args) override {
        // Asks for a second argument, which the base class does not require; a shorter event sends
        // nothing.
        if (args.Count() >= 2) CBattleGame::SendBuff(party, m_Entity, kChill);
    }
};

/// Every frame, a buff to everyone within reach of the owner, whatever their side.
class CPassiveSpellFireArmour final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        if (args.size() < 2) {
            logging::Error("CPassiveSpellFireArmour", Format("err {0}", args.size()));
            return;
        }
        const auto reach = parse::TryFloat(args[0]);
        const auto id = parse::TryInt(args[1]);
        // Both values are parsed before either is stored, so the script never runs with a range
        // but no buff. Again "0" counts as read.
        if (!reach || !id || !m_Entity) return;
        range = *reach;
        debuffid = *id;
        subscribed = true;
        // The updater now holds a callback into this object, so OnUnLoad has to take it out before
        // the script goes away.
        CGameUpdater::AddToUpdater({this, &CPassiveSpellFireArmour::OnUpdate});
    }
    void OnUnLoad() override {
        if (subscribed) CGameUpdater::RemoveFromUpdater({this, &CPassiveSpellFireArmour::OnUpdate});
        subscribed = false;
    }

private:
    // The elapsed time is ignored, so the number of sends follows the frame rate: at 60 frames a
    // second, someone who stays in reach is sent the buff 60 times in that second.
    void OnUpdate(float) {
        if (!m_Entity) return;
        for (const Ref<CEntityBase>& entity :
             CEntityManager::Current().GetRoundEntities(m_Entity, range, false))
            CBattleGame::SendBuff(entity, m_Entity, debuffid);
    }

    float range = 0;
    int debuffid = 0;
    bool subscribed = false;
};

/// Once a second, a buff to every entity of the battle.
class CPassiveSpellPoisonWear final : public CPassiveSpell {
protected:
    void OnLoad() override {
        debuffid = script_args::Int(FileName(), SkillArgs(), 0);
        // Period in seconds. The returned index is the only handle for stopping the clock, so it
        // has to be kept.
        clockindex = Ko::Util::TimeClock::Register(1, {this, &CPassiveSpellPoisonWear::OnAttack});
    }
    void OnUnLoad() override {
        if (clockindex != 0) Ko::Util::TimeClock::Unregister(clockindex);
        // 0 stands for "no clock", so a second unload does not unregister the same index again.
        clockindex = 0;
    }

private:
    void OnAttack() {
        // No test of side, distance or health: the owner is sent the buff too if the manager lists
        // it.
        for (const Ref<CEntityBase>& entity : CEntityManager::Current().GetEntities())
            CBattleGame::SendBuff(entity, m_Entity, debuffid);
    }

    int debuffid = 0;
    int64_t clockindex = 0;
};

/// A buff to the owner on a period.
class CPassiveSpellLoopAddBuff final : public CPassiveSpell {
protected:
    // Needs exactly two arguments, the period and the buff: "2.5" and "7" send buff 7 every 2.5
    // seconds. A missing or extra one stops the load with an error that names the skill, or 0 if
    // there is no configuration.
    void OnLoad() override {
        const auto args = SkillArgs();
        const int skill = m_SkillCfg ? m_SkillCfg->iSkillID : 0;
        // Returns nothing, which lets each check log and leave OnLoad in a single statement.
        const auto fail = [](const std::string& detail) {
            logging::Error("CPassiveSpellLoopAddBuff", detail);
        };
        if (args.size() != 2)
            return fail(Format("SkillID:{0} args.length:{1} != 2", skill, args.size()));
        const auto period = parse::TryFloat(args[0]);
        if (!period) return fail(Format("SkillID:{0} args[0] is not a float type.", skill));
        const auto id = parse::TryInt(args[1]);
        if (!id) return fail(Format("SkillID:{0} args[1] is not a int type.", skill));
        // Reached only when both arguments were read, so a bad row starts no timer.
        time = *period;
        buffid = *id;
        mSeqPool.Add(tween::Every(time, {this, &CPassiveSpellLoopAddBuff::OnPeriod}));
    }
    // The pool holds the repeating timer, which calls into this object; clearing it here keeps the
    // timer from outliving the script.
    void OnUnLoad() override { mSeqPool.Clear(); }

private:
    void OnPeriod() { CBattleGame::SendBuff(m_Entity, buffid); }

    float time = 0;  // seconds
    int buffid = 0;
    Ko::Util::SequencePool mSeqPool;
};

// The calls are chained, so each Add runs only if the one before returned true; a failed one would
// leave all after it unregistered. The strings are the names by which skills find the scripts.
[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellAddBuffAtMiss>("AddBuffAtMiss") &&
    Scripts::Add<CPassiveSpellKillMonsAddBuff>("KillMonsAddBuff") &&
    Scripts::Add<CPassiveSpellIceArmour>("IceArmour") &&
    Scripts::Add<CPassiveSpellRevengeIce>("RevengeIce") &&
    Scripts::Add<CPassiveSpellFireArmour>("FireArmour") &&
    Scripts::Add<CPassiveSpellPoisonWear>("PoisonWear") &&
    Scripts::Add<CPassiveSpellLoopAddBuff>("LoopAddBuff");

}  // namespace
