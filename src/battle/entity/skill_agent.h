#pragma once

#include <optional>
#include <vector>

#include "base/ordered_map.h"
#include "core/events/event_args.h"

class CEntityBase;
class CSpell;
namespace GameClient {
struct TSkill;
}

/// The skills that one entity holds. A skill with a main skill is refused while that is not held.
class CSkillAgent : public Object {
public:
    explicit CSkillAgent(Ref<CEntityBase> owner) : mEntity(std::move(owner)) {}

    /// The character's own skills.
    void AddInitSkills();
    void AddSkillAuto(int skillId, const EventArgs& args = {});
    /// Learns a skill. The player's hero also loses it from its pool, even when it is refused.
    void AddSkillInternal(int skillId, const EventArgs& args = {});
    /// These two may hold one skill many times.
    void AddSkillAttribute(int skillId, const EventArgs& args = {});
    void AddSkillOverLying(int skillId, const EventArgs& args = {});
    /// Learns a skill of a resumed battle, with the attribute text that was saved with it.
    void BattleInInitSkill(const GameClient::TSkill& skill);

    /// A learnt one, or else one of the character's own.
    Ref<CSpell> GetSkillByID(int skillID) const;
    /// Whether it has learnt it or has it of its own.
    bool Holds(int skillID) const {
        return skillsList.Contains(skillID) || skillsAutoList.Contains(skillID);
    }
    /// The learnt ones, in the order learnt.
    std::vector<int> GetSkillList() const { return skillsList.Keys(); }

    /// The skills that depend on it go too.
    void RemoveSkill(int skillId);
    void RemoveSubSkillByMainSkillID(int mainSkillID);
    void UnLoadAllSkills();
    void OnEntityScaled();

private:
    /// The skill's spell, loaded on the owner.
    Ptr<CSpell> Load(int skillId, const EventArgs& args);
    static void UnLoad(const Ptr<CSpell>& spell);

    Ref<CEntityBase> mEntity;
    OrderedMap<int, Ptr<CSpell>> skillsList;
    OrderedMap<int, Ptr<CSpell>> skillsAutoList;
    std::vector<Ptr<CSpell>> skillsOverlyingList;
    std::vector<Ptr<CSpell>> skillsAttributeList;
};
