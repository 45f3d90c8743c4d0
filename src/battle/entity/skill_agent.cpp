/*
 * Keeps the spells of one entity in four lists: learnt, its own, attribute and overlying. A skill
 * id is looked up in the skill table and turned into a spell loaded on the owner. The first two
 * lists hold an id once and want its main skill to be held already; the other two take repeats and
 * make no such check. UnLoadAllSkills unloads the spells of all four before it empties them.
 */
#include "battle/entity/skill_agent.h"

#include "base/log.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/hero.h"

namespace {

constexpr int kReviveSkill = 9410003;

Row<cfg::TSkill_skill> RowOf(int skillId) {
    return CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillId);
}

}  // namespace

Ptr<CSpell> CSkillAgent::Load(int skillId, const EventArgs& args) {
    const Row<cfg::TSkill_skill> row = RowOf(skillId);
    // Without a table row or an owner there is no spell, and the attribute and overlying lists
    // then take nothing.
    if (!row || !mEntity) return nullptr;
    Ptr<CSpell> spell = New<CSpell>();
    spell->Load(mEntity, row, args);
    return spell;
}

void CSkillAgent::UnLoad(const Ptr<CSpell>& spell) {
    if (spell) spell->UnLoad();
}

void CSkillAgent::AddInitSkills() {
    if (!mEntity || !mEntity->Data_table) return;
    // The order in the text matters: each skill is checked against those held so far, so one
    // listed before its own main skill is refused.
    for (const int id : CDTMgr::SpliteStrToInt(mEntity->Data_table->sSkills, '|')) AddSkillAuto(id);
}

void CSkillAgent::AddSkillAuto(int skillId, const EventArgs& args) {
    const Row<cfg::TSkill_skill> row = RowOf(skillId);
    if (skillsAutoList.Contains(skillId) || !row) return;
    const int main = row->iMainSkillID;
    // Zero means that no main skill is needed. A negative id is refused without a look-up, and a
    // positive one must be learnt or the entity's own.
    if (main != 0 && (main < 1 || !Holds(main))) {
        logging::Warning("[CSkillAgent] AddSkillAuto mainSkill not exist");
        return;
    }
    skillsAutoList.Add(skillId, Load(skillId, args));
}

void CSkillAgent::AddSkillInternal(int skillId, const EventArgs& args) {
    if (skillsList.Contains(skillId)) return;
    if (const Row<cfg::TSkill_skill> row = RowOf(skillId)) {
        const int main = row->iMainSkillID;
        if (main == 0 || (main > 0 && Holds(main)))
            skillsList.Add(skillId, Load(skillId, args));
        else
            logging::Warning("[EntityBase] AddSkillInternal mainSkill not exist");
    }
    // Refused or not, the player's hero will not be offered it again.
    if (mEntity && mEntity->IsSelf()) {
        // Reached also when the table has no row for the id, but not for a skill learnt already,
        // which returns at the top.
        if (const Ref<CEntityHero> hero = mEntity.As<CEntityHero>())
            hero->ExcludeSkillInRandList(skillId);
    }
}

void CSkillAgent::AddSkillAttribute(int skillId, const EventArgs& args) {
    if (Ptr<CSpell> spell = Load(skillId, args)) skillsAttributeList.push_back(std::move(spell));
}

void CSkillAgent::AddSkillOverLying(int skillId, const EventArgs& args) {
    if (Ptr<CSpell> spell = Load(skillId, args)) skillsOverlyingList.push_back(std::move(spell));
}

void CSkillAgent::BattleInInitSkill(const GameClient::TSkill& skill) {
    AddSkillInternal(skill.iSkillID);
    if (!mEntity || !mEntity->IsSelf() || skill.sAttribute.empty()) return;
    logging::Info("[hero] BattleInInitSkill attr => {} / skillID => {}", skill.sAttribute,
                  skill.iSkillID);
    // AddSkillInternal may have refused the skill, and then there is no spell to take the saved
    // text.
    if (skillsList.Contains(skill.iSkillID)) {
        (*skillsList.Find(skill.iSkillID))->ModifyAttrServer(skill.sAttribute);
    }
    if (skill.iSkillID == kReviveSkill) {
        // RebornCount gets -1 here, and the saved text is kept on the entity under the skill's id.
        // An empty text never comes this far, so it changes neither.
        if (mEntity->DataEntity) mEntity->DataEntity->attribute->RebornCount.AddValueCount(-1);
        mEntity->mTSkillModifyDic[kReviveSkill] = skill.sAttribute;
    }
}

Ref<CSpell> CSkillAgent::GetSkillByID(int skillID) const {
    if (const Ptr<CSpell>* found = skillsList.Find(skillID)) return *found;
    if (const Ptr<CSpell>* found = skillsAutoList.Find(skillID)) return *found;
    return nullptr;
}

void CSkillAgent::RemoveSkill(int skillId) {
    const Ptr<CSpell>* found = skillsList.Find(skillId);
    if (!found) return;
    // The pointer leads into skillsList, so the spell is unloaded before Remove drops its entry.
    UnLoad(*found);
    skillsList.Remove(skillId);
    RemoveSubSkillByMainSkillID(skillId);
}

void CSkillAgent::RemoveSubSkillByMainSkillID(int mainSkillID) {
    // Taken off the lists only: what they gave stays in force.
    const std::vector<int> ids = skillsList.Keys();
    // Walks a copy of the keys, since Remove changes the list itself, and takes the last learnt
    // first.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const Row<cfg::TSkill_skill> row = RowOf(*id);
        if (row && row->iMainSkillID == mainSkillID) skillsList.Remove(*id);
    }
}

void CSkillAgent::UnLoadAllSkills() {
    for (const auto& [id, spell] : skillsList) UnLoad(spell);
    for (const auto& [id, spell] : skillsAutoList) UnLoad(spell);
    for (const Ptr<CSpell>& spell : skillsOverlyingList) UnLoad(spell);
    for (const Ptr<CSpell>& spell : skillsAttributeList) UnLoad(spell);
    skillsOverlyingList.clear();
    skillsAttributeList.clear();
    skillsList = {};
    skillsAutoList = {};
}

void CSkillAgent::OnEntityScaled() {
    for (const auto& [id, spell] : skillsList)
        if (spell) spell->OnEntityScaled();
    for (const auto& [id, spell] : skillsAutoList)
        if (spell) spell->OnEntityScaled();
}
