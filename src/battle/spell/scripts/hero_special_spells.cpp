// Skills that give a hero a mechanic of its own: extra lives, a rage at low health, strength
// beside walls and water, and a spell of invincibility that comes round again and again.

#include <algorithm>

#include "base/log.h"
#include "base/registry.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/media_tables.h"
#include "config/schema/skill.h"
#include "core/events/collider_listener.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "core/timing/sequence_pool.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "ui/widgets/effects/shader_effects.h"

namespace {

using Ko::Util::CGameUpdater;
using Scripts = Registry<CPassiveSpell, std::string>;

/// A hero's script that reads its own row's arguments, and reports its mistakes in its own words.
class HeroScript : public CPassiveSpell {
protected:
    // These are views, not copies, so the text behind them must outlive the script; the subclasses
    // pass string literals, which do.
    struct Texts {
        std::string_view notHero;  // its owner is no hero
        std::string_view fewArgs;  // its row has too few arguments
    };

    explicit HeroScript(Texts texts) : texts(texts) {}

    /// The owner as a hero with at least `least` arguments; else an error, and nothing.
    Ref<CEntityHero> Require(size_t least) const {
        // The cast yields null both for a missing owner and for one that is another kind of
        // entity, so a caller has a single test to make before it subscribes to events or touches
        // data.
        const Ref<CEntityHero> owner = m_Entity.As<CEntityHero>();
        if (!owner) {
            logging::Error("{}", texts.notHero);
            return nullptr;
        }
        if (AloneArgs().size() < least) {
            logging::Error("{}", texts.fewArgs);
            return nullptr;
        }
        return owner;
    }

    /// Whether `attrIdx` names one of the row's arguments; else an error.
    bool InRange(int attrIdx) const { return CheckArgIndex(attrIdx, AloneArgs().size()); }

    std::string_view Name() const { return FileName(); }

    /// Reads each of the row's arguments, in order, through `InitArg`.
    void ReadArgs() {
        // Works on its own copy of the list, so the loop's bounds and strings stay fixed whatever
        // an InitArg override does.
        const std::vector<std::string> args = AloneArgs();
        for (size_t i = 0; i < args.size(); ++i) InitArg(static_cast<int>(i), args[i]);
    }

    /// An argument changed in play is read again, when it names one of the row's.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        // The base class sees the change even when the index is out of range; only the rereading
        // through InitArg depends on the check.
        CPassiveSpell::OnModifyAttr(attrIdx, attrStr);
        if (InRange(attrIdx)) InitArg(attrIdx, attrStr);
    }

    /// Takes in the argument at `index`; a script that reads none keeps this.
    virtual void InitArg(int /*index*/, const std::string& /*arg*/) {}

    const Texts texts;
};

/// Extra lives: the hero lives on one point of health, and a blow that would kill it costs a life.
class CPassiveSpellPlayerRelife final : public HeroScript {
public:
    static constexpr int kRelifeBuff = 9408;
    static constexpr int kLivesEntry = 9000196;  // the skill modifier that carries the count

    CPassiveSpellPlayerRelife()
        : HeroScript({"[CPassiveSpellPlayerRelife] OnLoad m_Entity is not CEntityHero",
                      "[CPassiveSpellPlayerRelife] OnLoad argCnt < 1"}) {}

    int LifeNum() const { return mLifeNum; }
    // The one place that changes the count, so the hero's data, the network message and the local
    // field move together. Without a hero only the local field changes, which is why OnLoad sets
    // hero before calling this and OnUnLoad clears it after.
    void SetLifeNum(int n) {
        if (hero) {
            hero->DataEntity->RelifeNum = n;
            GameBattle_Module::GetModule().SendSynRelifeNum(n);
        }
        mLifeNum = n;
    }

protected:
    void OnLoad() override {
        hero = Require(1);
        if (!hero) return;
        SetLifeNum(script_args::Int(Name(), AloneArgs(), 0));
        CEntityData& data = *hero->DataEntity;
        const int64_t maxHp = data.MaxHP;
        // Takes off all but one point: a maximum of 500 gives "HPMax - 499". A maximum that is
        // already 1 gives "HPMax - 0", which changes nothing.
        data.ExcuteAttributes("HPMax - " + std::to_string(maxHp - 1));
        // The second argument is a difference, not a target. CurrentHP is read after the maximum
        // was cut, so if it still stands at 500 the change is -499, and if it has already dropped
        // to 1 the change is 0.
        hero->ChangeHPMust(Ref<CEntityBase>(hero), 1 - data.CurrentHP);
        hero->ShowRelifeNum(mLifeNum);
        CBattleGame::SendBuff(Ref<CEntityBase>(hero), kRelifeBuff);
        if (hero->IsSelf()) hero->mTSkillModifyDic[kLivesEntry] = std::to_string(mLifeNum);
    }

    void OnUnLoad() override {
        if (!hero) return;
        // Must run while hero is still set, or the zero would reach neither the hero's data nor
        // the network.
        SetLifeNum(0);
        hero->ShowRelifeNum(0);
        if (hero->IsSelf()) hero->mTSkillModifyDic.erase(kLivesEntry);
        hero = nullptr;
    }

    // Calls CPassiveSpell directly and not HeroScript, whose version would check the index a
    // second time and then call an InitArg that this class leaves empty.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        CPassiveSpell::OnModifyAttr(attrIdx, attrStr);
        if (!InRange(attrIdx)) return;
        // Only argument 0 holds the count. A change to another valid argument just shows the
        // present count again.
        if (attrIdx == 0) SetLifeNum(script_args::Int(Name(), attrStr));
        if (hero) hero->ShowRelifeNum(mLifeNum);
    }

    // Here the string is the count itself, with no index beside it. It is taken only for the
    // player's own hero, and the modifier entry is rewritten so that it keeps matching the count.
    void OnModifyAttrServer(const std::string& attrStr) override {
        const int n = script_args::Int(Name(), attrStr);
        if (!hero || !hero->IsSelf()) return;
        hero->ShowRelifeNum(n);
        SetLifeNum(n);
        hero->mTSkillModifyDic[kLivesEntry] = std::to_string(n);
    }

private:
    Ref<CEntityHero> hero;
    int mLifeNum = 0;
};

/// A buff held while the hero's health share meets a comparison, or while it lives on one point.
class CPassiveSpellPlayerBloodAngry final : public HeroScript {
public:
    CPassiveSpellPlayerBloodAngry()
        : HeroScript({"[CPassiveSpellPlayerBloodAngry] OnLoad m_Entity is not CEntityHero",
                      "[CPassiveSpellPlayerBloodAngry] OnLoad argCnt < 3"}) {}

protected:
    void OnLoad() override {
        hero = Require(3);
        if (!hero) return;
        // The arguments have to be read before the events are added and before SetEff, since both
        // paths use mBuffID and the threshold.
        ReadArgs();
        hero->AddEvent(EntityEvent::HPChange, {this, &CPassiveSpellPlayerBloodAngry::OnChangeHP});
        hero->AddEvent(EntityEvent::MaxHpChange,
                       {this, &CPassiveSpellPlayerBloodAngry::OnMaxHPChange});
        // A maximum cut to one point before this script loaded was announced before it was
        // listening, so that state is looked for directly. A later cut arrives through
        // OnMaxHPChange.
        if (hero->IsSelf() && hero->DataEntity->MaxHP == 1) SetEff();
    }

    void OnUnLoad() override {
        HeroScript::OnUnLoad();
        if (!hero) return;
        // Removal names the same object and method as AddEvent did in OnLoad, and needs hero, so
        // it comes before the reference is dropped.
        hero->RemoveEvent(EntityEvent::HPChange,
                          {this, &CPassiveSpellPlayerBloodAngry::OnChangeHP});
        hero->RemoveEvent(EntityEvent::MaxHpChange,
                          {this, &CPassiveSpellPlayerBloodAngry::OnMaxHPChange});
        hero = nullptr;
    }

private:
    void InitArg(int index, const std::string& arg) override {
        switch (index) {
            case 0: mCalcLogicStr = arg; break;
            // The argument is a whole percentage: "30" becomes 0.3, the same scale as the share
            // that Compare receives. The cast comes before the division because 30 / 100 in
            // integers would be 0.
            case 1: mTargetHpPer = static_cast<float>(script_args::Int(Name(), arg)) / 100; break;
            case 2: mBuffID = script_args::Int(Name(), arg); break;
            default: break;
        }
    }

    void SetEff() {
        // Health changes arrive often while the condition holds; this flag lets only the first of
        // them send the buff until OnChangeHP takes it off again.
        if (mBuffAdded || !hero) return;
        CBattleGame::SendBuff(Ref<CEntityBase>(hero), mBuffID);
        mBuffAdded = true;
    }

    // With "<" and a threshold of 0.3, a share of 0.25 holds and 0.3 itself does not; "<=" accepts
    // both. An operator outside these four never holds, which leaves only the one-point cases to
    // bring the buff.
    bool Compare(float share) const {
        if (mCalcLogicStr == "<") return share < mTargetHpPer;
        if (mCalcLogicStr == "<=") return share <= mTargetHpPer;
        if (mCalcLogicStr == ">") return share > mTargetHpPer;
        if (mCalcLogicStr == ">=") return share >= mTargetHpPer;
        return false;
    }

    // Either of the first two values being 1 is enough, whatever the share says: a hero at 1 of 1
    // has a share of 1.0, which a "<" test would otherwise reject. Events with fewer than four
    // arguments are ignored and leave the buff as it is.
    void OnChangeHP(const EventArgs& args) {
        if (args.Count() < 4 || !hero) return;
        const bool holds =
            args.Get<int64_t>(0) == 1 || args.Get<int64_t>(1) == 1 || Compare(args.Get<float>(2));
        if (holds) {
            SetEff();
        } else if (mBuffAdded) {
            hero->RemoveBuffByID(mBuffID);
            mBuffAdded = false;
        }
    }

    // Can only switch the buff on. Taking it off is left to the next OnChangeHP for which nothing
    // holds.
    void OnMaxHPChange(const EventArgs& args) {
        if (args.Count() >= 2 && args.Get<int64_t>(1) == 1) SetEff();
    }

    Ref<CEntityHero> hero;
    std::string mCalcLogicStr;
    float mTargetHpPer = 0;
    int mBuffID = 0;
    bool mBuffAdded = false;
};

/// Buffs held while the hero stands by water, stones or the room's outer walls.
class CPassiveSpellPlayerClimbWall final : public HeroScript {
public:
    CPassiveSpellPlayerClimbWall()
        : HeroScript({"[CPassiveSpellPlayerClimbWall] OnLoad m_Entity is not CEntityHero",
                      "[CPassiveSpellPlayerClimbWall] OnLoad argCnt < 3"}) {}

protected:
    void OnLoad() override {
        hero = Require(3);
        if (!hero) return;
        ReadArgs();
        // Comes after ReadArgs because the sphere's radius is worked out from mDist at the moment
        // it is built.
        AddColider();
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellPlayerClimbWall::OnGotoNextRoom};
    }

    void OnUnLoad() override {
        HeroScript::OnUnLoad();
        if (!hero) return;
        mInRange = false;
        // Buffs go at once here and not through RemoveBuffs, whose delayed call would find hero
        // already null and do nothing. That same null check makes a call still pending from
        // earlier harmless after unloading.
        for (const int id : mBuffList) hero->RemoveBuffByID(id);
        mBuffList.clear();
        mBuffAdded = false;
        RemoveColider();
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellPlayerClimbWall::OnGotoNextRoom};
        hero = nullptr;
    }

private:
    // Compared with the whole object name, case included, so "upleft" matches but "wall_up" does
    // not.
    static constexpr std::string_view kWallNames[] = {"up",      "down", "upleft",
                                                      "upright", "left", "right"};

    void InitArg(int index, const std::string& arg) override {
        if (index == 1) mDist = script_args::Float(Name(), arg);
        if (index != 2) return;
        // The list is emptied first so that reading the argument again replaces the ids instead of
        // adding to them. "101;102" gives the two ids 101 and 102.
        mBuffList.clear();
        for (const std::string& id : CDTMgr::SpliteStrToString(arg, ';'))
            mBuffList.push_back(script_args::Int(Name(), id));
    }

    void AddColider() {
        // One sensor at a time: a root that exists is kept, and RemoveColider sets it to null so
        // that a later load builds a new one.
        if (mClimbRoot) return;
        mInRange = false;
        // The capsule is optional. Without one the sphere sits on the hero's origin and its radius
        // is mDist alone.
        const Ref<CapsuleCollider> capsule = hero->Node()->GetComponent<CapsuleCollider>();
        const Vec3 centre = capsule ? capsule->Center() : Vec3{};
        const float radius = capsule ? capsule->Radius() : 0;
        mClimbRoot = SceneObject::Create("ClimbRoot", hero->Node());
        mClimbRoot->SetLayer(CLayerMgr::Leayer_28);
        mClimbRoot->SetLocalPosition({});
        mClimbRoot->SetLocalRotation({});
        mClimbRoot->SetLocalScale(Vec3::One());
        mClimbColider = mClimbRoot->AddComponent<SphereCollider>();
        // As a trigger the sphere reports what it overlaps without pushing the hero away from the
        // walls it is meant to sense.
        mClimbColider->SetTrigger(true);
        // Follows the capsule sideways but stays at the height of the hero's origin, since y is
        // set to 0.
        mClimbColider->SetCenter({centre.x, 0, centre.z});
        // Adding the capsule's radius makes mDist a distance from the hero's side and not from its
        // middle: 0.5 with a capsule of 0.3 gives a sphere of 0.8.
        mClimbColider->SetRadius(mDist + radius);
        mColidListener = mClimbRoot->AddComponent<ColliderListener>();
        mColidListener->onTriggerEnter = {this, &CPassiveSpellPlayerClimbWall::OnClimbTriggerEnter};
        mColidListener->onTriggerStay = {this, &CPassiveSpellPlayerClimbWall::OnClimbTriggerStay};
        mColidListener->onTriggerExit = {this, &CPassiveSpellPlayerClimbWall::OnClimbTriggerExit};
    }

    void RemoveColider() {
        // Destroying the root takes the sphere and the listener with it, as both are its
        // components; the three references are then dropped together so that none points at a dead
        // object.
        if (mClimbRoot) mClimbRoot->Destroy();
        mClimbRoot = nullptr;
        mClimbColider = nullptr;
        mColidListener = nullptr;
    }

    static bool CheckCanTrig(const Ref<Collider>& collider) {
        if (!collider || !collider->Node()) return false;
        const SceneObject& object = *collider->Node();
        // Water and stones count by layer alone, while objects on the outer wall layer must also
        // carry one of the listed names.
        if (object.Layer() == CLayerMgr::Waters || object.Layer() == CLayerMgr::Stone) return true;
        return object.Layer() == CLayerMgr::MapOutWall &&
               std::ranges::find(kWallNames, object.Name()) != std::end(kWallNames);
    }

    void OnClimbTriggerEnter(const Ref<Collider>& other) { OnTouch(other, true); }
    void OnClimbTriggerStay(const Ref<Collider>& other) { OnTouch(other, true); }
    void OnClimbTriggerExit(const Ref<Collider>& other) { OnTouch(other, false); }

    /// Only water, stones and the outer walls move the range; any touch looks at it again.
    void OnTouch(const Ref<Collider>& other, bool inside) {
        // One flag serves all the surfaces, with no count of them. Leaving one wall while still
        // touching another clears it, and the next stay event from the other sets it again.
        if (CheckCanTrig(other)) mInRange = inside;
        CheckDist();
    }

    void CheckDist() {
        if (mInRange) {
            AddBuffs();
        } else {
            RemoveBuffs();
        }
    }

    void AddBuffs() {
        // Stay events keep coming, so the work is done only on frames divisible by 5. A touch that
        // begins on frame 12 gets its buffs from the stay event on frame 15.
        if (Time::FrameCount() % 5 != 0 || !hero) return;
        for (const int id : mBuffList) {
            // Each id is checked separately, so a buff that ended while the hero stood still is
            // sent again and one still running is not doubled.
            if (!hero->GetBuffByID(id)) CBattleGame::SendBuff(Ref<CEntityBase>(hero), id);
        }
        mBuffAdded = true;
    }

    void RemoveBuffs() {
        if (!mBuffAdded) return;
        // Cleared before the delay, so further touches out of range do not queue a second removal.
        mBuffAdded = false;
        mSeqPool.Get().Interval(kRemoveDelay).Call({this, [this] {
                                                        // The hero is tested when the call runs, because the
                                                        // script may have been unloaded during the delay.
                                                        if (!hero) return;
                                                        for (const int id : mBuffList)
                                                            hero->RemoveBuffByID(id);
                                                    }});
    }

    // Leaving the room counts as leaving every surface, without waiting for an exit event from the
    // old walls.
    void OnGotoNextRoom(const CRoomInfo& /*room*/) {
        mInRange = false;
        CheckDist();
    }

    static constexpr float kRemoveDelay = 0.1f;

    Ref<CEntityHero> hero;
    float mDist = 0;
    std::vector<int> mBuffList;
    bool mBuffAdded = false;
    Ref<SceneObject> mClimbRoot;
    Ref<SphereCollider> mClimbColider;
    Ref<ColliderListener> mColidListener;
    bool mInRange = false;
    Ko::Util::SequencePool mSeqPool;
};

/// A spell of invincibility every so often: a warning, then invincible, blinking before it ends.
class CPassiveSpellLoopInvincible final : public HeroScript {
public:
    // Pre is the warning, Effect is invincible, End is still invincible but blinking, and Wait is
    // idle until the next round.
    enum class LoopInvincibleState { Pre, Effect, End, Wait };

    static constexpr int FXID_PRE_CREATE = 4000043;
    static constexpr int FXID_EFFECT = 3000001;
    static constexpr char STR_ATTR[] = "Invincible + 1";
    static constexpr float kShineInterval = 0.2f;

    CPassiveSpellLoopInvincible()
        : HeroScript({"[CPassiveSpellLoopInvincible] OnInstall m_Entity is not EntityHero",
                      "[CPassiveSpellLoopInvincible] OnInstall argCnt < 4"}) {}

protected:
    void OnLoad() override {
        hero = Require(4);
        if (!hero) return;
        ReadArgs();
        // The wait comes before the call, so the first round starts one interval after loading.
        // With arguments 10, 1, 3 and 1 the warning shows at about 10 seconds, invincibility
        // starts at 11, blinking at 14, and all ends at 15; the next warning comes at 20.
        mSeqPool.Get()
            .Interval(mInterval)
            .Call({this, &CPassiveSpellLoopInvincible::OnTrigEffect})
            .Loops();
    }

    void OnUnLoad() override {
        HeroScript::OnUnLoad();
        if (!hero) return;
        RemoveTrigEffectTick();
        RemovePreEff();
        RemoveEff();
        // Unloading in the middle of a round must take the attribute back, or the hero would stay
        // invincible. It needs hero, so it comes before the reference is cleared.
        if (mEffecting) LoadEffect(-1);
        mSeqPool.Clear();
        hero = nullptr;
    }

private:
    void InitArg(int index, const std::string& arg) override {
        // The table's order is the order of the row's arguments. The three phase times are read on
        // every tick, so a new value also applies to a phase already running.
        float* fields[] = {&mInterval, &mPreTime, &mEffectTime, &mEndTime};
        if (index >= 0 && index < 4) *fields[index] = script_args::Float(Name(), arg);
    }

    // Starts a round from the warning, whatever phase the last one had reached. If that round was
    // still invincible, mEffecting stays true and the attribute is kept through the new warning.
    void OnTrigEffect() {
        RemovePreEff();
        RemoveEff();
        PlayPreEffect();
        mPastTime = 0;
        mState = LoopInvincibleState::Pre;
        RemoveTrigEffectTick();  // a short period may come round before the last phase ended
        CGameUpdater::AddToUpdater({this, &CPassiveSpellLoopInvincible::OnTrigEffectTick});
    }

    void OnTrigEffectTick(float delta) {
        mPastTime += delta;
        switch (mState) {
            case LoopInvincibleState::Pre:
                if (!CGameUpdater::IsDue(mPreTime, mPastTime)) return;
                // Each phase counts from zero and drops any overshoot, so a phase can last up to a
                // frame longer than its argument.
                mPastTime = 0;
                mState = LoopInvincibleState::Effect;
                // Fills mAttrList, which LoadEffect walks; in the other order the first round
                // would apply an empty list.
                ExecuteEffect();
                LoadEffect(1);
                RemovePreEff();
                RemoveEff();
                PlayEffect();
                break;
            case LoopInvincibleState::Effect:
                if (!CGameUpdater::IsDue(mEffectTime, mPastTime)) return;
                mPastTime = 0;
                mState = LoopInvincibleState::End;
                StartShineEff();
                break;
            case LoopInvincibleState::End:
                if (!CGameUpdater::IsDue(mEndTime, mPastTime)) return;
                mPastTime = 0;
                mState = LoopInvincibleState::Wait;
                EndShineEff();
                LoadEffect(-1);
                // Idle time costs no ticks: the updater entry goes here and OnTrigEffect adds it
                // again.
                RemoveTrigEffectTick();
                break;
            case LoopInvincibleState::Wait: break;
        }
    }

    void ExecuteEffect() {
        mAttrList.clear();
        for (const std::string& text : CDTMgr::SpliteStrToString(STR_ATTR, ';'))
            mAttrList.push_back(CDT_Goods_Goods::GetGoodData(text));
    }

    /// Once off for each time on: a second call with the same sign does nothing.
    void LoadEffect(int sign) {
        // With mEffecting false, a sign of 1 passes and -1 returns; with it true, the reverse. A
        // round restarted while invincible therefore does not add the attribute twice, and one
        // removal is enough.
        if ((sign > 0) == mEffecting) return;
        for (const GoodData& item : mAttrList)
            hero->DataEntity->ExcuteAttributes(item.goodType, item.value * sign);
        mEffecting = sign > 0;
    }

    // Returns null when the id has no path or no effect can be had, and the callers carry on
    // without a visual. When node 4 is absent the effect keeps the parent it came with.
    Ref<SceneObject> OnFoot(int fxId) const {
        const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxId);
        const Ref<SceneObject> effect = path.empty() ? nullptr : CGameMgr::EffectGet(path);
        if (!effect) return nullptr;
        if (const Ref<SceneObject> foot = hero->GetKetNode(4))
            effect->SetParent(foot, Keep::LocalPose);
        effect->SetLocalPosition({});
        effect->SetLocalRotation({});
        effect->SetLocalScale(Vec3::One());
        return effect;
    }

    void PlayPreEffect() {
        if (!mPreEffGo) mPreEffGo = OnFoot(FXID_PRE_CREATE);
    }

    void PlayEffect() {
        if (mEffGo) return;
        mEffGo = OnFoot(FXID_EFFECT);
        if (!mEffGo) return;
        if (const Ref<FadeInOut> fade = mEffGo->GetComponent<FadeInOut>()) {
            fade->SetEnabled(true);
            fade->SetAlpha(1);
            // Leaves the effect at full alpha with the fading component switched off.
            fade->SetEnabled(false);
        }
    }

    void StartShineEff() {
        if (!mEffGo) return;
        // The component stays on the effect after use, so it is found again instead of being added
        // twice.
        const Ref<RenderShine> shine = mEffGo->GetOrAddComponent<RenderShine>();
        shine->SetEnabled(true);
        shine->SetInterval(kShineInterval);
        shine->Reset();
    }

    void EndShineEff() {
        if (mEffGo) {
            if (const Ref<RenderShine> shine = mEffGo->GetComponent<RenderShine>())
                shine->SetEnabled(false);
        }
        RemoveEff();
    }

    void RemovePreEff() {
        if (mPreEffGo) CGameMgr::EffectCache(mPreEffGo);
        mPreEffGo = nullptr;
    }

    void RemoveEff() {
        if (mEffGo) {
            // Blinking is switched off before the effect goes back to the cache, so that its next
            // user does not get it still blinking.
            if (const Ref<RenderShine> shine = mEffGo->GetComponent<RenderShine>())
                shine->SetEnabled(false);
            CGameMgr::EffectCache(mEffGo);
        }
        // Clearing the reference makes a second call do nothing, so the same effect is not handed
        // back twice; OnTrigEffect and OnUnLoad rely on this.
        mEffGo = nullptr;
    }

    void RemoveTrigEffectTick() {
        CGameUpdater::RemoveFromUpdater({this, &CPassiveSpellLoopInvincible::OnTrigEffectTick});
    }

    Ref<CEntityHero> hero;
    float mInterval = 0;
    float mPreTime = 0;
    float mEffectTime = 0;
    float mEndTime = 0;
    Ko::Util::SequencePool mSeqPool;
    // True while the attribute is applied to the hero, which covers both Effect and End; only
    // LoadEffect changes it.
    bool mEffecting = false;
    float mPastTime = 0;
    LoopInvincibleState mState = LoopInvincibleState::Wait;
    Ref<SceneObject> mPreEffGo;
    Ref<SceneObject> mEffGo;
    std::vector<GoodData> mAttrList;
};

// Runs during static initialisation, so the names are known before play. The chain stops at the
// first Add that returns false, and the scripts after it are then not registered.
[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellPlayerRelife>("PlayerRelife") &&
    Scripts::Add<CPassiveSpellPlayerBloodAngry>("PlayerBloodAngry") &&
    Scripts::Add<CPassiveSpellPlayerClimbWall>("PlayerClimbWall") &&
    Scripts::Add<CPassiveSpellLoopInvincible>("LoopInvincible");

}  // namespace
