/*
 * Binds the skill and buff tables to the common facade, each class giving its base a name, a table
 * getter and an id column. Most add nothing more. The slot-in facade has queries of its own, which
 * also need the rows of the skill table, and the skill and buff facades override the hook for a
 * change of language.
 */
#pragma once

/// Skills, the pools that they are drawn from, and buffs.

#include "config/schema/skill.h"
#include "config/table_facade.h"

// Its rows also supply the icons by which `CDT_Skill_Slotin` tells duplicates.
class CDT_Skill_Skill final : public TableFacade<cfg::TSkill_skill> {
public:
    CDT_Skill_Skill()
        : TableFacade("CDT_Skill_Skill", &DataTableMgr::GetAllSkill_skill,
                      &cfg::TSkill_skill::iSkillID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Skill_Alone final : public TableFacade<cfg::TSkill_alone> {
public:
    CDT_Skill_Alone()
        : TableFacade("CDT_Skill_Alone", &DataTableMgr::GetAllSkill_alone,
                      &cfg::TSkill_alone::iSkillID) {}
};

class CDT_Skill_Slotin final : public TableFacade<cfg::TSkill_slotin> {
public:
    CDT_Skill_Slotin()
        : TableFacade("CDT_Skill_Slotin", &DataTableMgr::GetAllSkill_slotin,
                      &cfg::TSkill_slotin::iSkillID) {}

    /// The skills that a stage unlocks, one for each icon.
    std::vector<int> GetSkillsByStage(int stage) const;
    /// Whether the list has a skill with the same icon.
    static bool is_have_same_skill(const std::vector<int>& list, int skillid);
    // Compares with a fixed list in the code and reads no table, so a new weapon skill has to be
    // added there.
    static bool IsWeaponSkillID(int id);
};

class CDT_Skill_Slotfirst final : public TableFacade<cfg::TSkill_slotfirst> {
public:
    CDT_Skill_Slotfirst()
        : TableFacade("CDT_Skill_Slotfirst", &DataTableMgr::GetAllSkill_slotfirst,
                      &cfg::TSkill_slotfirst::iSkillID) {}
};

// Rows go by their own `iID` here, so a skill's id is not the key for `GetItemByID`.
class CDT_Skill_Dropin final : public TableFacade<cfg::TSkill_dropin> {
public:
    CDT_Skill_Dropin()
        : TableFacade("CDT_Skill_Dropin", &DataTableMgr::GetAllSkill_dropin,
                      &cfg::TSkill_dropin::iID) {}
};

// Keyed by `iID` as well, not by a skill's id.
class CDT_Skill_Greedyskill final : public TableFacade<cfg::TSkill_greedyskill> {
public:
    CDT_Skill_Greedyskill()
        : TableFacade("CDT_Skill_Greedyskill", &DataTableMgr::GetAllSkill_greedyskill,
                      &cfg::TSkill_greedyskill::iID) {}
};

class CDT_Skill_Super final : public TableFacade<cfg::TSkill_super> {
public:
    CDT_Skill_Super()
        : TableFacade("CDT_Skill_Super", &DataTableMgr::GetAllSkill_super,
                      &cfg::TSkill_super::iSkillID) {}
};

// The one facade here for buffs, found by `iBuffID`.
class CDT_Buff_Alone final : public TableFacade<cfg::TBuff_alone> {
public:
    CDT_Buff_Alone()
        : TableFacade("TBuff_alone", &DataTableMgr::GetAllBuff_alone, &cfg::TBuff_alone::iBuffID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};
