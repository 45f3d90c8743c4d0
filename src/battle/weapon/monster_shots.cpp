// Monster weapons whose shot is more than a fan or a burst: a leap onto the target, a boss's
// aimed stream after its skill clip, shots placed on the target and about the room, shots that
// home on the holder's allies, and a fan of a count drawn per attack. Also the weapons that fire
// the standard volley and nothing more.

#include <cmath>
#include <utility>

#include "base/format.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/steering_bullets.h"
#include "battle/weapon/weapon_kinds.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kSprayShotSound = 1300012;

/// Leaps four units along the facing during the wind-up, high on a curve, and marks where it will
/// land until the weapon goes. The shot is the standard volley.
class WpObj_Leap final : public WpObj_SprintBase {
public:
    WpObj_Leap() {
        distance = 4;
        delaytime = 0.4f;
        updatetime = 0.2f;
    }

protected:
    static constexpr int kLeapCurve = 100025;
    static constexpr int kLeapSound = 5100004;
    static constexpr float kLeapHeight = 3;
    static constexpr char kMarker[] =
        "Assets/DynamicAssets/Resource/preveffect/CommonPrev_001.prefab";

    void OnLoad() override {
        WpObj_SprintBase::OnLoad();
        ActionData().Act_FightStart.Set({this, &WpObj_Leap::OnLeapStart});
        curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kLeapCurve);
        if (mWarning) return;
        mWarning = CGameMgr::EffectGet(kMarker);
        if (!mWarning) return;
        mWarning->SetLocalPosition({});
        mWarning->SetLocalScale({0.3f, 1, 0.3f});
        mWarning->SetLocalRotation({});
        mWarning->SetActive(false);
    }
    void OnUnLoad() override {
        WpObj_SprintBase::OnUnLoad();
        if (mWarning) CGameMgr::EffectCache(mWarning);
        mWarning = nullptr;
    }
    void OnUpdateMove(float) override {
        if (leapt == 0) SoundManager::Instance().PlayMonsterSkill(kLeapSound);
        leapt = percentbefore;
        if (!EntSelf || !curve) return;
        Vec3 at = EntSelf->Position();
        at.y = curve->Evaluate(percentbefore) * kLeapHeight;
        EntSelf->SetPosition(at);
    }

private:
    void OnLeapStart() {
        OnAttackStartStart();
        leapt = 0;
        if (!mWarning) return;
        mWarning->SetPosition(endpos);
        mWarning->SetActive(true);
    }

    const Curve* curve = nullptr;
    Ref<SceneObject> mWarning;  // the landing marker
    float leapt = 0;            // the share of the leap made before this frame
};

/// A boss weapon that fires only after its holder's skill clip: it turns the holder to its target
/// meanwhile, then aims for a second and streams six bullets, speeding its clip up each time.
class WpObj_10240202 final : public WpObj_Base {
protected:
    std::string AttackEffect = "PreWeaponNode_1024_Effect";
    Ref<SceneObject> effectparent;
    Ref<SceneObject> effect;
    float _speedAdded = 0;  // the quickening of "SkillEnd" by the shots of the running skill
    static constexpr int _numBullet = 6;
    static constexpr float _timeInterval = 0.15f;
    static constexpr float _acceleration = 5;
    static constexpr float _timeAim = 1;

    void OnLoad() override {
        if (!effectparent && EntSelf->BodyObj) effectparent = EntSelf->BodyObj->RightWeapon;
        if (AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get()) {
            if (const auto state = fsm->GetState(AniFSMName::s_Skill))
                state->SpeedExtraAddBy(-0.5f);
            fsm->ChangeAni(AniFSMName::s_Skill, "Attack2Prev");
            fsm->ForceState(AniFSMName::s_Skill);
        }
        CGameUpdater::AddToUpdater({this, &WpObj_10240202::TimerRotate});
        effect = CGameMgr::EffectGet(
            Format("Assets/DynamicAssets/Resource/PreWeaponNode/{0}.prefab", AttackEffect));
        if (effect) {
            if (effectparent) effect->SetParent(effectparent, Keep::LocalPose);
            effect->SetLocalPosition({});
        }
        EntSelf->AddEvent(EntityEvent::SkillEnd, {this, &WpObj_10240202::OnSkillDone});
    }
    /// The skill clip's end fires; the attack itself does nothing.
    void OnAttack(const EventArgs&) override {}
    void OnUnLoad() override {
        CGameUpdater::RemoveFromUpdater({this, &WpObj_10240202::TimerRotate});
        ReleaseEffect();
        if (!EntSelf) return;
        EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10240202::OnSkillDone});
        if (AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get()) {
            if (const auto state = fsm->GetState(AniFSMName::s_Skill)) state->SpeedExtraAddBy(0.5f);
            fsm->ChangeAni(AniFSMName::s_Skill, std::string(AniFSMName::s_Skill));
            SlowSkillEndBack(*fsm);
        }
    }

private:
    void TimerRotate(float) { TurnHolderToTarget(EntSelf); }
    void ReleaseEffect() {
        if (effect) CGameMgr::EffectCache(effect);
        effect = nullptr;
    }
    void OnSkillDone(const EventArgs&) {
        ActionRoot().AddActionWaitTime(_timeAim);
        for (int i = 0; i < _numBullet; ++i) {
            ActionRoot().AddActionDelegate([this] { Fire(); });
            if (i + 1 < _numBullet) ActionRoot().AddActionWaitTime(_timeInterval);
        }
        ActionRoot().AddActionDelegate([this] {
            AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get();
            if (!fsm) return;
            fsm->PlayAni(std::string(AniFSMName::s_Idle), 1, false);
            fsm->ChangeAni(AniFSMName::s_SkillEnd, std::string(AniFSMName::s_SkillEnd));
            SlowSkillEndBack(*fsm);
        });
    }
    void SlowSkillEndBack(AniFSMMachine_entity& fsm) {
        if (const auto state = fsm.GetState(AniFSMName::s_SkillEnd))
            state->SpeedExtraAddBy(-_speedAdded);
        _speedAdded = 0;
    }
    void Fire() {
        ReleaseEffect();
        CGameUpdater::RemoveFromUpdater({this, &WpObj_10240202::TimerRotate});
        TurnHolderToTarget(EntSelf);
        if (AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get()) {
            // The stream quickens shot by shot; the skill's close takes the quickening back, so
            // that every skill starts from the clip's own pace.
            if (const auto state = fsm->GetState(AniFSMName::s_SkillEnd)) {
                state->SpeedExtraAddBy(_acceleration);
                _speedAdded += _acceleration;
            }
            fsm->ChangeAni(AniFSMName::s_SkillEnd, "Attack2Loop");
            fsm->ForceState(AniFSMName::s_SkillEnd);
        }
        BulletCreater().CreateBulletOneInternal(true);
    }
};

/// Drops bullets one a frame: a count on the target, then a count at random points of the room.
/// The holder's tree hands both counts to the attack.
class WpObj_10340102 final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs& args) override {
        if (!EntTarget || args.Count() != 2 || !args.Holds<int64_t>(0) || !args.Holds<int64_t>(1))
            return;
        const auto onTarget = args.Get<int>(0);
        const auto around = args.Get<int>(1);
        for (int i = 0; i < onTarget; ++i)
            ActionRoot().AddActionDelegate([this] { DropOnTarget(); });
        for (int i = 0; i < around; ++i) ActionRoot().AddActionDelegate([this] { DropAnywhere(); });
    }

private:
    void DropOnTarget() {
        if (EntTarget) Drop(EntTarget->Position());
    }
    void DropAnywhere() {
        const Vec2 at = CGameBattleMgr::Instance().MapMgr().RandomPosition(4);
        Drop({at.x, 0, at.y});
    }
    void Drop(Vec3 at) {
        const Ref<SceneObject> node = BulletCreater().CreateBulletOne(0, 0, 0, 0, true);
        const Ref<CBulletObjBase> bullet = node ? node->GetComponent<CBulletObjBase>() : nullptr;
        if (!bullet) return;
        node->SetPosition(at);
        bullet->AttrSet(New<CBulletAtkData>(EntSelf, BulletID(), false));
        bullet->SetEntTarg(EntTarget, DataMgr().CurvSize);
    }
};

/// One bullet for each ally of the holder near it, each homing on its ally.
class WpObj_AllyShots final : public WpObj_Base {
protected:
    static constexpr float range = 45;
    static constexpr float kReach = 50;

    void OnAttack(const EventArgs&) override {
        const EntityList allies =
            CEntityManager::Current().GetRoundSelfEntities(EntSelf, kReach, true);
        bool first = true;  // only the first bullet of the shot sounds
        for (const Ref<CEntityBase>& ally : allies) {
            const Ref<CBulletObjBase> bullet = BulletCreater().CreateBulletOneInternal(
                {}, CGameMgr::Random(-range, range), std::exchange(first, false));
            if (bullet.As<BulletTargetOnlyHomer>()) bullet->SetEntTarg(ally, 1);
        }
    }
};

/// A fan of two to four bullets, the count drawn when the weapon is made, each at its own yaw.
class WpObj_10340103 final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs&) override {
        SoundManager::Instance().PlayBulletCreate(kSprayShotSound);
        for (int i = 0; i < bulletcount; ++i)
            BulletCreater().CreateBulletOneInternal({}, CGameMgr::Random(-20.0f, 20.0f), i == 0);
    }

private:
    int bulletcount = CGameMgr::Random(2, 5);
};

bool RegisterWeapons() {
    using R = Registry<WpObj_Base>;
    R::Add<WpObj_Leap>({10210701, 10220701});
    R::Add<WpObj_10240202>(10240202);
    R::Add<WpObj_10340102>(10340102);
    R::Add<WpObj_AllyShots>({10410201, 10420201});
    R::Add<WpObj_10340103>(10340103);
    // The standard volley and nothing more; the hero's weapons among them draw their hand model
    // on the body's centre node, which the holder does for them.
    R::Add<WpObj_Base>({1010101, 1010102, 1001100102, 1002100202, 10020014, 10010401, 10110301,
                        10210901, 10210902, 10410101, 10420101});
    return true;
}

[[maybe_unused]] const bool registered = RegisterWeapons();

}  // namespace
