// Scripts of close contact: three widen or use the hot part of the flame thrower's flame, and one
// answers a monster that touches the hero's body.

#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/buffs/buff_settings.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

// The event key has to be the same in AddEvent and RemoveEvent, or the handler would stay hooked.
constexpr char kBodyHit[] = "2";

/// The owner as the flame thrower, or an error naming the operation.
Ref<EntityHeroFire> FireHero(const Ref<CEntityBase>& owner, const std::string& script,
                             const char* operation) {
    // A failed cast is reported and then handed back as null, so a caller has to test the result
    // before using it.
    const Ref<EntityHeroFire> hero = owner.As<EntityHeroFire>();
    if (!hero) logging::Error("[{}] {} m_Entity is not EntityHeroFire", script, operation);
    return hero;
}

/// The flame's hot part reaches further.
class CPassiveSpellAddHotArea final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const Ref<EntityHeroFire> hero = FireHero(m_Entity, FileName(), "OnInstall");
        const auto args = AloneArgs();
        // Without the argument nothing is changed and mAddDistance stays 0, which makes the later
        // SetDistance(0) at unload a change of nothing.
        if (!hero || args.empty()) return;
        SetDistance(*hero, parse::Float(args[0]));
    }
    // Only argument 0 means something here. The cast is done without FireHero, so an owner of
    // another kind is passed over with no log line.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        const Ref<EntityHeroFire> hero = m_Entity.As<EntityHeroFire>();
        if (!CheckArgIndex(attrIdx, AloneArgs().size()) || attrIdx != 0 || !hero) return;
        SetDistance(*hero, parse::Float(attrStr));
    }
    void OnUnLoad() override {
        if (const Ref<EntityHeroFire> hero = FireHero(m_Entity, FileName(), "OnUnLoad"))
            SetDistance(*hero, 0);
    }

private:
    /// Changes the hero's reach by the difference, so that what it adds can be taken back.
    void SetDistance(EntityHeroFire& hero, float distance) {
        // Taking off the old share while adding the new one lets several scripts widen the same
        // reach and leave in whatever order. From a reach of 5, a distance of 2 gives 7; changed
        // to 3 it gives 7 + 3 - 2 = 8; at unload 8 + 0 - 3 = 5 again. Writing the reach outright
        // would wipe out the share of the others.
        hero.SetHotColidDis(hero.HotColidDis() + distance - mAddDistance);
        mAddDistance = distance;
    }

    // What this script has put into the hero's reach so far. It must change together with the
    // reach, or the next difference comes out wrong.
    float mAddDistance = 0;
};

/// A further reach of the hot part, whose hits give buffs.
class CPassiveSpellHotAreabuff final : public CPassiveSpell {
protected:
    void OnLoad() override {
        hero = FireHero(m_Entity, FileName(), "OnInstall");
        const auto args = AloneArgs();
        if (!hero || args.size() < 2) {
            // A null hero is the sign that nothing was hooked. OnModifyAttr and OnUnLoad stop on
            // it, so a load that ended here is neither changed nor taken back.
            hero = nullptr;
            return;
        }
        for (const int id : CDTMgr::SpliteStrToInt(args[0], ';')) mBuffIDList.push_back(id);
        SetDistance(parse::Float(args[1]));
        hero->HotColidCb += {this, &CPassiveSpellHotAreabuff::OnHotColid};
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        // The hero test matters apart from the cast: the owner can be a flame thrower while the
        // load stopped for want of arguments, and SetDistance uses hero without a test.
        if (!FireHero(m_Entity, FileName(), "OnModifyAttr") ||
            !CheckArgIndex(attrIdx, AloneArgs().size()) || !hero)
            return;
        // The new text replaces the whole list instead of adding to it; the next hot hit already
        // sends the new ids.
        if (attrIdx == 0) mBuffIDList = CDTMgr::SpliteStrToInt(attrStr, ';');
        if (attrIdx == 1) SetDistance(parse::Float(attrStr));
    }
    void OnUnLoad() override {
        if (!FireHero(m_Entity, FileName(), "OnUnLoad") || !hero) return;
        // The reach is given back and the callback removed while hero is still set, since both go
        // through it; clearing it comes last.
        SetDistance(0);
        mBuffIDList.clear();
        hero->HotColidCb -= {this, &CPassiveSpellHotAreabuff::OnHotColid};
        hero = nullptr;
    }

private:
    void SetDistance(float distance) {
        hero->SetHotColidDis(hero->HotColidDis() + distance - mAddDistance);
        mAddDistance = distance;
    }
    void OnHotColid(const Ref<CEntityBase>& entity) {
        // Each id in the list is sent on every hot hit, with no cool-down here. An id written
        // twice is sent twice, and an empty list sends nothing.
        for (const int id : mBuffIDList) CBattleGame::SendBuff(entity, hero, id);
    }

    Ref<EntityHeroFire> hero;  // once hooked
    std::vector<int> mBuffIDList;
    float mAddDistance = 0;
};

/// A hot hit, then a new move: oil back and a buff, once a cool-down.
class CPassiveSpellVoid final : public CPassiveSpell {
public:
    static constexpr int kSound = 3100061;

protected:
    void OnLoad() override {
        hero = FireHero(m_Entity, FileName(), "OnInstall");
        if (!hero) return;
        const auto args = AloneArgs();
        // All three arguments are required. Clearing hero marks the script as not hooked, so
        // OnUnLoad does not remove a callback that was never added.
        if (args.size() < 3) {
            logging::Error("[CPassiveSpellVoid] OnInstall argCnt < 3");
            hero = nullptr;
            return;
        }
        // Load and later changes share ReadArg, so both read an argument in the same way: buff id,
        // cool-down in seconds, oil given back.
        for (size_t index = 0; index < 3; ++index) ReadArg(static_cast<int>(index), args[index]);
        hero->WalkCtrl->MoveStartOnceCb += {this, &CPassiveSpellVoid::OnMoveStart};
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        // No hero is needed here, because ReadArg only stores numbers that OnMoveStart reads at
        // the next move.
        if (CheckArgIndex(attrIdx, AloneArgs().size())) ReadArg(attrIdx, attrStr);
    }
    void OnUnLoad() override {
        if (hero && hero->WalkCtrl)
            hero->WalkCtrl->MoveStartOnceCb -= {this, &CPassiveSpellVoid::OnMoveStart};
        hero = nullptr;
    }

private:
    void ReadArg(int index, const std::string& text) {
        if (index == 0) mBuffID = parse::Int(text);
        if (index == 1) mCD = parse::Float(text);
        if (index == 2) mOilRecover = parse::Float(text);
    }
    void OnMoveStart() {
        const float now = CGameUpdater::TimeAlive();
        // The time of the last trigger is kept on the hero, not in this script, so loading the
        // skill again on the same hero does not by itself restart the cool-down. The limit is
        // inclusive: with mCD 5 and a trigger at 10, a move at 14 gives nothing and one at 15
        // does.
        if (hero->HotColidMark && now - hero->LastSpeedBuffTrigTime >= mCD) {
            hero->LastSpeedBuffTrigTime = now;
            hero->UpdateOil(mOilRecover);
            SoundManager::Instance().PlayBattleSpecial(kSound);
            CBattleGame::SendBuff(hero, mBuffID);
        }
        // The mark is cleared at each move start, also when the cool-down refused it. A hot hit
        // therefore counts for the next move only and is not saved until the cool-down ends.
        hero->HotColidMark = false;
    }

    Ref<EntityHeroFire> hero;
    float mCD = 0;  // seconds
    int mBuffID = 0;
    float mOilRecover = 0;
};

/// A monster that touches the hero sets off the skill's buff rules a moment later.
class CPassiveSpellEmergeVoid final : public CPassiveSpell {
public:
    static constexpr int kSound = 3100027;
    static constexpr float kDelay = 0.3f;
    static constexpr char kWarning[] = "effect/Player/1001/WarnMiss";

protected:
    void OnLoad() override {
        if (!m_Entity.As<CEntityHero>()) {
            logging::Error("[CPassiveSpellEmergeVoid] OnInstall m_Entity is not EntityHero");
            return;
        }
        const auto args = AloneArgs();
        // The argument is in milliseconds, so 5000 becomes 5 seconds. With no arguments the
        // cool-down is 0.
        mCD = args.empty() ? 0 : parse::Float(args[0]) / 1000;
        // Every argument after the first is one rule, its parts separated by semicolons. Argument
        // 1 goes to mDataList[0], and OnModifyAttr relies on that shift by one.
        for (size_t index = 1; index < args.size(); ++index) {
            mDataList.emplace_back();
            mDataList.back().Init(CDTMgr::SpliteStrToString(args[index], ';'));
        }
        hooked = true;
        m_Entity->AddEvent(kBodyHit, {this, &CPassiveSpellEmergeVoid::OnBodyHit});
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (attrIdx == 0) {
            mCD = parse::Float(attrStr) / 1000;
        } else if (attrIdx >= 1 && static_cast<size_t>(attrIdx) <= mDataList.size()) {
            // The rule is emptied before it is read again, so no value of the old text can remain
            // where the new one sets none. With two rules loaded, indexes 1 and 2 are accepted.
            mDataList[attrIdx - 1] = {};
            mDataList[attrIdx - 1].Init(CDTMgr::SpliteStrToString(attrStr, ';'));
        } else {
            CheckArgIndex(attrIdx, 0);
        }
    }
    void OnUnLoad() override {
        if (!m_Entity.As<CEntityHero>()) {
            logging::Error("[CPassiveSpellEmergeVoid] OnUnLoad m_Entity is not EntityHero");
            return;
        }
        if (hooked) m_Entity->RemoveEvent(kBodyHit, {this, &CPassiveSpellEmergeVoid::OnBodyHit});
        hooked = false;
        mDataList.clear();
        // The delayed rules use m_Entity and mDataList, so a contact still waiting is dropped
        // along with them.
        pending.Kill();
        if (mEff) CGameMgr::EffectCache(mEff);
        mEff = nullptr;
    }

private:
    void OnBodyHit(const EventArgs& args) {
        if (args.Count() < 1) return;
        const Ref<CEntityBase> toucher = args.GetRef<CEntityBase>(0);
        const float now = CGameUpdater::TimeAlive();
        // The limit is strict, unlike that of CPassiveSpellVoid: with mCD 5 and a trigger at 20, a
        // contact at 25 is still ignored. A refused contact does not move the time, so steady
        // touching cannot push the next trigger back.
        if (now - mLastTrigTime <= mCD) return;
        mLastTrigTime = now;
        ShowWarning();
        // The lambda holds its own reference to the toucher, but reads mDataList when the delay
        // ends. A rule changed within those 0.3 seconds is applied in its new form.
        pending = tween::Delay(kDelay, {this, [this, toucher] {
                                            for (const BuffTargetData& rule : mDataList)
                                                rule.Apply(m_Entity, toucher);
                                        }});
    }
    void ShowWarning() {
        m_Entity->PlaySound(kSound);
        // The effect is fetched once and kept for later contacts, which only play its particles
        // again. It is hung on the body only at that first fetch.
        if (!mEff) {
            mEff = CGameMgr::EffectGet(kWarning);
            if (mEff && m_Entity->BodyObj && m_Entity->BodyObj->EffectMask) {
                mEff->SetParent(m_Entity->BodyObj->EffectMask);
                mEff->SetLocalPosition({});
            }
        }
        if (!mEff) return;
        for (const Ref<ParticleSystem>& particle : mEff->GetComponentsInChildren<ParticleSystem>())
            particle->Play(ParticleSystem::Reach::Self);
    }

    float mCD = 0;  // seconds
    float mLastTrigTime = 0;
    std::vector<BuffTargetData> mDataList;
    Ref<SceneObject> mEff;
    Tween pending;  // the rules of the last contact; forgetting the skill drops them
    bool hooked = false;
};

// Each name is the key under which its class is registered. The && chain stops at the first Add
// that returns false, and the classes after it would then not be added.
[[maybe_unused]] const bool registered = Scripts::Add<CPassiveSpellAddHotArea>("AddHotArea") &&
                                         Scripts::Add<CPassiveSpellHotAreabuff>("HotAreabuff") &&
                                         Scripts::Add<CPassiveSpellVoid>("Void") &&
                                         Scripts::Add<CPassiveSpellEmergeVoid>("EmergeVoid");

}  // namespace
