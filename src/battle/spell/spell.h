#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "base/ptr.h"
#include "config/facades/goods_tables.h"
#include "config/row.h"
#include "core/events/event_mgr.h"

class CEntityBase;
class SceneObject;
namespace QELGameDataConfig {
struct TSkill_alone;
struct TSkill_skill;
}  // namespace QELGameDataConfig

/// The name of a class without its scopes, as kinds name their assets: "CPassiveSpellMakeCloud".
std::string RuntimeClassName(const std::type_info& type);

/// One script of a skill, made by its script id through `Registry<CPassiveSpell, std::string>`.
/// The kinds enter themselves beside their code. The base applies its row's attributes and shows
/// its creation effect while loaded; a kind hooks the entity in `OnLoad` and unhooks exactly that
/// in `OnUnLoad`. Loaded with no entity, it only holds its two rows for a skill area.
class CPassiveSpell : public Object {
public:
    void Load(const Ref<CEntityBase>& entity, const Row<QELGameDataConfig::TSkill_skill>& skill,
              const Row<QELGameDataConfig::TSkill_alone>& alone, const EventArgs& args);
    /// Once; a second call does nothing.
    void UnLoad();
    /// Argument `attrIdx` of its row gets a new text.
    void ModifyAttr(int attrIdx, const std::string& attrStr) { OnModifyAttr(attrIdx, attrStr); }
    /// An attribute text that the server kept for a resumed battle.
    void ModifyAttrServer(const std::string& attr) { OnModifyAttrServer(attr); }
    virtual void OnEntityScaled() {}
    /// The id of its script row.
    int AloneID() const;
    /// Its owner's attributes of its row, times `symbol`.
    void LoadAttrs(int symbol);
    /// Its creation effect goes back to the pool.
    void RemoveEffect();

    bool HasInited() const { return _HasInited; }
    /// Its script id, and its class's name, from which asset paths are made.
    const std::string& FileID() const { return fileID; }
    const std::string& FileName() const { return fileName; }
    const Ref<SceneObject>& EffTmp() const { return _EffTmp; }
    const Ref<CEntityBase>& EntSrc() const { return m_Entity; }
    const Row<QELGameDataConfig::TSkill_alone>& Dat() const { return m_AloneCfg; }
    const Row<QELGameDataConfig::TSkill_skill>& SkDat() const { return m_SkillCfg; }

protected:
    virtual void OnModifyAttr(int /*attrIdx*/, const std::string& /*attrStr*/) {}
    virtual void OnModifyAttrServer(const std::string& /*attrStr*/) {}
    /// With the caller's arguments, when there are any.
    virtual void OnLoad(const EventArgs& /*args*/) { OnLoad(); }
    virtual void OnLoad() {}
    virtual void OnUnLoad() {}

    /// The '|' arguments of the skill's row, and of its own; none for an empty cell.
    std::vector<std::string> SkillArgs() const;
    std::vector<std::string> AloneArgs() const;
    /// Whether `attrIdx` names one of `count` arguments; logs the script's error when not.
    bool CheckArgIndex(int attrIdx, size_t count) const;

    Ref<CEntityBase> m_Entity;
    Row<QELGameDataConfig::TSkill_skill> m_SkillCfg;
    Row<QELGameDataConfig::TSkill_alone> m_AloneCfg;

private:
    std::string fileID;
    std::string fileName;
    Ref<SceneObject> _EffTmp;
    std::vector<GoodData> lstEffs;
    bool _HasInited = false;
};

/// A learned skill on one entity: its attributes, its scripts, its buffs and weapon debuffs, and
/// the effect that shows it was learned. Unloading takes back all but the buffs it replaced.
class CSpell : public Object {
public:
    void Load(const Ref<CEntityBase>& entity, const Row<QELGameDataConfig::TSkill_skill>& data,
              const EventArgs& args);
    void UnLoad();
    /// The first of its scripts made from that row.
    Ref<CPassiveSpell> GetSpellEffByID(int effID) const;
    void ModifyAttrServer(const std::string& attr);
    virtual void OnEntityScaled();
    const Row<QELGameDataConfig::TSkill_skill>& Config() const { return _SkCfg; }

protected:
    virtual void OnLoaded(const EventArgs& /*args*/) {}
    virtual void OnUnLoad() {}

private:
    void ApplyAttributes(int sign);
    void RemoveBuffs(const std::vector<int>& ids);

    Row<QELGameDataConfig::TSkill_skill> _SkCfg;
    std::vector<Ptr<CPassiveSpell>> _EffList;
    Ref<CEntityBase> _EntSrc;
};
