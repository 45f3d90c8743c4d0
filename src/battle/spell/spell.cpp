/*
 * Puts a learned skill on an entity and takes it off again. CSpell::Load applies the skill row's
 * attributes, makes one script for each usable id in the effects cell through the registry and
 * loads it, then handles buffs, debuffs and the learning effect. Each CPassiveSpell in turn
 * applies the attributes of its own row and shows its creation effect before it hands control to
 * its kind's OnLoad. Unloading sends the same attributes with the opposite sign and unloads the
 * scripts in reverse order, so both directions have to read the same rows.
 */
#include "battle/spell/spell.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "base/log.h"
#include "base/registry.h"
#include "battle/entity/battle_command.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/spell/skill_util.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/skill_tables.h"
#include "core/game/game_mgr.h"
#include "engine/tween/tween.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

constexpr float kFirstRoomLearnDelay = 4;  // the entrance show plays first

std::vector<int> Ids(const std::string& list) {
    return CDTMgr::SpliteStrToInt(list, '|');
}

}  // namespace

std::string RuntimeClassName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc and therefore released with free below. On
    // failure the pointer is null, the raw type name is used instead, and free accepts the null.
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    // Cutting after the last "::" turns "(anonymous namespace)::CFoo" into "CFoo".
    if (const size_t scope = name.rfind("::"); scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

// The script base.

void CPassiveSpell::Load(const Ref<CEntityBase>& entity, const Row<cfg::TSkill_skill>& skill,
                         const Row<cfg::TSkill_alone>& alone, const EventArgs& args) {
    _HasInited = true;
    // typeid on the object gives the derived kind only once construction is over, so the name is
    // taken here and not in a constructor.
    fileName = RuntimeClassName(typeid(*this));
    m_Entity = entity;
    m_AloneCfg = alone;
    m_SkillCfg = skill;
    fileID = alone ? alone->sScriptID : "";
    if (alone) CSkillUtil::AddAttrsToList(alone->sAttributes, lstEffs);
    // Attributes and creation effect are in place before the kind's OnLoad runs, so a kind can
    // already use EffTmp() there.
    LoadAttrs(1);
    if (alone) _EffTmp = CSkillUtil::CreateEffect(alone->iCreateEffectID, entity);
    // The default OnLoad(args) forwards to the plain OnLoad(), so a kind that overrides only the
    // plain one is reached with or without arguments.
    if (args.Count() > 0) {
        OnLoad(args);
    } else {
        OnLoad();
    }
}

void CPassiveSpell::UnLoad() {
    // The flag keeps a second call from subtracting the attributes twice. m_Entity stays set, so
    // OnUnLoad can still unhook from it.
    if (!_HasInited) return;
    _HasInited = false;
    RemoveEffect();
    LoadAttrs(-1);
    OnUnLoad();
}

// A value of 30 goes in as 30 with symbol 1 and as -30 with symbol -1. Without an entity or its
// data nothing is applied.
void CPassiveSpell::LoadAttrs(int symbol) {
    if (!m_Entity || !m_Entity->DataEntity) return;
    for (const GoodData& data : lstEffs)
        m_Entity->DataEntity->ExcuteAttributes(data.goodType, data.value * symbol);
}

void CPassiveSpell::RemoveEffect() {
    if (!_EffTmp) return;
    if (CGameMgr::IsInGame()) {
        CGameMgr::EffectCache(_EffTmp);
    } else {
        _EffTmp->Destroy();
    }
    // Clearing the reference keeps a later call from returning the same object again.
    _EffTmp = nullptr;
}

std::vector<std::string> CPassiveSpell::SkillArgs() const {
    return m_SkillCfg ? CDTMgr::SpliteStrToString(m_SkillCfg->sArgs, '|')
                      : std::vector<std::string>{};
}

std::vector<std::string> CPassiveSpell::AloneArgs() const {
    return m_AloneCfg ? CDTMgr::SpliteStrToString(m_AloneCfg->sArgs, '|')
                      : std::vector<std::string>{};
}

bool CPassiveSpell::CheckArgIndex(int attrIdx, size_t count) const {
    if (attrIdx >= 0 && static_cast<size_t>(attrIdx) < count) return true;
    logging::Error("[{}] OnModifyAttr attrIdx out of range, attrIdx = {}", fileName, attrIdx);
    return false;
}

int CPassiveSpell::AloneID() const {
    return m_AloneCfg ? m_AloneCfg->iSkillID : 0;
}

// The skill.

void CSpell::ApplyAttributes(int sign) {
    // The source entity is tested but _SkCfg is not: Load sets the row before calling, and UnLoad
    // returns early without one.
    if (!_EntSrc || !_EntSrc->DataEntity) return;
    for (const std::string& text : CDTMgr::SpliteStrToString(_SkCfg->sAttributes, '|')) {
        const CDT_Goods_Goods::GoodData data = CDT_Goods_Goods::GetGoodData(text);
        _EntSrc->DataEntity->ExcuteAttributes(data.goodType, data.value * sign);
    }
}

// Uses _EntSrc untested whenever there are ids, so it has to be set; UnLoad tests it before
// calling.
void CSpell::RemoveBuffs(const std::vector<int>& ids) {
    for (const int id : ids) {
        _EntSrc->ExeCmd(GameBattleActType::EBattle_Action_Remove_Buff,
                        GameBattleTransle::BuffStruct{.entity = _EntSrc, .buffId = id});
    }
}

void CSpell::Load(const Ref<CEntityBase>& entity, const Row<cfg::TSkill_skill>& data,
                  const EventArgs& args) {
    _EntSrc = entity;
    _SkCfg = data;
    ApplyAttributes(1);
    for (const int id : Ids(data->sEffects)) {
        const Row<cfg::TSkill_alone> alone = CDTMgr::Instance().DT_Skill_Alone.GetItemByID(id);
        // A bad id costs only its own script; the remaining ids are still installed.
        if (!alone) {
            logging::Error("[CSpell] InstallEffects cfg == null, id = {}", id);
            continue;
        }
        const Ptr<CPassiveSpell> script =
            Scripts::Has(alone->sScriptID) ? Scripts::Make(alone->sScriptID) : nullptr;
        if (!script) {
            logging::Error("[CSpell] InstallEffects no script \"{}\", id = {}", alone->sScriptID,
                           id);
            continue;
        }
        script->Load(entity, data, alone, args);
        _EffList.push_back(script);
    }
    // Removal goes before sending. With 7 in both cells, buff 7 is first removed and then sent
    // anew; the other way round the new one would be taken off.
    RemoveBuffs(Ids(data->sReplacebuffs));
    for (const int id : Ids(data->sBuffs)) CBattleGame::SendBuff(entity, id);
    for (const int id : Ids(data->sDebuffs)) entity->AddDebuff(id);
    const int effect = data->iLearnEffectID;
    if (effect != 0 && entity->IsSelf() && !CBattleGame::BattleIn_GetIn()) {
        // In room 0 the effect waits for kFirstRoomLearnDelay. The callback tests the entity
        // again, since it may be gone by then.
        if (CGameBattleMgr::Instance().GetCurrentRoomID() != 0) {
            entity->PlayEffect(effect);
        } else {
            tween::Delay(kFirstRoomLearnDelay, {entity.Get(), [entity, effect] {
                                                    if (entity) entity->PlayEffect(effect);
                                                }});
        }
    }
    // Runs last, so a derived skill finds its scripts loaded and its buffs already sent.
    OnLoaded(args);
}

void CSpell::UnLoad() {
    if (!_SkCfg) return;
    ApplyAttributes(-1);
    // Reverse order takes a later script off before the earlier ones it may build on.
    for (auto script = _EffList.rbegin(); script != _EffList.rend(); ++script) (*script)->UnLoad();
    if (_EntSrc) {
        for (const int id : Ids(_SkCfg->sDebuffs)) _EntSrc->RemoveDebuff(id);
        RemoveBuffs(Ids(_SkCfg->sBuffs));
    }
    _EffList.clear();
    OnUnLoad();
}

Ref<CPassiveSpell> CSpell::GetSpellEffByID(int effID) const {
    for (const Ptr<CPassiveSpell>& script : _EffList)
        if (script->AloneID() == effID) return script;
    return nullptr;
}

void CSpell::ModifyAttrServer(const std::string& attr) {
    // Every script receives the text and has to recognise its own; the base handler ignores it.
    for (const Ptr<CPassiveSpell>& script : _EffList) script->ModifyAttrServer(attr);
}

void CSpell::OnEntityScaled() {
    for (const Ptr<CPassiveSpell>& script : _EffList) script->OnEntityScaled();
}
