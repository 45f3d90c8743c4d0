#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/entity/entity_base.h"
#include "battle/entity/hero/attack_charges.h"
#include "core/timing/sequence_pool.h"

class CGameObjFoodBase;
class CHeroSkillRandom;
class EquipBase;
struct JoyData;

/// The entity that the player moves, or a copy of it.
class CEntityHero : public CEntityBase {
public:
    /// A handler of the joystick, called `delay` seconds late.
    template <class... Args>
    struct MoveEvent {
        Delegate<void(Args...)> mEvent;
        float delay = 0;
    };

    CEntityHero();
    ~CEntityHero() override;

    void Describe(Fields& fields) override;

    /// The folder of this hero's effects, with its closing slash.
    std::string GetHeroEffectPath() const;

    void AbsorbFoods(CGameObjFoodBase& good);
    void AbsorbEquips(EquipBase& good);
    /// Counted, but the attractor follows the latest call.
    void SetAbsorb(bool enable);
    bool GetAbsorbEnable() const { return mAbsorb > 0; }

    /// Records an attribute that is applied again at every level-up.
    void ExcuteLevelUpAttributes(std::string name, int64_t value);
    void LevelUp();
    static void ShowLevelRecoverEff(const Ref<SceneObject>& eff, bool show);

    void DoMoveStart();
    void DoMoving(const JoyData& data);
    void DoMoveEnd();
    void OnGotoNextRoom() { mSequenceList.Clear(); }
    /// Leaves a puff behind for every two units walked.
    void DoRunBubble(float dis);

    /// The revive window's answer; false ends the run.
    void DoReborn(bool bSuc);
    void Reborn_DeadEnd();

    void PlayAttack() override;
    bool CheckEnableAttackStore() const { return mAttackStoreData.IsEnabled(); }
    bool CheckReachAttackStore() const { return mAttackStoreData.IsFull(); }
    bool CheckCanAddAttackStore() const { return mAttackStoreData.IsEnabled(); }
    void AddAttackStoreNum(int addNum);
    /// The recoil of a charged attack.
    void SetAttackBack();

    /// The nine skills of a choice, and of a run's first choice. There may be fewer.
    std::vector<int> GetSkill9();
    std::vector<int> GetFirstSkill9();
    void LearnSkill(int skillid);
    int GetLearnSkillCount() const { return CountOf(mLearnSkillList); }
    /// The skill of a pickup: 0 when the draw finds one that has dropped before.
    int GetDropSkill();
    void ExcludeSkillInRandList(int skillid);
    CHeroSkillRandom& SkillPool() const { return *_skillRondom; }
    /// The skills of the player's active relique suits, up to each suit's level.
    void InitReliques();
    void InstallReliqueSkills(const std::vector<int>& skills);
    /// Sends the hero the buffs of a relique's row.
    void InstallReliqueBuffs(const std::string& sAddBuffs);
    /// Raises skill arguments by the relique's level above the first: `sAddSkillAttrs` entries of
    /// skill, passive-spell row, argument index, kind (1 attribute texts, 2 a number) and step.
    void ModifyReliqueSkillAttrs(int reliqueLevel, const std::string& sAddSkillAttrs);

    bool IsPlayerSelf = false;  // set before `Initialize`
    bool IsInContinus = false;  // a charged volley is under way
    Ref<SceneObject> FootDirection;
    Ref<SceneObject> Coin_Absorb;
    AttackStoreData mAttackStoreData;
    Ptr<DragBulletData> mDragBulletData;  // empty until a skill makes it
    std::vector<int> mLearnSkillList;
    std::vector<int> mExtraLearnSkillList;
    std::vector<MoveEvent<>> mMoveStartList;
    std::vector<MoveEvent<const JoyData&>> mMovingList;
    std::vector<MoveEvent<>> mMoveEndList;

protected:
    void OnInitializeBefore() override;
    void OnCreateModel() override;
    void OnInitialize() override;
    void StartInit() override;
    void UpdateProcess(float delta) override;
    void UpdateFixed() override;
    void OnSetPositionBy(Vec3 move) override { DoRunBubble(move.Length()); }
    void OnTriggerEnterExtra(const Ref<Collider>& other) override;
    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override;
    void OnChangeHP(const Ref<CEntityBase>& source, int64_t HP) override;
    /// A hero keeps its buffs, since it may be revived.
    void OnDeadBefore() override {}
    void DeadCallBack() override;
    void OnDispose() override { Reborn_DeadEndInternal(); }

private:
    struct LevelUpData {
        std::string name;
        int64_t value;
    };

    bool IsAbsorbEffectDue(int key) const;
    void OnLevelUpEvent(const EventArgs& args);
    template <class... Args, class... Values>
    void RunMoveEvents(std::vector<MoveEvent<Args...>> events, const Values&... values);
    void ShowRunBubble();
    void StartHittedBack(float backRatio);
    void TriggerDoor();
    void Reborn_Dead();
    void Revive();
    void Reborn_DeadEndInternal();

    std::vector<int> equipskills;  // stacking skills that it starts with
    Ptr<CHeroSkillRandom> _skillRondom;
    std::vector<LevelUpData> mLevelUps;
    int mAbsorb = 1;
    std::map<int, float> mAbsorbTimes;  // when each kind of pickup last showed its effect
    Ko::Util::SequencePool mSequenceList;
    float mBubbleDistance = 0;
    bool fallen = false;
    bool runEnded = false;
    bool left = false;
};
