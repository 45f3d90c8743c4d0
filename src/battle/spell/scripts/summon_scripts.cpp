// Scripts that add bullets to the battle on a clock, on a hit taken or on a light hit, or that
// put an entry into the owner's pool of falling bullets. A bullet's attack is a share of the
// owner's base attack, rounded up.

#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/timing/c_action.h"
#include "core/timing/time_clock.h"
#include "engine/scene/scene_object.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

constexpr char kHitted[] = "10";
constexpr char kLightSpecial[] = "5";

/// Gives a bullet its share of the owner's base attack.
void SetAttack(const Ref<CBulletObjBase>& bullet, const Ref<CEntityBase>& owner, float hitratio) {
    if (!bullet || !bullet->RunningAtkData() || !owner) return;
    const auto base = static_cast<float>(owner->DataEntity->GetAttackBase());
    bullet->RunningAtkData()->SetAttack(static_cast<int64_t>(std::ceil(hitratio * base)));
}

/// A bullet that may fall from above whenever the owner attacks. It stays after the skill goes.
class CPassiveSpellCallMetro final : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        const auto args = SkillArgs();
        m_Entity->DataEntity->AddAttackMeteorite(
            {.id = script_args::Int(FileName(), args, 0),
             .hitratio = script_args::Float(FileName(), args, 2),
             .weight = script_args::Int(FileName(), args, 1)});
    }
};

/// A spinning sickle now and then, two units from the owner in a random direction.
class CPassiveSpellCallSickles final : public CPassiveSpell {
public:
    static constexpr int kBullet = 10020004;
    static constexpr float kReach = 2;

protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        const std::optional<float> interval = script_args::Interval(FileName(), args, 0);
        if (!interval) return;
        hitratio = script_args::Float(FileName(), args, 1);
        clock = Ko::Util::TimeClock::Register(*interval, {this, &CPassiveSpellCallSickles::OnTick});
    }
    void OnUnLoad() override {
        if (clock != 0) Ko::Util::TimeClock::Unregister(clock);
        clock = 0;
    }

private:
    void OnTick() {
        if (!m_Entity) return;
        const float angle = CGameMgr::Random(0.0f, 360.0f) * kDegToRad;
        const Vec3 at =
            m_Entity->Position() + Vec3{kReach * std::sin(angle), kReach, kReach * std::cos(angle)};
        const float yaw = CGameMgr::Random(0.0f, 360.0f);
        SetAttack(CBulletCreater::GenerateBullet(m_Entity, kBullet, at, yaw), m_Entity, hitratio);
    }

    static constexpr float kDegToRad = 3.14159265f / 180;
    float hitratio = 0;
    int64_t clock = 0;
};

/// A ball over the owner that shoots at the nearest enemy on a clock.
class CPassiveSpellThunderBall final : public CPassiveSpell {
public:
    static constexpr int kBullet = 10020009;
    static constexpr float kReach = 100;

protected:
    void OnLoad() override {
        if (!m_Entity) return;
        // Read first: a row without a clock must not leave the ball on the owner.
        const std::optional<float> interval = script_args::Interval(FileName(), SkillArgs(), 0);
        if (!interval) return;
        ball = CGameMgr::EffectGet(
            "Assets/DynamicAssets/Resource/CreateSkill/CPassiveSpellThunderBall.tpl");
        if (ball && m_Entity->BodyObj && m_Entity->BodyObj->EffectMask) {
            ball->SetParent(m_Entity->BodyObj->EffectMask);
            ball->SetLocalPosition({});
            ball->SetLocalRotation({});
            ball->SetLocalScale(Vec3::One());
            child = ball->Find("child");
        }
        // The hit ratio and range of its row are not used: the ball's bullet has its own.
        clock = Ko::Util::TimeClock::Register(*interval, {this, &CPassiveSpellThunderBall::OnTick});
    }
    void OnUnLoad() override {
        if (ball) ball->Destroy();
        ball = nullptr;
        if (clock != 0) Ko::Util::TimeClock::Unregister(clock);
        clock = 0;
    }

private:
    void OnTick() {
        if (!m_Entity) return;
        const Ref<CEntityBase> target =
            CEntityManager::Current().GetNearEntity(m_Entity, kReach, false);
        if (!target) return;
        const Ref<CBulletObjBase> bullet = CBulletCreater::GenerateBullet(m_Entity, kBullet);
        if (!bullet) return;
        bullet->Node()->SetPosition(child ? child->Position() : m_Entity->Position());
        bullet->Node()->LookAt(target->Position());
        bullet->AttrSet(New<CBulletAtkData>(m_Entity, kBullet, true));
    }

    Ref<SceneObject> ball;
    Ref<SceneObject> child;  // where its shots start
    int64_t clock = 0;
};

/// A ring of eight sparks for every hit the owner takes, one ring after another.
class CPassiveSpellHurtThunderBall final : public CPassiveSpell {
public:
    static constexpr int kBullet = 10020007;
    static constexpr int kSparks = 8;

protected:
    void OnLoad() override {
        if (!m_Entity) return;
        m_Entity->AddEvent(kHitted, {this, &CPassiveSpellHurtThunderBall::OnHitted});
        action.Initialize();
    }
    void OnUnLoad() override {
        if (m_Entity)
            m_Entity->RemoveEvent(kHitted, {this, &CPassiveSpellHurtThunderBall::OnHitted});
        action.Dispose();
    }

private:
    void OnHitted(const EventArgs&) {
        const Ptr<CActionRow> ring = New<CActionRow>();
        for (int index = 0; index < kSparks; ++index) {
            const Ptr<CActionSequence> spark = New<CActionSequence>();
            spark->AddAction(New<CActionWaitTime>(CGameMgr::Random(0.0f, 0.5f)));
            spark->AddAction(
                New<CActionDelegate>(Delegate<>{this, [this, index] { Spark(index); }}));
            ring->Add(spark);
        }
        action.AddAction(ring);
    }
    void Spark(int index) {
        if (!m_Entity) return;
        const float yaw = static_cast<float>(index) * 45 + CGameMgr::Random(-30.0f, 30.0f);
        CBulletCreater::GenerateBullet(m_Entity, kBullet, m_Entity->Position() + Vec3{0, 1, 0},
                                       yaw);
    }

    CAction action{this};
};

/// A beam on every entity that the owner's bullets strike with a light hit.
class CPassiveSpellLightLaser final : public CPassiveSpell {
public:
    static constexpr int kBullet = 10020008;

protected:
    void OnLoad() override {
        if (!m_Entity) return;
        hitratio = script_args::Float(FileName(), SkillArgs(), 0);
        m_Entity->DataEntity->Modify_Light45(1);
        m_Entity->AddEvent(kLightSpecial, {this, &CPassiveSpellLightLaser::OnLight});
    }
    void OnUnLoad() override {
        if (!m_Entity) return;
        m_Entity->DataEntity->Modify_Light45(-1);
        m_Entity->RemoveEvent(kLightSpecial, {this, &CPassiveSpellLightLaser::OnLight});
    }

private:
    void OnLight(const EventArgs& args) {
        if (args.Count() < 1) return;
        const Ref<CEntityBase> struck = args.GetRef<CEntityBase>(0);
        if (!struck) return;
        const Vec3 at = struck->BodyObj && struck->BodyObj->EffectMask
                            ? struck->BodyObj->EffectMask->Position()
                            : struck->Position();
        const Ref<CBulletObjBase> bullet = CBulletCreater::GenerateBullet(m_Entity, kBullet, at, 0);
        if (!bullet) return;
        bullet->AddHitEnt(struck);
        SetAttack(bullet, m_Entity, hitratio);
    }

    float hitratio = 0;
};

}  // namespace

/// A mastery of one weapon, made by its three-digit id. None is defined yet.
class WeaponMasterBase : public Object {
public:
    void Init(const Ref<CEntityBase>& entity, const std::string& data) {
        m_Entity = entity;
        mData = data;
        OnInit();
    }

protected:
    virtual void OnInit() = 0;

    Ref<CEntityBase> m_Entity;
    std::string mData;
};

namespace {

using Masteries = Registry<WeaponMasterBase, std::string>;

/// Installs the weapon masteries that its arguments name: "id:data".
class CPassiveSpellWeaponMaster final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        for (size_t index = 0; index < args.size(); ++index) {
            const std::string& text = args[index];
            const auto id = text.size() > 4 ? parse::TryInt(text.substr(0, 3)) : std::nullopt;
            if (!id) {
                logging::Error("skillid :{} arg[{}]:{} err.", m_SkillCfg ? m_SkillCfg->iSkillID : 0,
                               index, text);
                continue;
            }
            const std::string name = Format("WeaponMaster{0:D3}", *id);
            if (!Masteries::Has(name)) {
                logging::Error("[CPassiveSpellWeaponMaster] no mastery {}", name);
                continue;
            }
            Masteries::Make(name)->Init(m_Entity, text.substr(4));
        }
    }
};

[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellCallMetro>("CallMetro") &&
    Scripts::Add<CPassiveSpellCallSickles>("CallSickles") &&
    Scripts::Add<CPassiveSpellThunderBall>("ThunderBall") &&
    Scripts::Add<CPassiveSpellHurtThunderBall>("HurtThunderBall") &&
    Scripts::Add<CPassiveSpellLightLaser>("LightLaser") &&
    Scripts::Add<CPassiveSpellWeaponMaster>("WeaponMaster");

}  // namespace
