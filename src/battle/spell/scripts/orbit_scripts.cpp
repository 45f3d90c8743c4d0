// Scripts that put an object on the ring that circles their owner: a ball that hurts what it
// touches, or a shield that also sets how wide and fast the ring turns.

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/satellites/entity_parent_behaviour.h"
#include "battle/spell/spell.h"
#include "battle/spell/trig_goods.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

/// A ball on the ring; it stays through room changes, blinking at each.
class CPassiveSpellRotateBall final : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        const auto args = SkillArgs();
        // The hit ratio, and a buff id for the kinds of trigger that give one. Read before the
        // ball is taken, so that a row that does not read leaves no ball behind.
        const std::vector<float> hit = {parse::Float(args.at(1)),
                                        static_cast<float>(parse::Int(args.at(2)))};
        obj = CGameMgr::EffectGet(
            Format("Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_{0}.tpl", args.at(0)));
        if (!obj) return;
        CPassiveSpellTrigGoodAttr::Add(m_Entity, obj, false, hit);
        m_Entity->AddNewRotateAttribute(obj);
    }
    void OnUnLoad() override {
        if (!obj) return;
        CPassiveSpellTrigGoodAttr::Remove(obj);
        if (m_Entity) m_Entity->RemoveRotateAttribute(obj);
        obj = nullptr;
    }

private:
    Ref<SceneObject> obj;
};

/// A shield on the ring, which takes the ring's radius and speed from its arguments.
class CPassiveSpellRotateShieldNew final : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        obj = CGameMgr::EffectGet(
            "Assets/DynamicAssets/Resource/CreateSkill/CPassiveSpellRotateShieldNew.tpl");
        if (!obj) return;
        obj->SetParent(m_Entity->Node());
        obj->SetLocalPosition({});
        for (const Ref<EntityParentBehaviour>& parent :
             obj->GetComponentsInChildren<EntityParentBehaviour>(Search::IncludeInactive))
            parent->SetEntityParent(m_Entity);
        const auto args = AloneArgs();
        if (args.size() < 2) {
            logging::Error("[CPassiveSpellRotateShieldNew] OnLoad argCnt < 2");
            return;
        }
        mRadius = parse::Float(args[0]);
        mSpeed = parse::Float(args[1]);
        m_Entity->AddNewRotateAttribute(obj);
        onRing = true;
        m_Entity->ChangeRotateAttributeValue(mRadius, mSpeed);
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (!CheckArgIndex(attrIdx, AloneArgs().size())) return;
        if (attrIdx == 0) mRadius = parse::Float(attrStr);
        if (attrIdx == 1) mSpeed = parse::Float(attrStr);
        if (onRing && m_Entity) m_Entity->ChangeRotateAttributeValue(mRadius, mSpeed);
    }
    void OnUnLoad() override {
        if (onRing && m_Entity) {
            m_Entity->RemoveRotateAttribute(obj);
        } else if (obj) {
            CGameMgr::EffectCache(obj);  // it never joined the ring, but goes back all the same
        }
        obj = nullptr;
        onRing = false;
    }

private:
    Ref<SceneObject> obj;
    float mRadius = 0;
    float mSpeed = 0;
    bool onRing = false;
};

[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellRotateBall>("RotateBall") &&
    Scripts::Add<CPassiveSpellRotateShieldNew>("RotateShieldNew");

}  // namespace
