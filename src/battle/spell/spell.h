#pragma once

#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/row.h"
#include "core/events/event_mgr.h"

class CEntityBase;
namespace QELGameDataConfig {
struct TSkill_alone;
struct TSkill_skill;
}  // namespace QELGameDataConfig

/// One script of a skill, made by its script id through `Registry<CPassiveSpell, std::string>`.
/// The kinds enter themselves beside their code; the base carries what every kind is given.
class CPassiveSpell : public Object {
public:
    void Load(const Ref<CEntityBase>& entity, const Row<QELGameDataConfig::TSkill_skill>& skill,
              const Row<QELGameDataConfig::TSkill_alone>& alone, const EventArgs& args);
    void UnLoad();
    /// An attribute text that the server kept for a resumed battle.
    void ModifyAttrServer(const std::string& attr);
    virtual void OnEntityScaled() {}
    /// The id of its script row.
    int AloneID() const;

protected:
    virtual void OnLoad(const EventArgs& /*args*/) {}
    virtual void OnUnLoad() {}

    Ref<CEntityBase> m_Entity;
    Row<QELGameDataConfig::TSkill_skill> m_SkillCfg;
    Row<QELGameDataConfig::TSkill_alone> m_AloneCfg;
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
