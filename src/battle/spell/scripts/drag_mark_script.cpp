// The hero's drag bullets leave a mark where they end, on the monster they struck or on the
// floor. When its delay runs out the mark pulls the monsters round it together, and a moment
// later hurts them and gives them the skill's buffs.

#include <cmath>

#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/spell/drag_mark.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/skill_tables.h"
#include "config/schema/skill.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kMarkFx = 5000001;
constexpr int kHurtFx = 2000006;
constexpr int kPullSound = 3100029;
constexpr int kHurtSound = 3100030;
constexpr float kHurtDelay = 0.6f;
constexpr char kBulletEnd[] = "4";

// All settings sit in one DragBulletData that the hero holds too. SetUp copies the delay and the
// pull into a mark when it is made, while range, ratio and buffs are read when the mark goes off
// or hurts. A change made during a mark's delay thus reaches the latter three but not the former
// two.
class CPassiveSpellDragMark final : public CPassiveSpell {
protected:
    void OnLoad() override {
        hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellDragMark] OnInstall m_Entity is not EntityHero");
            return;
        }
        // The row is looked up once, for marks on the floor. Without it MarkFloor does nothing,
        // while marks on monsters go by the id and do not need it.
        mMarkFxBean = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(kMarkFx);
        // The data must exist before the arguments are read, as SetArg writes straight into it.
        // Loading again makes a new object and hands that to the hero.
        mDragData = New<DragBulletData>(hero);
        hero->mDragBulletData = mDragData;
        hero->Action_OnEnergyProgUpdate(1);
        mDragData->mEnable = true;
        const auto args = AloneArgs();
        // At load every number is read whole, the pull too.
        for (int index = 0; index < 6; ++index)
            SetArg(index, script_args::Int(FileName(), args, index));
        // The buff list is optional, unlike the six numbers before it, so a missing or empty one
        // is passed over without a report.
        if (args.size() > 6 && !args[6].empty()) SetArg(6, args[6]);
        hero->AddEvent(kBulletEnd, {this, &CPassiveSpellDragMark::OnBulletEnd});
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        // The data is null until a load has found a hero, and SetArg does not test it.
        if (mDragData && CheckArgIndex(attrIdx, AloneArgs().size())) SetArg(attrIdx, attrStr);
    }
    void OnUnLoad() override {
        if (!hero) {
            logging::Error("[CPassiveSpellDragMark] OnUnLoad m_Entity is not EntityHero");
            return;
        }
        // The data is reset but not let go: TrigEff and Hurt read mDragData without a test, and a
        // mark already placed may still call them.
        mDragData->Reset();
        hero->RemoveEvent(kBulletEnd, {this, &CPassiveSpellDragMark::OnBulletEnd});
        hero = nullptr;
    }

private:
    /// A later change may give the pull a fraction. A number that does not read is reported and
    /// read as 0; a buff id that does not read is reported and left out.
    void SetArg(int index, const std::string& text) {
        if (index == 6) {
            // The list is rebuilt from the new text, not added to. "12;x;30" leaves 12 and 30 and
            // reports x.
            mDragData->mBuffList.clear();
            for (const std::string& id : CDTMgr::SpliteStrToString(text, ';')) {
                if (const std::optional<int> buff = parse::TryInt(id)) {
                    mDragData->mBuffList.push_back(*buff);
                } else {
                    script_args::Int(FileName(), id);  // only to report it
                }
            }
        } else if (index == 5) {
            mDragData->mDragFactor = script_args::Float(FileName(), text);
        } else if (index >= 0 && index < 5) {
            // The int argument selects the other overload, which stores the value.
            SetArg(index, script_args::Int(FileName(), text));
        }
    }
    // The delay is in milliseconds and the ratio in percent, as SetUp and Hurt divide them by 1000
    // and 100. Other indexes are ignored.
    void SetArg(int index, int value) {
        DragBulletData& data = *mDragData;
        switch (index) {
            case 0: data.mMaxNum = value; break;
            case 1: data.mCD = value; break;
            case 2: data.mDelay = value; break;
            case 3: data.mRange = value; break;
            case 4: data.mRatio = value; break;
            case 5: data.mDragFactor = static_cast<float>(value); break;
            default: break;
        }
    }

    void OnBulletEnd(const EventArgs& args) {
        if (args.Count() < 2) return;
        const Ref<CBulletObjBase> bullet = args.GetRef<CBulletObjBase>(0);
        if (!bullet) return;
        const auto kind = static_cast<BulletEndType>(args.Get<int>(1));
        // A bullet that ended on a body whose monster is unset or already dead marks the floor at
        // its own position instead. Ends other than Body and Wall leave no mark.
        if (kind == BulletEndType::Body && bullet->EntMark && !bullet->EntMark->GetIsDead()) {
            MarkEntity(bullet->EntMark);
        } else if (kind == BulletEndType::Body || kind == BulletEndType::Wall) {
            MarkFloor(bullet->Node()->Position());
        }
    }

    void MarkEntity(const Ref<CEntityBase>& entity) {
        // When the effect cannot be played there is no object to carry the mark, so this hit
        // leaves none.
        if (const Ref<SceneObject> mark = entity->PlayEffect(kMarkFx)) SetUp(mark, entity);
    }
    void MarkFloor(Vec3 at) {
        if (!mMarkFxBean) return;
        mEff = CGameBattleMgr::Instance().MapEffect().Get(CDT_Fx_Fx::GetFxPath(mMarkFxBean), true);
        if (!mEff) return;
        mEff->SetParent(CGameMgr::ObjNode().m_PoolMapParent());
        mEff->SetPosition(at);
        SetUp(mEff, nullptr);
    }
    void SetUp(const Ref<SceneObject>& object, const Ref<CEntityBase>& entity) {
        // An object that already carries the component keeps it, so one object never gets a second
        // mark from here. For that reason everything below is set anew each time, the null entity
        // of a floor mark too: otherwise a reused mark would still point at its former monster.
        Ref<DragMarkComp> mark = object->GetComponent<DragMarkComp>();
        if (!mark) mark = object->AddComponent<DragMarkComp>();
        // A delay of 1500 becomes 1.5 seconds.
        mark->SetDelayTrigTime(static_cast<float>(mDragData->mDelay) / 1000);
        mark->SetDragFactor(mDragData->mDragFactor);
        mark->SetTrigCb({this, &CPassiveSpellDragMark::TrigEff});
        mark->SetEntity(entity);
        // The monster refers to its latest mark only; a new one takes the place of the one before.
        if (entity) entity->mDragMark = mark;
    }

    void TrigEff(const Ref<DragMarkComp>& mark) {
        const Ref<CEntityBase> marked = mark->GetEntity();
        // A monster that died during the delay cancels its mark, with neither pull nor hurt. A
        // floor mark has no entity and goes on.
        if (marked && marked->GetIsDead()) return;
        const float range = static_cast<float>(mDragData->mRange);
        // A copy: the registry's answer would be refilled by any query before the hurt.
        const std::vector<Ref<CEntityBase>> pulled =
            marked
                ? CEntityManager::Current().GetRoundEntities(marked, range, true)
                : CEntityManager::Current().GetRoundEntitiesByPos(mark->Node()->Position(), range);
        mark->SetRange(mDragData->mRange);
        mark->DragEntities(pulled);
        m_Entity->PlaySound(kPullSound);
        // The list is captured by value, so Hurt strikes exactly the monsters that were pulled,
        // even if some have left the range by then.
        mark->PlayDragEff(kHurtDelay, {this, [this, pulled] { Hurt(pulled); }});
    }

    void Hurt(const std::vector<Ref<CEntityBase>>& pulled) {
        if (!m_Entity) return;
        m_Entity->PlaySound(kHurtSound);
        // The attack is read now, so a change since the mark was placed counts.
        const auto base = static_cast<float>(m_Entity->DataEntity->GetAttackBase());
        for (const Ref<CEntityBase>& entity : pulled) {
            if (!entity) continue;
            for (const int id : mDragData->mBuffList) {
                // Stunning buffs reach only those that may be targeted.
                const Row<cfg::TBuff_alone> buff = CDTMgr::Instance().DT_Buff_Alone.GetItemByID(id);
                // Only this buff is skipped; the other buffs and the damage below still reach the
                // monster.
                if (buff && buff->iDizzyChance >= 1 && !entity->CanBeHatred) continue;
                CBattleGame::SendBuff(entity, m_Entity, id);
            }
            // Damage is sent as a negative number. A base of 250 at ratio 150 gives -375. The cast
            // drops the fraction before the sign is put on, so 33 at ratio 50 is 16.5 and becomes
            // -16.
            CBattleGame::SendHit_Skill(
                entity, -static_cast<int64_t>(base * static_cast<float>(mDragData->mRatio) / 100));
            if (const Ref<SceneObject> effect = entity->PlayEffect(kHurtFx)) {
                for (const Ref<ParticleSystem>& particle :
                     effect->GetComponentsInChildren<ParticleSystem>())
                    particle->Play(ParticleSystem::Reach::Self);
            }
        }
    }

    Ref<CEntityHero> hero;
    Ptr<DragBulletData> mDragData;
    Ref<SceneObject> mEff;  // the last mark on the floor
    Row<cfg::TFx_fx> mMarkFxBean;
};

// The script is found under this key, and the initializer runs for the sake of the registration,
// not the value.
[[maybe_unused]] const bool registered =
    Registry<CPassiveSpell, std::string>::Add<CPassiveSpellDragMark>("DragMark");

}  // namespace
