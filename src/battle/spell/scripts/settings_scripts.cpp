// Scripts that fill one of the settings records that their owner carries, which the buffs, the
// freeze, the bullets, the defender and the attack store read when they act. There is one record
// of each kind per entity, so two copies of a script share it: the later load wins, and the first
// unload resets it for both.

#include "base/log.h"
#include "base/registry.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

/// A script whose arguments are its own row's, and whose changes must name one of them.
class RecordScript : public CPassiveSpell {
protected:
    CEntityData& Data() const { return *m_Entity->DataEntity; }

    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (m_Entity && CheckArgIndex(attrIdx, AloneArgs().size())) SetArg(attrIdx, attrStr);
    }
    virtual void SetArg(int attrIdx, const std::string& text) = 0;

    int Int(const std::string& text) const { return script_args::Int(FileName(), text); }
};

/// Caps and steps the levelled buffs of one element that the owner sends.
class CPassiveSpellBuffLev final : public RecordScript {
protected:
    void OnLoad() override {
        if (m_Entity) Data().mBuffLevData.Init(AloneArgs());
    }
    void OnUnLoad() override {
        if (m_Entity) Data().mBuffLevData.Reset();
    }
    void SetArg(int attrIdx, const std::string& text) override {
        BuffLevelData& levels = Data().mBuffLevData;
        const int value = Int(text);
        switch (attrIdx) {
            case 0: levels.mMaxLev = value; break;
            case 1: levels.mIncLev = value; break;
            case 2: levels.mDecLev = value; break;
            case 3: levels.mElemType = static_cast<GameBattleElementEnum>(value); break;
            default: break;
        }
    }
};

/// Gives one buff of the owner's another damage formula.
class CPassiveSpellModifyHurtFormu final : public RecordScript {
protected:
    void OnLoad() override {
        if (m_Entity) Data().mBuffFormuModifier.Init(AloneArgs());
    }
    void OnUnLoad() override {
        if (m_Entity) Data().mBuffFormuModifier.Reset();
    }
    void SetArg(int attrIdx, const std::string& text) override {
        BuffFormuModifier& modifier = Data().mBuffFormuModifier;
        if (attrIdx == 0) modifier.mBuffID = Int(text);
        if (attrIdx == 1) modifier.mFormuStr = text;
    }
};

/// Lets the owner's ice buffs freeze.
class CPassiveSpellNewIce final : public RecordScript {
protected:
    void OnLoad() override {
        if (m_Entity) Data().mIceExtraData.Init(AloneArgs());
    }
    void OnUnLoad() override {
        if (m_Entity) Data().mIceExtraData.Reset();
    }
    void SetArg(int attrIdx, const std::string& text) override {
        IceElemExtraData& ice = Data().mIceExtraData;
        switch (attrIdx) {
            case 0: ice.mInterval = Int(text); break;
            case 1: ice.mDizzyTime = Int(text); break;
            case 2: ice.mFormuStr = text; break;
            case 3: ice.mCD = Int(text); break;
            default: break;
        }
    }
};

/// Extra attributes for the owner's hits on the carriers of one buff.
class CPassiveSpellTargetBuffAttr final : public RecordScript {
protected:
    void OnLoad() override {
        if (m_Entity) Data().mExtraAttrModifier.Init(AloneArgs());
    }
    void OnUnLoad() override {
        if (m_Entity) Data().mExtraAttrModifier.Reset();
    }
    void SetArg(int attrIdx, const std::string& text) override {
        SkillExtraAttrModifier& modifier = Data().mExtraAttrModifier;
        if (attrIdx == 0) modifier.mTargetBuffID = Int(text);
        if (attrIdx == 1) {
            modifier.mAttrValueList.clear();
            if (!text.empty()) modifier.mAttrValueList = CDTMgr::SpliteStrToString(text, ';');
        }
    }
};

/// Extra attributes on every hit after the first few that one defender takes from the hero.
class CPassiveSpellTmpAttackAttr final : public RecordScript {
protected:
    void OnLoad() override {
        if (m_Entity) Data().mTargetAttrData.Init(AloneArgs());
    }
    void OnUnLoad() override {
        if (m_Entity) Data().mTargetAttrData.Reset();
    }
    void SetArg(int attrIdx, const std::string& text) override {
        CEntityData::TargetAttrData& target = Data().mTargetAttrData;
        if (attrIdx == 0) target.mTargetTimes = Int(text);
        if (attrIdx == 1) {
            target.mAttrData.clear();
            if (text.empty()) return;
            for (const std::string& goods : CDTMgr::SpliteStrToString(text, ';'))
                target.mAttrData.push_back(CDT_Goods_Goods::GetGoodData(goods));
        }
    }
};

/// Charges the hero's attack store, which a full charge spends on a burst.
class CPassiveSpellAttackStore final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const Ref<CEntityHero> hero = Hero("OnInstall");
        if (!hero) return;
        AttackStoreData& store = hero->mAttackStoreData;
        store.Reset();
        const auto args = AloneArgs();
        if (args.size() < 5) {  // the rows carry five or seven
            logging::Error("[CPassiveSpellAttackStore] OnInstall argCnt < 5");
            return;
        }
        for (int index = 0; index < 5; ++index) Read(store, index, args[index]);
        if (args.size() >= 7) {
            Read(store, 5, args[5]);
            Read(store, 6, args[6]);
        }
        store.mEnable = true;
        store.Log();
        hero->Action_OnAttackStoreUpdate(store.mMaxLev, store.mCurLev);
    }
    void OnUnLoad() override {
        const Ref<CEntityHero> hero = Hero("OnUnLoad");
        if (!hero) return;
        hero->Action_OnAttackStoreUpdate(0, 0);  // hides the store
        hero->mAttackStoreData.Reset();
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        const Ref<CEntityHero> hero = Hero("OnModifyAttr");
        if (!hero || !CheckArgIndex(attrIdx, AloneArgs().size())) return;
        AttackStoreData& store = hero->mAttackStoreData;
        if (attrIdx != 1) return Read(store, attrIdx, attrStr);
        // A new size keeps the charge within it, and 0 fills the store.
        const int levels = Int(attrStr);
        if (levels > 0) {
            store.mMaxLev = levels;
            store.mCurLev = std::min(store.mCurLev, levels);
        } else if (levels == 0) {
            store.mCurLev = std::max(store.mCurLev, store.mMaxLev);
        }
        hero->Action_OnAttackStoreUpdate(store.mMaxLev, store.mCurLev);
    }

private:
    Ref<CEntityHero> Hero(const char* operation) const {
        const Ref<CEntityHero> hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellAttackStore] {} m_Entity is not EntityHero", operation);
        }
        return hero;
    }

    int Int(const std::string& text) const { return script_args::Int(FileName(), text); }

    void Read(AttackStoreData& store, int index, const std::string& text) const {
        switch (index) {
            case 0: store.mTrigEvent = static_cast<AttackStoreTrigTimeEvent>(Int(text)); break;
            case 1: store.mMaxLev = Int(text); break;
            case 2: ReadOffsets(store, text); break;
            case 3: store.mBulletNum = Int(text); break;
            case 4: store.mFactor = static_cast<float>(Int(text)) / 100; break;
            case 5: store.mContinus = Int(text) > 0; break;
            case 6: store.mAttackBackRatio = script_args::Float(FileName(), text); break;
            default: break;
        }
    }

    /// "min;max" in degrees; an empty text leaves both.
    void ReadOffsets(AttackStoreData& store, const std::string& text) const {
        if (text.empty()) return;
        const std::vector<std::string> bounds = CDTMgr::SpliteStrToString(text, ';');
        store.mOffsetMin = script_args::Int(FileName(), bounds, 0);
        store.mOffsetMax = script_args::Int(FileName(), bounds, 1);
    }
};

[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellBuffLev>("BuffLev") &&
    Scripts::Add<CPassiveSpellModifyHurtFormu>("ModifyHurtFormu") &&
    Scripts::Add<CPassiveSpellNewIce>("NewIce") &&
    Scripts::Add<CPassiveSpellTargetBuffAttr>("TargetBuffAttr") &&
    Scripts::Add<CPassiveSpellTmpAttackAttr>("TmpAttackAttr") &&
    Scripts::Add<CPassiveSpellAttackStore>("AttackStore");

}  // namespace
