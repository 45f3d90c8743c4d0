/*
 * Collects the skills that a stage unlocks, leaving out those whose icon is already in the list.
 * Icons are read from the shared skill table, not from the slot table itself.
 */
#include "config/facades/skill_tables.h"

using namespace cfg;

std::vector<int> CDT_Skill_Slotin::GetSkillsByStage(int stage) const {
    std::vector<int> skills;
    for (const auto& row : GetAllItems().Where(&TSkill_slotin::iUnlockStage, stage)) {
        // The first row in table order keeps the icon.
        if (!is_have_same_skill(skills, row->iSkillID)) skills.push_back(row->iSkillID);
    }
    return skills;
}

bool CDT_Skill_Slotin::is_have_same_skill(const std::vector<int>& list, int skillid) {
    const CDT_Skill_Skill& skills = CDTMgr::Instance().DT_Skill_Skill;
    return std::ranges::any_of(list, [&](int listedId) {
        const auto listed = skills.GetItemByID(listedId);
        const auto skill = skills.GetItemByID(skillid);
        // An id without a skill row matches nothing, not even itself.
        return listed && skill && listed->iSkillIcon == skill->iSkillIcon;
    });
}

bool CDT_Skill_Slotin::IsWeaponSkillID(int id) {
    constexpr std::array kWeaponSkills = {1000031, 1000032, 1000033, 1000036};
    return std::ranges::count(kWeaponSkills, id) > 0;
}
