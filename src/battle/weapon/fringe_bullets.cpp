// The shots of the gunners beyond the room's edge, and the bullets that lay a trail of skill
// areas along their path.

#include "battle/weapon/fringe_bullets.h"

#include <cmath>

#include "base/format.h"
#include "base/parse.h"
#include "battle/entity/entity_base.h"
#include "battle/spell/spell.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/steering_bullets.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

/// A plain shot at a random speed.
class Bullet20210101 final : public BulletRandomSpeed {
protected:
    bool NeedRandomSpeed() const override { return true; }
    float MinRandomSpeed() const override { return 4.5f; }
    float MaxRandomSpeed() const override { return 8.5f; }
};

}  // namespace

// ---- The ring -------------------------------------------------------------------------------

void Bullet20210202::OnInitialize() {
    passTime = 0;
    curRad = radius[0];
    // The change of radius for one tick, taken from the time of the frame that starts the bullet.
    // Both radii are 5 at present, so it comes to 0 and the ring keeps its size; with 5 and 8 and
    // a frame of 0.02 s it would be 0.06.
    radLerp = (radius[1] - radius[0]) * CGameUpdater::DeltaTime() / RadLerpTime;
    // The centre has no collider of its own at work; it serves as the moving point that the
    // satellites read through curRad and its position.
    SetColliderEnable(false);
}

void Bullet20210202::OnTick() {
    CBulletObjBase::OnTick();
    passTime += CGameUpdater::DeltaTime();
    // Each full swing reverses the sign, so the radius goes back the way it came instead of
    // growing on.
    if (passTime >= RadLerpTime) {
        radLerp = -radLerp;
        passTime = 0;
    }
    curRad += radLerp;
}

void Bullet20210203::OnInitialize() {
    isElapsed = false;
    // The satellite has no flight of its own: its direction is zeroed here, and OnTick places it
    // from the centre instead.
    MoveMgr()._BRotFly = false;
    MoveMgr()._Angle = 0;
    MoveMgr()._DeltaX = 0;
    MoveMgr()._DeltaY = 0;
}

void Bullet20210203::OnTick() {
    CBulletObjBase::OnTick();
    // The common tick may have ended the bullet, so its state is tested again before it is placed.
    if (!GetInit()) return;
    if (MainBullet && MainBullet->GetInit() && !isElapsed) {
        // Out along its own yaw, then the whole turned about the centre.
        const Vec3 centre = MainBullet->Node()->Position();
        // The position uses the yaw that the rotation below is about to reach, which keeps the
        // satellite facing outward. From yaw 90 it is placed at 91 degrees and turned to 91, and
        // the next tick starts from there. The step is a tick's, not a second's, so a full circle
        // takes 360 ticks.
        const float yaw = Node()->EulerAngles().y + rotateSpeed;
        const Vec3 out{Ko::Util::KoMath::Sin(yaw), 0, Ko::Util::KoMath::Cos(yaw)};
        Node()->SetPosition(centre + out * MainBullet->curRad);
        Node()->SetRotation(Quat::Euler({0, rotateSpeed, 0}) * Node()->Rotation());
    } else if (!isElapsed) {
        // Set before Dispose, so that later ticks neither follow the centre nor ask for the end
        // again. OnInitialize clears it for the next flight.
        isElapsed = true;
        Dispose();
    }
}

void Bullet20210203::OnDispose() {
    CBulletObjBase::OnDispose();
    // Lets go of the centre, so a satellite used again can't follow the old one. Whoever fires it
    // must set MainBullet anew.
    MainBullet = nullptr;
}

namespace {

/// Returns a trail effect to its pool once its first particle system has no particles left.
class TrailFade final : public Object {
public:
    void Step() {
        if (effect) {
            const auto systems =
                effect->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
            // The first particle system stands for the whole effect, inactive ones included; while
            // it has particles, the step stays registered and tries again on the next late update.
            if (!systems.empty() && systems.front()->ParticleCount() > 0) return;
            CGameMgr::EffectCache(effect);
        }
        CGameUpdater::RemoveLateUpdate({this, &TrailFade::Step});
    }

    Ref<SceneObject> effect;
};

/// Lays the skill areas of its alone row along its path, each a diameter apart at its row's
/// speed, under a trail effect that fades out after it has gone.
template <class Base, int skillId, int skillAloneId, int Spacing>
class SkillTrailBullet final : public Base {
public:
    void CreateSkillEffect() {
        skillEffect = CGameMgr::EffectGet(
            Format("Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_{0}Effect.prefab",
                   skillAloneId));
        if (!skillEffect) return;
        skillEffect->SetParent(CGameMgr::ObjNode().m_PoolParent());
        for (const Ref<ParticleSystem>& system : Particles(skillEffect)) {
            system->Clear();
            system->Stop();
        }
        // The delayed call holds its own reference, because OnDispose may empty skillEffect within
        // the 0.1 s. The wait also gives OnTick time to bring the effect under the bullet before
        // it plays.
        const Ref<SceneObject> effect = skillEffect;
        tween::Sequence().Interval(0.1f).Call({effect.Get(), [effect] {
                                                   for (const Ref<ParticleSystem>& system :
                                                        Particles(effect))
                                                       system->Play();
                                               }});
    }
    void CreateSkill() {
        const Ref<SceneObject> area = CGameMgr::EffectGet(SkillPath());
        if (!area) return;
        area->SetParent(CGameMgr::ObjNode().m_PoolParent());
        const Vec3 at = this->Node()->Position();
        // The area lies on the ground, whatever height the bullet flies at.
        area->SetPosition({at.x, 0, at.z});
        CDTMgr& tables = CDTMgr::Instance();
        const Ptr<CPassiveSpell> spell = New<CPassiveSpell>();
        // The spell is loaded with no caster, and the trigger gets none either, so the area
        // doesn't depend on the shooter.
        spell->Load(nullptr, tables.DT_Skill_Skill.GetItemByID(skillId),
                    tables.DT_Skill_Alone.GetItemByID(skillAloneId), {std::vector<int>{}});
        if (const auto trigger = area->GetComponentInChildren<CPassiveCtrlTrigEntScale>())
            trigger->Init(nullptr, spell);
    }

protected:
    void OnInitialize() override {
        if constexpr (std::is_same_v<Base, BulletWobble>) {
            // These go in ahead of Base::OnInitialize, so that they already hold when it runs.
            this->onetime = 2.5f;
            this->movedis = 1;
        }
        Base::OnInitialize();
        passTime = 0;
        createSkillInterval = 0;
        // An area is borrowed from the pool just to measure its capsule, then given back.
        if (const Ref<SceneObject> probe = CGameMgr::EffectGet(SkillPath())) {
            if (const auto capsule = probe->GetComponentInChildren<CapsuleCollider>()) {
                const float speed = parse::TryFloat(this->WeaponCfg()->sSpeed).value_or(0);
                // The time to fly one diameter, divided by Spacing. With radius 1 and speed 8 it
                // is 0.25 s, and Spacing 2 halves it to 0.125 s, so the areas overlap by half.
                // Without a capsule or a positive speed it stays 0.
                if (speed > 0) createSkillInterval = 2 * capsule->Radius() / speed / Spacing;
            }
            CGameMgr::EffectCache(probe);
        }
        CreateSkillEffect();
    }
    void OnTick() override {
        Base::OnTick();
        if (!this->GetInit()) return;
        if (skillEffect) {
            const Vec3 at = this->Node()->Position();
            skillEffect->SetPosition({at.x, 0, at.z});
        }
        passTime += CGameUpdater::DeltaTime();
        if (createSkillInterval > 0 && passTime >= createSkillInterval) {
            CreateSkill();
            // The time beyond the interval is dropped and a tick lays at most one area, so the
            // gaps round up to whole frames: 0.25 s at 0.1 s a frame becomes 0.3 s.
            passTime = 0;
        }
    }
    void OnDispose() override {
        Base::OnDispose();
        // Taking the effect out of the member first passes it on to the fade, and a second call
        // finds nothing to hand over.
        const Ref<SceneObject> effect = std::exchange(skillEffect, nullptr);
        if (!effect) return;
        // The trail keeps fading on its own, and goes back once its particles have died out.
        const Ptr<TrailFade> fade = New<TrailFade>();
        fade->effect = effect;
        CGameUpdater::AddLateUpdate({fade.Get(), &TrailFade::Step});
    }

private:
    static std::string SkillPath() {
        return Format("Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_{0}.prefab",
                      skillAloneId);
    }
    static std::vector<Ref<ParticleSystem>> Particles(const Ref<SceneObject>& effect) {
        return effect->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    }

    float passTime = 0;
    float createSkillInterval = 0;  // seconds; 0 lays none
    Ref<SceneObject> skillEffect;
};

template <class Kind>
bool Add(std::initializer_list<const char*> names) {
    // The name is the key under which a component of this kind can be made, so it must match the
    // one that the bullet's template carries.
    for (const char* name : names) RegisterComponent(name, &Component::Make<Kind>);
    return true;
}

// Evaluated for its side effect when the program's statics are set up. Add returns true, so the &&
// chain runs through to its last entry.
[[maybe_unused]] const bool registered =
    Add<Bullet20210101>({"Bullet20210101"}) && Add<Bullet20210202>({"Bullet20210202"}) &&
    Add<Bullet20210203>({"Bullet20210203"}) &&
    Add<SkillTrailBullet<CBulletObjBase, 1000068, 1013, 1>>({"Bullet20210204"}) &&
    Add<SkillTrailBullet<BulletWobble, 1000037, 1014, 2>>({"Bullet10840502"});

}  // namespace
