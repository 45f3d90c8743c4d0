// Scripts that act when their owner kills a monster: a bomb left on the spot, at once or a moment
// later, a debuff for the monsters around the dead one, or a part body raised from it.

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/satellites/entity_body_base.h"
#include "battle/session/battle_game.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "battle/spell/trig_goods.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "core/game/game_mgr.h"
#include "core/timing/c_action.h"
#include "engine/scene/scene_object.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

constexpr char kMonsterDead[] = "20";

/// Hooks the owner's kills.
class KillScript : public CPassiveSpell {
protected:
    void Subscribe() {
        subscribed = true;
        m_Entity->AddEvent(kMonsterDead, {this, &KillScript::OnKill});
    }
    void OnUnLoad() override {
        if (subscribed && m_Entity)
            m_Entity->RemoveEvent(kMonsterDead, {this, &KillScript::OnKill});
        subscribed = false;
    }
    virtual void DeadAction(const Ref<CEntityBase>& dead) = 0;

    /// The bomb of its class, where `at` is, with its triggers started.
    void PlaceBomb(Vec3 at, const std::vector<float>& args) {
        const Ref<SceneObject> bomb = CGameMgr::EffectGet(
            Format("Assets/DynamicAssets/Resource/CreateSkill/{0}.tpl", FileName()));
        if (!bomb) return;
        bomb->SetPosition(at);
        CPassiveSpellTrigGoodAttr::Add(m_Entity, bomb, true, args);
    }

private:
    void OnKill(const EventArgs& args) {
        if (args.Count() < 1) return;
        if (const Ref<CEntityBase> dead = args.GetRef<CEntityBase>(0)) DeadAction(dead);
    }

    bool subscribed = false;
};

/// A bomb where the monster died; its triggers do the hitting.
class CPassiveSpellDieBomb final : public KillScript {
protected:
    void OnLoad() override {
        if (m_Entity) Subscribe();
    }
    void DeadAction(const Ref<CEntityBase>& dead) override { PlaceBomb(dead->Position(), {}); }
};

/// A bomb 0.1 s after each kill, one after another, where the body is by then.
class CPassiveSpellMonsDieBomb final : public KillScript {
public:
    static constexpr float kDelay = 0.1f;

protected:
    void OnLoad() override {
        hitratio = script_args::Float(FileName(), SkillArgs(), 0);
        action.Initialize();
        if (m_Entity) Subscribe();
    }
    void OnUnLoad() override {
        KillScript::OnUnLoad();
        action.Dispose();
    }
    void DeadAction(const Ref<CEntityBase>& dead) override {
        action.AddActionWaitDelegate(kDelay,
                                     [this, dead] { PlaceBomb(dead->Position(), {hitratio}); });
    }

private:
    float hitratio = 0;
    CAction action{this};
};

/// A debuff for the monsters around the one that died.
class CPassiveSpellRangeBuff final : public KillScript {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        if (args.size() < 2) {
            logging::Error("CPassiveSpellRangeBuff .Length = {}", args.size());
            return;
        }
        const auto reach = parse::TryFloat(args[0]);
        const auto id = parse::TryInt(args[1]);
        if (!reach || !id || !m_Entity) return;
        range = *reach;
        debuffid = *id;
        Subscribe();
    }
    void DeadAction(const Ref<CEntityBase>& dead) override {
        for (const Ref<CEntityBase>& monster :
             CEntityManager::Current().GetRoundEntities(dead, range, false))
            CBattleGame::SendBuff(monster, m_Entity, debuffid);
    }

private:
    float range = 0;
    int debuffid = 0;
};

/// Now and then a kill raises an allied part body from the dead monster. The owner's data draws
/// among its death calls by weight; the call stays with it after the skill is forgotten.
class CPassiveSpellSeparate : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        for (const std::string& text : SkillArgs()) {
            const GoodData data = CDT_Goods_Goods::GetGoodData(text);
            if (data.goodType == "CallID") {
                partid = static_cast<int>(data.value);
            } else if (data.goodType == "Time") {
                time = static_cast<float>(data.value) / 1000;
            } else if (data.goodType == "Weight") {
                weight = static_cast<int>(data.value);
            } else {
                mAttrs.push_back(data);
            }
        }
        m_Entity->DataEntity->AddDeadCall(
            {.weight = weight, .OnDead = {this, &CPassiveSpellSeparate::DeadAction}});
    }
    virtual void OnDeadAction(const Ref<CEntityBase>& /*deadentity*/,
                              const Ref<CEntityBodyBase>& /*partbody*/) {}

private:
    void DeadAction(const Ref<CEntityBase>& dead) {
        if (!dead || !m_Entity) return;
        const Ref<CEntityBodyBase> body = m_Entity->CreatePartBody(partid, dead->Position(), time);
        if (!body) return;
        body->SetEntityType(EEntityType::PartBody);
        OnDeadAction(dead, body);
        for (const GoodData& data : mAttrs) body->DataEntity->ExcuteAttributes(data);
    }

    int partid = 0;
    float time = 0;  // seconds
    int weight = 1;
    std::vector<GoodData> mAttrs;
};

[[maybe_unused]] const bool registered = Scripts::Add<CPassiveSpellDieBomb>("DieBomb") &&
                                         Scripts::Add<CPassiveSpellMonsDieBomb>("MonsDieBomb") &&
                                         Scripts::Add<CPassiveSpellRangeBuff>("RangeBuff") &&
                                         Scripts::Add<CPassiveSpellSeparate>("Separate");

}  // namespace
