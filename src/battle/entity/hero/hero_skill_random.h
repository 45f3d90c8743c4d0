#pragma once

#include <set>
#include <vector>

#include "base/ptr.h"

class CEntityHero;
namespace QELGameDataConfig {
struct TSkill_slotin;
}

struct CSkillRandomData {
    int SkillID;
    int Weight;
    int NewGuideWeight;  // counts instead while the account is new
};

/// The weighted pool of skills that a hero may still learn.
class CHeroSkillRandom : public Object {
public:
    static constexpr int kChoiceSize = 9;

    explicit CHeroSkillRandom(Ref<CEntityHero> hero);

    void InitSkillList();
    void InitSkillList_RewardMode();
    /// Adds the skills that needed this one first.
    void AddNewUnlockSkills(int learnedSkillID);
    void Exclude(int skillid);

    /// Nine different skills, of which the first three drawn stand at 0, 4 and 8. They stay in the
    /// pool. A pool that is too small gives fewer.
    std::vector<int> GetSkill9();
    /// The same from the table of a run's first choice, in the order drawn.
    static std::vector<int> GetFirstSkill9(int heroID);
    /// Any of the pool, whatever its weight; 0 when it is empty.
    int GetRandomSkill() const;
    int GetDropSkill();

    const std::vector<CSkillRandomData>& Pool() const { return _SkillRandomList; }

private:
    bool IsNewbie() const { return mCurPlayerLev <= mNewbiePlayerLev; }
    int GetNewbieWeight(const CSkillRandomData& entry) const;
    int StartWeight(const QELGameDataConfig::TSkill_slotin& row) const;
    bool CheckPassCharID(const QELGameDataConfig::TSkill_slotin& row) const;
    static bool CheckPassStage(const QELGameDataConfig::TSkill_slotin& row);
    bool CheckPassPrevSkill(int prevSkillID) const;

    Ref<CEntityHero> _EntityHero;
    int mCurPlayerLev;
    int mNewbiePlayerLev;
    std::vector<CSkillRandomData> _SkillRandomList;
    int WeightAll = 0;
    std::set<int> _dropSkills;
};
