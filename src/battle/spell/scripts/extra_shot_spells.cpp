// Skills that fire bullets of their own beside the owner's weapon: on every attack, on a dodge,
// on a kill, on a clock, or while the owner walks.

#include <cmath>

#include "base/log.h"
#include "base/registry.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/hero_bullets.h"
#include "config/cdt_mgr.h"
#include "config/schema/skill.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "core/timing/time_clock.h"

namespace {

using Ko::Util::CGameUpdater;
using Scripts = Registry<CPassiveSpell, std::string>;
namespace Utils = Ko::Util::Utils;

// Yaws here are kept in degrees, while std::sin and std::cos take radians.
constexpr float kDegToRad = 3.14159265f / 180;

/// A script whose numbers are its skill row's arguments.
class ShotScript : public CPassiveSpell {
protected:
    float FloatArg(size_t index) const {
        return script_args::Float(FileName(), SkillArgs(), index);
    }
    int IntArg(size_t index) const { return script_args::Int(FileName(), SkillArgs(), index); }

    // Facing comes from the child object and not from the entity itself. Without a child the yaw
    // is 0, so shots still leave, in a fixed direction.
    float OwnerYaw() const { return m_Entity->Child() ? m_Entity->Child()->EulerAngles().y : 0; }
    Vec3 Raised() const { return m_Entity->Position() + Vec3{0, 1, 0}; }

    /// A bullet that the owner fires from `pos` along `yaw`.
    Ref<CBulletObjBase> Fire(int id, Vec3 pos, float yaw) const {
        return CBulletCreater::GenerateBullet(m_Entity, id, pos, yaw);
    }

    /// A pooled bullet of the owner's, placed along `yaw`, with a fresh attack record.
    Ref<CBulletObjBase> FirePooled(int id, Vec3 pos, float yaw) const {
        // This form of GenerateBullet is given no place or direction, so both are set here. The
        // parent comes first, so that the change of parent can't disturb a pose already given.
        // Callers must expect null.
        const Ref<CBulletObjBase> bullet = CBulletCreater::GenerateBullet(m_Entity, id);
        if (!bullet) return nullptr;
        bullet->Node()->SetParent(CGameMgr::ObjNode().m_PoolParent());
        bullet->Node()->SetPosition(pos);
        bullet->Node()->SetEulerAngles({0, yaw, 0});
        bullet->AttrSet(New<CBulletAtkData>(m_Entity, id, true));
        return bullet;
    }

    /// ceil(`ratio` x the owner's base attack).
    void SetDamage(const Ref<CBulletObjBase>& bullet, float ratio) const {
        // Accepts a null bullet, which lets callers pass on the result of a shot without testing
        // it.
        if (!bullet || !bullet->RunningAtkData()) return;
        const auto base = static_cast<float>(m_Entity->DataEntity->GetAttackBase());
        // Replaces the attack value instead of scaling it. With a ratio of 0.35 and a base attack
        // of 101 the product is 35.35 and the bullet gets 36. Rounding up means that a positive
        // product never ends as 0.
        bullet->RunningAtkData()->SetAttack(static_cast<int64_t>(std::ceil(ratio * base)));
    }
};

/// Four bullets in a cross at every dodge.
class CPassiveSpellAddBulletsAtMiss final : public ShotScript {
public:
    static constexpr int kBullet = 10020003;

protected:
    void OnLoad() override {
        m_Entity->AddEvent(EntityEvent::Miss, {this, &CPassiveSpellAddBulletsAtMiss::OnMiss});
    }
    void OnUnLoad() override {
        // The pair of object and method identifies the handler, so it must match the one given at
        // load.
        m_Entity->RemoveEvent(EntityEvent::Miss, {this, &CPassiveSpellAddBulletsAtMiss::OnMiss});
    }

private:
    void OnMiss(const EventArgs& /*args*/) {
        // The yaws are absolute: OwnerYaw is not added, so the cross points the same way in the
        // world whichever way the owner faces.
        for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) Fire(kBullet, Raised(), yaw);
    }
};

/// Two swords beside the owner, one on each hand, with every attack.
class CPassiveSpellExtraBullet final : public ShotScript {
public:
    static constexpr int kBullet = 10020005;

protected:
    void OnLoad() override {
        m_Entity->Action_OnAttack += {this, &CPassiveSpellExtraBullet::OnAttack};
    }
    void OnUnLoad() override {
        m_Entity->Action_OnAttack -= {this, &CPassiveSpellExtraBullet::OnAttack};
    }

private:
    // The offset is a unit vector at a right angle to the facing. For a yaw of 0, `angle` is 90
    // and the offset is about (1, 0, 0), so the swords appear one unit to either side on the x
    // axis. Both then fly along the owner's yaw, not along the offset.
    void OnAttack() {
        const float y = OwnerYaw();
        angle = y + 90;
        offsetpos = {std::sin(angle * kDegToRad), 0, std::cos(angle * kDegToRad)};
        for (const float side : {-1.0f, 1.0f})
            FirePooled(kBullet, m_Entity->Position() + offsetpos * side, y);
    }

    // This and the offset are worked out anew at each attack; nothing is carried over from the
    // last one.
    float angle = 0;
    Vec3 offsetpos;
};

/// Two hot arrows that leave nearly backwards and curve onto the target.
class CPassiveSpellExtraHotArrow final : public ShotScript {
public:
    static constexpr int kBullet = 10020006;

protected:
    void OnLoad() override {
        m_Entity->Action_OnAttack += {this, &CPassiveSpellExtraHotArrow::OnAttack};
    }
    void OnUnLoad() override {
        m_Entity->Action_OnAttack -= {this, &CPassiveSpellExtraHotArrow::OnAttack};
    }

private:
    void OnAttack() {
        const Ref<CEntityBase> target = m_Entity->AttackTarget();
        if (!target) return;
        // The arrows get a point and not the target itself, so they curve to where it stood when
        // they were fired.
        const Vec3 end = target->Position();
        // Drawn once for both arrows, which makes their paths mirror each other. With an owner yaw
        // of 30 and a turn of 170, they leave at 200 and -140.
        const auto turn = static_cast<float>(CGameMgr::Random(160, 180));
        const Ref<SceneObject> muzzle = m_Entity->BodyObj ? m_Entity->BodyObj->LeftBullet : nullptr;
        // Falls back to the entity's own position when there is no body or the body has no left
        // muzzle.
        const Vec3 from = muzzle ? muzzle->Position() : m_Entity->Position();
        for (const float offset : {turn, -turn}) {
            const Ref<CBulletObjBase> bullet = FirePooled(kBullet, from, OwnerYaw() + offset);
            // The signed offset goes along with the end point, so each arrow knows to which side
            // it was turned. A bullet of another type is left as FirePooled made it.
            if (const Ref<Bullet10020006> arrow = bullet.As<Bullet10020006>())
                arrow->SetEndPos(end, offset);
        }
    }
};

/// Counts the time that the owner walks, and fires once for each `delaytime` of it.
class WalkingShot : public ShotScript {
protected:
    // Both subclasses rely on this load and the matching unload. One that overrides either must
    // call it too, or the updater would not start, or would keep calling after the unload.
    void OnLoad() override {
        delaytime = FloatArg(0);
        CGameUpdater::AddToUpdater({this, &WalkingShot::OnUpdate});
    }
    void OnUnLoad() override { CGameUpdater::RemoveFromUpdater({this, &WalkingShot::OnUpdate}); }

    float AimYaw() const {
        return m_Entity->AttackCtrl ? m_Entity->AttackCtrl->GetCurrentAngle() : 0;
    }

private:
    // Called after the walking time has been deducted. An implementation that returns without
    // firing loses that shot; it is not tried again at the next update.
    virtual void Shoot() = 0;

    void OnUpdate(float delta) {
        // While the owner stands still the time neither grows nor resets, so short walks add up to
        // a shot.
        if (!m_Entity || !m_Entity->WalkCtrl || !m_Entity->WalkCtrl->bMoveing) return;
        time += delta;
        if (time < delaytime) return;
        // Subtracting keeps the remainder, where a reset to 0 would lose it. With a delay of 2,
        // 1.9 walked and a step of 0.25, the time reaches 2.15, one shot leaves and 0.15 stays. An
        // update fires one shot at most: after a step that brings the time to 5, the remaining 3
        // lets the next walking update fire again.
        time -= delaytime;
        ++index;
        Shoot();
    }

    float delaytime = 0;
    float time = 0;  // kept across rooms and pauses in walking
    int index = 0;
};

/// A bullet from in front of the body, carried along with it, for each stretch walked.
class CPassiveSpellMovingShoot final : public WalkingShot {
public:
    static constexpr int kBullet = 3003;

private:
    void Shoot() override {
        if (!m_Entity->AttackCtrl || !m_Entity->BodyObj) return;
        // The origin serves as a placeholder, because the real place is given in the body's own
        // space once the bullet hangs under it.
        const Ref<CBulletObjBase> bullet = Fire(kBullet, {}, AimYaw());
        if (!bullet) return;
        // Keeping the world pose preserves the aimed yaw under the new parent. The local position
        // set next then puts the bullet one unit up and one forward from the body's node, and it
        // moves with the body from there.
        bullet->Node()->SetParent(m_Entity->BodyObj->Node(), Keep::WorldPose);
        bullet->Node()->SetLocalPosition({0, 1, 1});
    }
};

/// A fan of three arrows for each stretch walked.
class CPassiveSpellMovingShootArrow final : public WalkingShot {
public:
    static constexpr int kBullet = 1010101;

private:
    void Shoot() override {
        // Read once, so that the three arrows share one centre line. An aim of 30 gives yaws of
        // -15, 30 and 75.
        const float aim = AimYaw();
        for (const float turn : {-45.0f, 0.0f, 45.0f}) Fire(kBullet, Raised(), aim + turn);
    }
};

/// Now and then an attack brings a bullet down from the sky near the owner.
class CPassiveSpellSlopeBullet final : public ShotScript {
protected:
    void OnLoad() override {
        bulletid = IntArg(0);
        createweight = IntArg(1);
        hitratio = FloatArg(2);
        m_Entity->Action_OnAttack += {this, &CPassiveSpellSlopeBullet::OnAttack};
    }
    void OnUnLoad() override {
        m_Entity->Action_OnAttack -= {this, &CPassiveSpellSlopeBullet::OnAttack};
    }

private:
    static constexpr int kCellReach = 100;
    static constexpr float kDropHeight = 21;

    void OnAttack() {
        // The roll lies between 0 and 100. A weight of 25 lets about one attack in four through,
        // and a weight of 100 lets every attack through.
        if (CGameMgr::Random(0.0f, 100.0f) > static_cast<float>(createweight)) return;
        // The second component of `cell` is the z of the world. A cell of (3, 7) gives the points
        // (3, 21, 7) and (3, 0, 7), so the bullet comes straight down on it.
        const Vec2 cell =
            CGameBattleMgr::Instance().MapMgr().RandomItem(m_Entity->Position(), kCellReach);
        const Ref<BulletSlopeBase> bullet = CBulletCreater::GenerateBulletSlope(
            m_Entity, bulletid, {cell.x, kDropHeight, cell.y}, {cell.x, 0, cell.y});
        SetDamage(bullet, hitratio);
    }

    int bulletid = 0;
    int createweight = 0;  // percent
    float hitratio = 0;
};

/// On a clock, a sword at a random enemy in view, from just in front of the owner.
class CPassiveSpellContinueSword final : public ShotScript {
protected:
    void OnLoad() override {
        logging::Info("CPassiveSpellContinueSword create");
        bulletid = IntArg(0);
        delaytime = FloatArg(1);
        hitratio = FloatArg(2);
        // The index must be kept, as it is the only handle by which OnUnLoad can stop the clock.
        clockindex =
            Ko::Util::TimeClock::Register(delaytime, {this, &CPassiveSpellContinueSword::OnTick});
    }
    void OnUnLoad() override { Ko::Util::TimeClock::Unregister(clockindex); }

private:
    // Works backwards from the target: the start lies on a line through the target at the jittered
    // angle, so the sword stays aimed at it despite up to 10 degrees of scatter. With the target 5
    // away along +z and `r` at 0, `d` is 4 and `back` is half a turn, which puts the start at z =
    // 1, one unit in front of the owner.
    void OnTick() {
        const Ref<CEntityBase> target = CEntityManager::Current().FindCanAttackRandom(m_Entity);
        if (!target) return;
        const Vec3 way = target->Position() - m_Entity->Position();
        const float r = Utils::getAngle(way) + CGameMgr::Random(-10.0f, 10.0f);
        const float d = way.Length() - 1;
        const float back = (r + 180) * kDegToRad;
        const Vec3 at = target->Position();
        const Vec3 start{at.x + d * std::sin(back), 1, at.z + d * std::cos(back)};
        SetDamage(Fire(bulletid, start, r), hitratio);
    }

    int bulletid = 0;
    float delaytime = 0;
    float hitratio = 0;
    int64_t clockindex = 0;
};

/// A ring of eight bolts bursts from each enemy that the owner kills.
class CPassiveSpellCreateEnergyBulletNew final : public ShotScript {
public:
    static constexpr int kBullet = 3001;

protected:
    void OnLoad() override {
        percent = FloatArg(0);
        m_Entity->AddEvent(EntityEvent::Kill, {this, &CPassiveSpellCreateEnergyBulletNew::OnKill});
    }
    void OnUnLoad() override {
        m_Entity->RemoveEvent(EntityEvent::Kill,
                              {this, &CPassiveSpellCreateEnergyBulletNew::OnKill});
    }

private:
    void OnKill(const EventArgs& args) {
        // Both arguments are needed: the first is the dead entity, the second a vector whose angle
        // turns the whole ring.
        if (args.Count() < 2) return;
        const Ref<CEntityBase> dead = args.GetRef<CEntityBase>(0);
        if (!dead) return;
        const float a = Utils::getAngle(args.Get<Vec3>(1));
        const Vec3 at = dead->Position();
        for (int i = 0; i < 8; ++i) {
            // The object comes straight from the bullet pool and not through CBulletCreater, so
            // its parent, pose, scale, owner and attack record all have to be set here.
            const Ref<SceneObject> object = CBattleGame::BulletGet(kBullet);
            const Ref<CBulletObjBase> bullet =
                object ? object->GetComponent<CBulletObjBase>() : nullptr;
            // A bolt that can't be made leaves a gap in the ring; the others still fly.
            if (!bullet) continue;
            object->SetParent(CGameMgr::ObjNode().m_PoolParent());
            object->SetPosition({at.x, 1, at.z});
            // Eight steps of 45 degrees close the circle. With `a` at 10 the bolts leave at 10,
            // 55, 100 and so on up to 325.
            object->SetEulerAngles({0, a + 45.0f * static_cast<float>(i), 0});
            // A pooled object may still carry the scale of its last use.
            object->SetLocalScale(Vec3::One());
            bullet->Initialize(m_Entity, kBullet, true);
            // Every bolt starts where the dead enemy is, so that enemy is entered as already hit
            // and doesn't use up the bolt.
            bullet->AddHitEnt(dead);
            bullet->AttrSet(New<CBulletAtkData>(m_Entity, kBullet, true));
            // Must follow AttrSet, which supplies the record that is changed here. Each bolt has a
            // record of its own, so the ratio is added once per bolt and doesn't pile up over the
            // ring.
            bullet->RunningAtkData()->AddAttackRatio(percent);
        }
    }

    float percent = 1;
};

// The strings are the keys under which the registry knows the scripts. The chain runs in order and
// ends at the first Add that returns false.
[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellAddBulletsAtMiss>("AddBulletsAtMiss") &&
    Scripts::Add<CPassiveSpellExtraBullet>("ExtraBullet") &&
    Scripts::Add<CPassiveSpellExtraHotArrow>("ExtraHotArrow") &&
    Scripts::Add<CPassiveSpellMovingShoot>("MovingShoot") &&
    Scripts::Add<CPassiveSpellMovingShootArrow>("MovingShootArrow") &&
    Scripts::Add<CPassiveSpellSlopeBullet>("SlopeBullet") &&
    Scripts::Add<CPassiveSpellContinueSword>("ContinueSword") &&
    Scripts::Add<CPassiveSpellCreateEnergyBulletNew>("CreateEnergyBulletNew");

}  // namespace
