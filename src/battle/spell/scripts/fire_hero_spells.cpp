// The skills that only the flame thrower learns: they switch on and tune its burning fields,
// its front-side defence, its overload and its tank.

#include "assets/pools/auto_release.h"
#include "base/log.h"
#include "base/registry.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/skill.h"
#include "config/schema/weapon.h"
#include "core/sound/sound_manager.h"
#include "core/timing/sequence_pool.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

/// Fire left on the ground by a long enough attack, burning for a few seconds.
class CPassiveSpellContinueBurn final : public CPassiveSpell {
public:
    static constexpr int SOUND_ID_FIELD_LOOP = 3100058;
    static constexpr int FXID_FIELD = 4000031;

protected:
    // `hero` remains set only if the load went through. The other methods test it before they
    // touch the hero's field record.
    void OnLoad() override {
        hero = m_Entity.As<EntityHeroFire>();
        if (!hero) {
            logging::Error("[CPassiveSpellContinueBurn] OnInstall m_Entity is not EntityHeroFire");
            return;
        }
        const std::vector<std::string> args = AloneArgs();
        if (args.empty()) {
            logging::Error("[CPassiveSpellContinueBurn] OnInstall argArr.Length <= 0");
            hero = nullptr;
            return;
        }
        // Set before the attack callback is subscribed, so the path is there when the first field
        // asks for it.
        FieldEffPath() = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FXID_FIELD);
        hero->mFieldData.Init(args);
        hero->EndAttackCb += {this, &CPassiveSpellContinueBurn::OnEndAttack};
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellContinueBurn::OnGotoNewRoom};
    }

    void OnUnLoad() override {
        if (!m_Entity.As<EntityHeroFire>()) {
            logging::Error("[CPassiveSpellContinueBurn] OnUnLoad m_Entity is not EntityHeroFire");
            return;
        }
        // A load that stopped early has subscribed nothing and filled no record, so there is
        // nothing to take back.
        if (!hero) return;  // its load stopped early
        hero->mFieldData.Dispose();
        hero->EndAttackCb -= {this, &CPassiveSpellContinueBurn::OnEndAttack};
        hero = nullptr;
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellContinueBurn::OnGotoNewRoom};
    }

    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        // The index must name an existing argument: with five of them, 0 to 4 pass. Anything else
        // is logged and leaves the record as it was.
        if (attrIdx < 0 || static_cast<size_t>(attrIdx) >= AloneArgs().size()) {
            logging::Error(
                "[CPassiveSpellContinueBurn] OnModifyAttr attrIdx out of range, attrIdx = {}",
                attrIdx);
            return;
        }
        if (hero) hero->mFieldData.InitArg(attrIdx, attrStr);
    }

private:
    /// Shared by all, and set again at each load.
    static std::string& FieldEffPath() {
        // Handed out by reference, so that OnLoad can assign through it and ChangeBulletModel
        // reads the same string.
        struct Shared {
            std::string mFieldEffPath;
        };
        return PerBoot<Shared>().mFieldEffPath;
    }

    void OnEndAttack(float attackLastTime) {
        if (!hero) return;
        const FireFieldData& field = hero->mFieldData;
        // The limit itself counts as long enough: with a needed time of 2, an attack of 1.9 leaves
        // nothing and one of 2.0 leaves fire.
        if (field.mEnable && attackLastTime >= field.mNeedTime) CreateField(field.mHurtFactor);
    }

    void OnGotoNewRoom(const CRoomInfo& /*room*/) {
        for (auto field = mCacheEff.rbegin(); field != mCacheEff.rend(); ++field) {
            // Clones stay in the list after their burning time has run out, so an entry may be
            // empty by the time the room changes.
            if (*field) (*field)->Destroy();
        }
        mCacheEff.clear();
    }

    void CreateField(float hurtFactor) {
        const std::vector<Ref<CBulletObjBase>> flames = hero->GetFireList();
        // Returns before the sound is touched, so an attack without flames neither starts the loop
        // nor raises the count.
        if (flames.empty()) return;
        SoundManager& sound = SoundManager::Instance();
        // Stopping first restarts the loop, so that overlapping sets of fields share one sound
        // instead of stacking several.
        sound.StopBattleSpecial(SOUND_ID_FIELD_LOOP, SoundManager::kLoopChannel, true);
        sound.PlayBattleSpecial(SOUND_ID_FIELD_LOOP, true, SoundManager::kLoopChannel, true);
        // Each set of fields holds one count for as long as it burns. With sets made at 0 and 2
        // seconds the count goes 1, 2, then 1 at 3 seconds, where the loop plays on, and 0 at 5
        // seconds, where it stops.
        AddSound(1);
        // Uses the same time as the clones' AutoRelease, so sound and fire end together.
        mSeqPool.Get().Interval(mAutoDestroyTime).Call({this, [this] { AddSound(-1); }});
        for (const Ref<CBulletObjBase>& flame : flames) CreateFieldOne(flame, hurtFactor);
    }

    void AddSound(int delta) {
        mSoundCnt += delta;
        // Only a falling count may stop the loop. Since it is shared, an earlier set must not
        // silence a later one that is still burning.
        if (delta < 0 && mSoundCnt < 1) {
            SoundManager::Instance().StopBattleSpecial(SOUND_ID_FIELD_LOOP,
                                                       SoundManager::kLoopChannel, true);
        }
    }

    void CreateFieldOne(const Ref<CBulletObjBase>& flame, float hurtFactor) {
        if (!flame || !flame->Node()) return;
        const Ref<SceneObject> source = flame->Node();
        // The field is a copy of the flame under the same parent. The flame itself still belongs
        // to the weapon and is left untouched.
        const Ref<SceneObject> clone = source->Instantiate(source->Parent());
        // Goes from the last child to the first, so that removing one can't shift those still to
        // come. For three children `i` is 2, 1, 0; with none the body doesn't run.
        for (int i = clone->ChildCount(); i-- > 0;) clone->Children()[i]->Destroy();
        // Cached before the checks below, so that a clone which turns out to lack the field
        // component is still destroyed at the next room change.
        mCacheEff.push_back(clone);
        clone->SetName(source->Name());
        clone->SetPosition(source->Position());
        clone->SetRotation(source->Rotation());
        const Ref<BulletFireLineRange> field = clone->GetComponent<BulletFireLineRange>();
        if (!field || !flame->WeaponCfg()) return;
        const int id = flame->WeaponCfg()->iWeaponID;
        field->Initialize(flame->GetEntity(), id, false);
        // The clone gets an attack record of its own, built from the flame's owner and weapon id,
        // and doesn't depend on the record of the flame it was copied from.
        field->AttrSet(New<CBulletAtkData>(flame->GetEntity(), id, false));
        // Get-or-add, because the copied flame may or may not carry this component.
        clone->GetOrAddComponent<AutoRelease>()->SetDespawnTime(mAutoDestroyTime);
        // The settings are written to the field once. A later OnModifyAttr changes the hero's
        // record and so reaches only fields laid after it.
        field->EnableInnerFire = hero->mFieldData.mTrigExtraEff;
        field->FieldHurtFac = hurtFactor;
        field->mCheckHitInterval = hero->mFieldData.mTrigInterval;
        ChangeBulletModel(field);
    }

    // Puts the burning effect in the place of the copied model. Without an effect the method
    // returns before the model is touched, so the field keeps its old look.
    void ChangeBulletModel(const Ref<BulletFireLineRange>& field) {
        const Ref<SceneObject> effect =
            CGameBattleMgr::Instance().MapEffect().Get(FieldEffPath(), field->Node(), false);
        if (!effect) return;
        effect->SetParent(field->Node(), Keep::LocalPose);
        // The zero pose is the answer for a field without a model; where there is one, its local
        // pose replaces this.
        effect->SetLocalPosition({});
        effect->SetLocalRotation({});
        if (const Ref<SceneObject> model = field->GetModel()) {
            // The pose has to be read before the model is destroyed. The effect then becomes the
            // field's model, so that the field doesn't hold on to the destroyed one.
            effect->SetLocalPosition(model->LocalPosition());
            effect->SetLocalRotation(model->LocalRotation());
            model->Destroy();
            field->SetModel(effect);
        }
        SetEffRange(effect, field->MaxLength);
    }

    static void SetEffRange(const Ref<SceneObject>& effect, float length) {
        const Vec3 scale = effect->LocalScale();
        // Stretches the effect along z in proportion to the field's reach. The factor is one
        // eighth: a length of 8 leaves the scale as it is, 4 halves it and 12 makes it 1.5 times
        // as long.
        effect->SetLocalScale({scale.x, scale.y, scale.z * length * 0.125f});
    }

    Ref<EntityHeroFire> hero;
    float mAutoDestroyTime = 3;
    // Sets of fields now burning, not single fields: CreateField adds one however many flames it
    // copies.
    int mSoundCnt = 0;
    std::vector<Ref<SceneObject>> mCacheEff;
    Ko::Util::SequencePool mSeqPool;
};

/// Less damage, and some oil, from attackers that the flame thrower faces.
class CPassiveSpellFrontFight final : public CPassiveSpell {
protected:
    void OnLoad() override {
        hero = m_Entity.As<EntityHeroFire>();
        if (!hero) {
            logging::Error("[CPassiveSpellFrontFight] OnInstall m_Entity is not EntityHeroFire");
            return;
        }
        const std::vector<std::string> args = AloneArgs();
        if (args.size() < 2) {
            logging::Error("[CPassiveSpellFrontFight] OnInstall argCnt < 2");
            hero = nullptr;
            return;
        }
        // The numbers live in a record on the hero; this script only fills, changes and disposes
        // of it.
        hero->mFrontSideData.Init(args);
    }

    void OnUnLoad() override {
        // After a failed load `hero` is null, and a record that this skill didn't fill is left
        // alone.
        if (hero) hero->mFrontSideData.Dispose();
        hero = nullptr;
    }

    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (attrIdx < 0 || static_cast<size_t>(attrIdx) >= AloneArgs().size()) {
            logging::Error(
                "[CPassiveSpellFrontFight] OnModifyAttr attrIdx out of range, attrIdx = {}",
                attrIdx);
            return;
        }
        if (hero) hero->mFrontSideData.InitArg(attrIdx, attrStr);
    }

private:
    Ref<EntityHeroFire> hero;
};

/// Lets the flame thrower burn on from a second gauge once its tank runs dry.
class CPassiveSpellOverload final : public CPassiveSpell {
protected:
    void OnLoad() override {
        // Kept in a local until the arguments have been checked, so that mOverData is set only
        // together with a filled record.
        const Ref<EntityHeroFire> hero = m_Entity.As<EntityHeroFire>();
        if (!hero) {
            logging::Error("[CPassiveSpellOverload] OnInstall m_Entity is not EntityHeroFire");
            return;
        }
        const std::vector<std::string> args = AloneArgs();
        if (args.size() < 8) {
            logging::Error("[CPassiveSpellOverload] OnInstall argArr.Length < 8");
            return;
        }
        mOverData = hero;
        hero->mOverloadData.Init(args);
    }

    void OnUnLoad() override {
        CPassiveSpell::OnUnLoad();
        if (!m_Entity.As<EntityHeroFire>()) {
            logging::Error("[CPassiveSpellOverload] OnUnLoad m_Entity is not EntityHeroFire");
            return;
        }
        // Null after a load that stopped early, so only a record filled by this skill is disposed
        // of.
        if (mOverData) mOverData->mOverloadData.Dispose();
        mOverData = nullptr;
    }

    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (attrIdx < 0 || static_cast<size_t>(attrIdx) >= AloneArgs().size()) {
            logging::Error(
                "[CPassiveSpellOverload] OnModifyAttr attrIdx out of range, attrIdx = {}", attrIdx);
            return;
        }
        if (mOverData) mOverData->mOverloadData.InitArg(attrIdx, attrStr);
    }

private:
    Ref<EntityHeroFire> mOverData;  // the hero whose overload record it filled
};

/// An overload that costs no health and needs none to start.
class CPassiveSpellOverloadLimit final : public CPassiveSpell {
protected:
    // The two flags switch on the health cost and the entry limit, so the skill takes effect by
    // setting them to false, and unloading sets them to true.
    void OnLoad() override {
        Switch(false, "[CPassiveSpellOverloadLimit] OnInstall m_Entity is not EntityHeroFire");
    }
    void OnUnLoad() override {
        Switch(true, "[CPassiveSpellOverloadLimit] OnUnLoad m_Entity is not EntityHeroFire");
    }

private:
    void Switch(bool on, std::string_view notFire) {
        const Ref<EntityHeroFire> hero = m_Entity.As<EntityHeroFire>();
        if (!hero) {
            // The text is passed as an argument and not as the format, so braces in it would be
            // printed as they are.
            logging::Error("{}", notFire);
            return;
        }
        hero->EnableOverloadCostHp = on;
        hero->EnableOverloadEnterLimit = on;
    }
};

/// A bigger tank that refills faster.
class CPassiveSpellOilAdd final : public CPassiveSpell {
protected:
    void OnLoad() override {
        hero = m_Entity.As<EntityHeroFire>();
        if (!hero) {
            logging::Error("[CPassiveSpellOilAdd] OnInstall m_Entity is not EntityHeroFire");
            return;
        }
        const std::vector<std::string> args = AloneArgs();
        if (args.size() < 3) {
            logging::Error("[CPassiveSpellOilAdd] OnInstall argCnt < 3");
            hero = nullptr;
            return;
        }
        // Applies the arguments through the same path as later changes. The remembered amounts are
        // 0 at this point, so each value is added in full.
        for (int i = 0; i < 3; ++i) OnModifyAttr(i, args[static_cast<size_t>(i)]);
    }

    void OnUnLoad() override {
        CPassiveSpell::OnUnLoad();
        if (!hero) return;
        // Takes back the sum of all changes made since the load, which is what the three members
        // hold.
        hero->UpdateOilMax(-mOilMaxAdd);
        hero->mOilRecoverInterval -= mRecoverIntervalAdd;
        hero->mOilRecoverOnceNum -= mRecoverNumAdd;
        // Cleared so that another load starts from 0; otherwise its first change would be reckoned
        // against amounts already taken back.
        mOilMaxAdd = mRecoverIntervalAdd = mRecoverNumAdd = 0;
        hero = nullptr;
    }

    /// Each argument moves the hero's number by the change from its last value.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (attrIdx < 0 || static_cast<size_t>(attrIdx) >= AloneArgs().size()) {
            logging::Error("[CPassiveSpellOilAdd] OnModifyAttr attrIdx out of range, attrIdx = {}",
                           attrIdx);
            return;
        }
        if (!hero) return;
        const float v = script_args::Float("CPassiveSpellOilAdd", attrStr);
        switch (attrIdx) {
            case 0:
                // UpdateOilMax is given a difference. An argument of 20 adds 20; changed later to
                // 35 it adds 15 more, and the unload then takes off 35.
                hero->UpdateOilMax(v - mOilMaxAdd);
                mOilMaxAdd = v;
                break;
            case 1:
                // Added to the interval between refills, so a negative argument shortens it and a
                // positive one lengthens it.
                hero->mOilRecoverInterval += v - mRecoverIntervalAdd;
                mRecoverIntervalAdd = v;
                break;
            case 2:
                hero->mOilRecoverOnceNum += v - mRecoverNumAdd;
                mRecoverNumAdd = v;
                break;
            // The range check goes by the number of arguments in the skill, which may be more than
            // three. Those beyond the third are accepted and have no effect.
            default: break;
        }
    }

private:
    Ref<EntityHeroFire> hero;
    float mOilMaxAdd = 0;
    float mRecoverIntervalAdd = 0;
    float mRecoverNumAdd = 0;
};

// The names given here are the registry's keys for these skills, so a changed string means that
// the old name no longer finds its script.
[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellContinueBurn>("ContinueBurn") &&
    Scripts::Add<CPassiveSpellFrontFight>("FrontFight") &&
    Scripts::Add<CPassiveSpellOverload>("Overload") &&
    Scripts::Add<CPassiveSpellOverloadLimit>("OverloadLimit") &&
    Scripts::Add<CPassiveSpellOilAdd>("OilAdd");

}  // namespace
