// The hero's own bullets that behave otherwise than the common one. Each id's template names its
// class, "Bullet" and the id.

#include "battle/weapon/hero_bullets.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/parse.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/bullet_steps.h"
#include "config/schema/weapon.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace {

using bullet_steps::kTileDepth;
using bullet_steps::StraightStep;
using bullet_steps::TurnBetween;
using bullet_steps::TurnToward;

/// An arrow that sticks in the wall, playing its clips where it lands.
class WallStickArrow : public CBulletObjBase {
public:
    void SetColliderEnable(bool enable) override {
        CBulletObjBase::SetColliderEnable(enable);
        // The wave is shown and hidden together with the collider.
        if (wave) wave->SetActive(enable);
    }

protected:
    void OnAwaked() override {
        ani = Node()->GetComponentInChildren<ClipPlayer>(Search::IncludeInactive);
        dilie = Node()->Find("dilie");
        wave = Node()->Find("wave");
        if (ani) {
            // The resting pose is kept once, because the clips move this node and OnInitialize has
            // to put it back for each new flight.
            startPos = ani->Node()->LocalPosition();
            startrota = ani->Node()->LocalRotation();
        }
    }
    void OnInitialize() override {
        if (dilie) dilie->SetActive(false);
        if (ani) {
            ani->Node()->SetLocalPosition(startPos);
            ani->Node()->SetLocalRotation(startrota);
            // The player stays off in flight and is switched on when a clip is due, at a wall, on
            // a hit or at the travel limit.
            ani->SetEnabled(false);
        }
    }
    void OnReachWall() override { PHitWallAnimation(); }
    void OnHitHero(const Ref<CEntityBase>&) override { PHitWallAnimation(); }
    void _OnOverDis() override {
        if (ani) {
            // The clip bears the bullet's type name, so the classes registered for this arrow
            // share the code and differ in their clips. A hit or a wall plays the same name with
            // "_Wall" added.
            ani->SetEnabled(true);
            ani->Play(DataMgr()._TypeName);
        }
        if (dilie) dilie->SetActive(true);
    }
    void OnDispose() override {
        if (ani) ani->SetEnabled(false);
        CBulletObjBase::OnDispose();
    }

private:
    void PHitWallAnimation() {
        if (!ani) return;
        ani->SetEnabled(true);
        ani->Play(DataMgr()._TypeName + "_Wall");
    }

    Ref<ClipPlayer> ani;
    Ref<SceneObject> dilie;
    Ref<SceneObject> wave;
    Vec3 startPos;
    Quat startrota;
};

/// Jumps 0.7 ahead at once, then holds for 0.4 s before it flies.
class LingeringStart final : public CBulletObjBase {
protected:
    static constexpr float DelayTime = 0.4f;

    void OnInitialize() override {
        mDelayTime = CGameUpdater::TimeAlive();
        // The jump comes before the wait, so the bullet already hangs ahead of the muzzle while
        // OnTick holds back the common tick.
        MoveMgr().TickMove(0.7f);
    }
    void OnTick() override {
        if (CGameUpdater::TimeAlive() - mDelayTime > DelayTime) CBulletObjBase::OnTick();
    }

private:
    float mDelayTime = 0;
};

/// Flies straight for 0.6 s, then turns 2 degrees a frame toward the nearest enemy, or toward the
/// one that an eject hands it.
class SeekingArrow final : public CBulletObjBase {
public:
    // Clears what the last flight left behind. Without it a reused arrow would keep its old target
    // and skip the search, as bFind would still be set.
    void Refresh() {
        waittime = 0;
        currentrotateangle = 0;
        move1time = 0.6f;
        currenttime = CGameUpdater::TimeAlive();
        bFind = false;
        mTarget = nullptr;
    }

protected:
    void OnInitialize() override { Refresh(); }
    void OnEjectArrow(const Ref<CEntityBase>& next) override { mTarget = next; }
    void OnTick() override {
        // In this first phase the z part isn't scaled; once the arrow seeks, it moves with
        // kTileDepth.
        if (CGameUpdater::TimeAlive() - currenttime < move1time) {
            StraightStep(*this, 1);
            return;
        }
        // One search is made for each flight. If it finds no one, or the target dies later, the
        // arrow flies on along its last heading without looking for another, unless an eject sets
        // a new target.
        if (!bFind) {
            mTarget = CEntityManager::Current().GetNearEntity(*this, false);
            bFind = true;
        }
        if (mTarget && !mTarget->GetIsDead()) {
            const float current = Node()->EulerAngles().y;
            const Vec3 v = mTarget->Position() - Node()->Position();
            // The step is fixed for each frame, so a target 7 degrees off is faced in four: 90 to
            // 92, 94, 96 and then exactly 97. Height is left out of the bearing.
            const float next = TurnToward(current, Utils::getAngle(Vec3{v.x, 0, v.z}), perangle);
            currentrotateangle += TurnBetween(current, next);
            SetDir(next);
            RefreshDir();
        }
        StraightStep(*this, kTileDepth);
    }

private:
    float perangle = 2;  // degrees a frame
    float currentrotateangle = 0;
    float move1time = 0;
    float waittime = 0;
    float currenttime = 0;
    Ref<CEntityBase> mTarget;
    bool bFind = false;
};

/// Flies out until a wall turns it, then comes back to its shooter, able to hit again on the way.
class ReturningDart final : public CBulletObjBase {
protected:
    static constexpr int kTurnEffect = 1008001;
    static constexpr float kCaught = 2;  // it ends this near its shooter

    void OnInitialize() override {
        // The wall hit is routed to OnThroughWalls, which makes the turn; OnTick itself tests for
        // no wall.
        DataMgr()._ActionData.ActHitWall = {this, &ReturningDart::OnThroughWalls};
        state = 0;
    }
    void OnTick() override {
        CMoveMgr& move = MoveMgr();
        const Ref<CEntityBase>& shooter = GetEntity();
        // The bearing is taken anew each tick on the way back, so the dart follows a shooter who
        // moves.
        if (state == 1 && shooter) {
            const Vec3 v = shooter->Position() - Node()->Position();
            SetDir(Utils::getAngle(Vec3{v.x, 0, v.z}));
        }
        RefreshDir();
        const float d = move._FrameDist();
        Node()->Translate({move._DeltaX * d, 0, move._DeltaY * d});
        OnRotate();
        // Measured again after the move, since the vector above belongs to the old position.
        // Height is ignored, so a shooter standing lower than the dart still catches it.
        if (state == 1 && shooter) {
            const Vec3 v = shooter->Position() - Node()->Position();
            if (Vec3(v.x, 0, v.z).Length() < kCaught) CallOverDis();
        }
    }
    // Left empty, so reaching the end runs none of the base's handling of it.
    void _OnOverDis() override {}

private:
    using CMoveMgr = CBulletMoveMgr;

    void OnThroughWalls(const Ref<Collider>&) {
        // The first wall alone turns the dart. On the way back it passes this handler without
        // effect, so it isn't turned, cleared or strengthened twice.
        if (state != 0) return;
        HitMgr().HitList().clear();  // what it hit on the way out may be hit on the way back
        state = 1;
        const Ref<CEntityBase>& shooter = GetEntity();
        if (!shooter) return;
        shooter->PlayEffect(kTurnEffect, Node()->Position());
        const float back = shooter->DataEntity->attribute->WeaponRoundBackAttackPercent.Value();
        // The attribute is a fraction on top of the normal hit: 0.3 passes a ratio of 1.3. At 0 or
        // below the attack is left alone.
        if (back > 0 && RunningAtkData()) RunningAtkData()->AddAttackRatio(1 + back);
    }
    void OnRotate() {
        const Ref<SceneObject>& mesh = ChildMgr()._MeshChild;
        if (!mesh || !WeaponCfg()) return;
        // The configured speed is text and counts degrees a tick. Text that doesn't parse gives 0,
        // and the mesh doesn't spin.
        const float step = parse::TryFloat(WeaponCfg()->sRotateSpeed).value_or(0);
        mesh->SetLocalEulerAngles(mesh->LocalEulerAngles() + Vec3{0, step, 0});
    }

    int state = 0;  // 0 outward, 1 returning
};

/// Hangs still for a second while its sword fades in, then flies as the common bullet.
class FadingSword final : public CBulletObjBase {
protected:
    static constexpr float FLY_TIME = 1.0f;

    void OnInitialize() override {
        sprite_sword = Node()->GetComponentInChildren<SpriteRenderer>(Search::IncludeInactive);
        flytime = FLY_TIME;
    }
    void OnTick() override {
        // While flytime lasts, the common tick is withheld, and with it the bullet's flight; once
        // it has run out, each tick goes straight to the base.
        if (flytime <= 0) return CBulletObjBase::OnTick();
        flytime -= CGameUpdater::DeltaTime();
        if (sprite_sword) {
            Color faded = mColor;
            // Opacity is the part of the second already gone: after 0.25 s flytime is 0.75 and
            // alpha 0.25. The last step can take flytime below 0, hence the clamp.
            faded.a = std::clamp(1 - flytime, 0.0f, 1.0f);
            sprite_sword->color = faded;
        }
    }

private:
    Ref<SpriteRenderer> sprite_sword;
    Color mColor = Color::White();
    float flytime = 0;
};

/// A light laser: its hits start no further laser, and its collider flashes on only once.
class LightLaser final : public CBulletObjBase {
protected:
    void OnInitialize() override {
        DataMgr()._BLight = true;
        ColidMgr().SetColliderEnableOnce(enabletime);
    }

private:
    float enabletime = 0.03f;  // seconds before the flash
};

/// Rolls along its own facing toward the end point that it was turned to.
class ThunderBall final : public CBulletObjBase {
protected:
    static constexpr float kReach = 100;

    void OnTick() override {
        CBulletMoveMgr& move = MoveMgr();
        const float step = move._Spd * CGameUpdater::DeltaTime();
        move.CurDis += step;
        // Moves along the node's full facing rather than a flat heading, so a ball that is tilted
        // downward sinks as it rolls.
        Node()->SetPosition(Node()->Position() + Node()->Forward() * step);
        // Ends at the ground or past kReach, whichever comes first; a ball that flies level would
        // not meet the ground.
        if (Node()->Position().y < 0 || move.CurDis > kReach) CallOverDis();
    }
};

/// A ninja dart, whose trail lasts twice as long while shown.
class NinjaDart final : public CBulletObjBase {
protected:
    void OnShowTrail(bool show) override {
        if (const auto& trail = ChildMgr()._TrailCtrl) trail->_PartMgr.SetTime(show ? 2 : 1);
    }
};

/// Bursts at the wall into its element: everyone near is hurt by a share of its health and takes
/// the shooter's element buffs.
class ElementBurst final : public CBulletObjBase {
public:
    /// A share of the entity's maximum health, or of the shooter's for a boss.
    int64_t GetHurtValue(const Ref<CEntityBase>& entity) {
        if (!entity) return 0;
        // A boss is measured by the shooter's health, so its own large pool doesn't swell the
        // damage. If the shooter is gone, the boss's own maximum is used.
        const Ref<CEntityBase>& owner =
            entity->Type() == EEntityType::Boss && GetEntity() ? GetEntity() : entity;
        const Ptr<ElemBombData>& bomb = DataMgr()._BombData;
        if (!owner->DataEntity || !bomb) return 0;
        return static_cast<int64_t>(
            std::ceil(bomb->mAttackRatio * static_cast<float>(owner->DataEntity->MaxHP)));
    }

protected:
    void OnReachWall() override {
        const Ptr<ElemBombData>& bomb = DataMgr()._BombData;
        // A bullet without an element does nothing extra at the wall.
        if (!bomb || bomb->mElemType == GameBattleElementEnum::eNone || !Node()) return;
        const EntityList near =
            CEntityManager::Current().GetRoundEntitiesByPos(Node()->Position(), bomb->mBombRadius);
        // The first pass deals the damage to everyone and the second gives the buffs, skipping
        // those who are dead by then. Both use the one list taken at the moment of the burst.
        for (const Ref<CEntityBase>& entity : near) {
            if (!entity->CanBeHatred) continue;
            if (entity->AniFSMMachine) entity->AniFSMMachine->ForceState(AniFSMName::s_Hitted);
            // The call takes a change of health, so the hurt is passed as a negative number.
            CBattleGame::SendHit_Skill(entity, -GetHurtValue(entity));
        }
        const Ref<CEntityBase>& shooter = GetEntity();
        // The damage above needs no shooter, but the buffs are the shooter's own, so they end here
        // without one.
        if (!shooter || !shooter->DataEntity) return;
        for (const Ref<CEntityBase>& entity : near) {
            if (!entity || entity->GetIsDead() || !entity->CanBeHatred) continue;
            for (const int buff : shooter->DataEntity->mElemTrigBuffs)
                CBattleGame::SendBuff(entity, shooter, buff);
        }
    }
};

/// A spinning sickle: it turns as it flies, is flung off the first wall it meets and fades there,
/// and hangs its element trail on a point of its own. `SharedMesh` hands the faded material to
/// the mesh child through the child manager, else the render child takes it as its own.
template <bool SharedMesh>
class SpinningSickle final : public CBulletObjBase {
public:
    Ref<SceneObject> _GetTransSelf() override {
        // Until the model has been searched, or if it lacks the point, the bullet's usual node
        // serves.
        return trailattparent ? trailattparent : CBulletObjBase::_GetTransSelf();
    }

protected:
    static constexpr int kWallEffect = 1408003;

    void OnAwaked() override {
        DataMgr()._ActionData.ActMeshAlpha = {this, &SpinningSickle::OnMeshAlpha};
        DataMgr()._ActionData.ActShowTrail = {this, &SpinningSickle::OnTrailShowEvents};
    }
    void OnInitialize() override {
        const Ref<MeshRenderer>& render = ChildMgr()._RenderChild;
        // The copy is made on the first flight and kept for later ones, along with the original
        // colour. Cloning again would pick up a material that may already have faded.
        if (!mMaterial && render && render->SharedMaterial()) {
            // Its own copy, so that one sickle's fading leaves the others alone.
            mMaterial = render->SharedMaterial()->Clone();
            bHasColor = mMaterial->HasProperty("_Color");
            if (bHasColor) meshColor = mMaterial->GetColor("_Color");
        }
        if (mMaterial) {
            // Undoes the fade of the last flight, so a reused sickle starts at its full colour.
            if (bHasColor) mMaterial->SetColor("_Color", meshColor);
            if (render) render->SetSharedMaterial(mMaterial);
        }
        const Ref<SceneObject> model = GetModel();
        // A missing model or child leaves null here, and the handlers that use these parts test
        // for it.
        trailattparent = model ? model->Find("child/child/trailattparent") : nullptr;
        trailtran = model ? model->Find("child/child/trail") : nullptr;
        trailrender = trailtran ? trailtran->GetComponent<TrailRenderer>() : nullptr;
        DataMgr()._ActionData.ActHitWall = {this, &SpinningSickle::OnHitWalls};
    }
    void OnTick() override {
        RefreshDir();
        CBulletMoveMgr& move = MoveMgr();
        const float d = move._FrameDist();
        Node()->Translate({move._DeltaX * d, 0, move._DeltaY * d});
        move.CurDis += d;
        if (const Ref<SceneObject>& mesh = ChildMgr()._MeshChild; mesh && WeaponCfg()) {
            const float step = parse::TryFloat(WeaponCfg()->sRotateSpeed).value_or(0);
            // Just the mesh child spins. The bullet's own node keeps its heading, on which the
            // flight depends.
            mesh->SetLocalEulerAngles(mesh->LocalEulerAngles() + Vec3{0, step, 0});
        }
        if (move._Dist <= move.CurDis) CallOverDis();
    }
    void OnShowTrail(bool show) override {
        if (const auto& trail = ChildMgr()._TrailCtrl) trail->_PartMgr.SetTime(show ? 2 : 1);
    }

private:
    void OnHitWalls(const Ref<Collider>&) {
        // The effect is placed before the launch, so it marks the spot where the sickle met the
        // wall.
        if (const Ref<CEntityBase>& shooter = GetEntity())
            shooter->PlayEffect(kWallEffect, Node()->Position());
        Launch();
    }
    void OnMeshAlpha(float alpha) {
        if (!bHasColor || !mMaterial) return;
        // The fade starts from the stored colour and replaces its alpha, so repeated calls don't
        // build on each other and red, green and blue stay as they were.
        Color faded = meshColor;
        faded.a = alpha;
        mMaterial->SetColor("_Color", faded);
        if (SharedMesh) {
            ChildMgr().SetChildMeshMat(mMaterial);
        } else if (const Ref<MeshRenderer>& render = ChildMgr()._RenderChild) {
            render->SetSharedMaterial(mMaterial);
        }
    }
    void OnTrailShowEvents(bool show) {
        if (trailtran) trailtran->SetActive(show);
        // Drops the points gathered so far; otherwise a trail shown again would stretch from its
        // old place to the new one.
        if (trailrender) trailrender->Clear();
    }

    Ref<SceneObject> trailattparent;
    Ptr<Material> mMaterial;
    Color meshColor = Color::White();
    bool bHasColor = false;
    Ref<SceneObject> trailtran;
    Ref<TrailRenderer> trailrender;
};

template <class Kind>
bool Add(std::initializer_list<const char*> names) {
    // Several names may share one kind, and each gets its own entry that makes the same class.
    for (const char* name : names) RegisterComponent(name, &Component::Make<Kind>);
    return true;
}

// The two sickles are one class with different material handling, chosen by the template argument.
// A new bullet id has to be added to this chain to be made by name.
[[maybe_unused]] const bool registered =
    Add<WallStickArrow>({"Bullet1010101", "Bullet10020002", "Bullet10020014", "Bullet10140501"}) &&
    Add<LingeringStart>({"Bullet1010501"}) && Add<SeekingArrow>({"Bullet1010701"}) &&
    Add<ReturningDart>({"Bullet10020011"}) && Add<FadingSword>({"Bullet10020005"}) &&
    Add<Bullet10020006>({"Bullet10020006"}) && Add<LightLaser>({"Bullet10020008"}) &&
    Add<ThunderBall>({"Bullet10020009"}) && Add<NinjaDart>({"Bullet10020012"}) &&
    Add<ElementBurst>({"Bullet1010801"}) && Add<SpinningSickle<false>>({"Bullet10020004"}) &&
    Add<SpinningSickle<true>>({"Bullet10020013"}) && Add<Bullet10020010>({"Bullet10020010"});

}  // namespace

void Bullet10020006::SetEndPos(Vec3 end, float offsetAngle) {
    endpos = end;
    // The total that the bullet may turn: an offset of -30 allows 30 + 60 = 90 degrees. The sign
    // doesn't matter, as the turns are summed without direction.
    maxangle = std::abs(offsetAngle) + 60;
}

void Bullet10020006::OnInitialize() {
    // OnTick adds 1 before it turns, so starting at -1 makes the first frame's step 0, the
    // second's 1 and the third's 2.
    perangle = -1;
    currentrotateangle = 0;
}

void Bullet10020006::OnTick() {
    const Vec3 v = endpos - Node()->Position();
    const float desired = Utils::getAngle(Vec3{v.x, 0, v.z});
    perangle += 1;  // each frame it may turn a degree more
    // The allowance is checked before the turn, so the last step may go a little past maxangle.
    // After that the bullet keeps its heading.
    if (currentrotateangle < maxangle) {
        const float current = MoveMgr()._Angle;
        const float next = TurnToward(current, desired, perangle);
        currentrotateangle += TurnBetween(current, next);
        SetDir(next);
        // Exact comparison works here because TurnToward returns desired itself once it is within
        // reach.
        if (next == desired) currentrotateangle = kTurnDone;
    }
    RefreshDir();
    StraightStep(*this, kTileDepth);
}

void Bullet10020010::InitData(float beamRange, float ratio) {
    range = beamRange;
    hitratio = ratio;
    const Ref<CEntityBase>& shooter = GetEntity();
    if (!RunningAtkData() || !shooter || !shooter->DataEntity) return;
    RunningAtkData()->SetAttack(
        static_cast<int64_t>(static_cast<float>(shooter->DataEntity->GetAttackBase()) * hitratio));
}

void Bullet10020010::OnInitialize() {
    const Ref<SceneObject> model = GetModel();
    mStartObj = model ? model->Find("FireBeamStart") : nullptr;
    mEndObj = model ? model->Find("FireBeamEnd") : nullptr;
    const Ref<SceneObject> beam = model ? model->Find("Fire Beam") : nullptr;
    line = beam ? beam->GetComponent<LineRenderer>() : nullptr;
    if (line) {
        line->SetSortingLayer("Player");
        line->sortingOrder = 0;
    }
    // Lays the beam at once, so that it isn't seen for a frame with the ends and length it had
    // before.
    CheckBulletLength();
}

void Bullet10020010::OnTick() {
    // The beam sweeps 5 degrees a tick, a full circle in 72 ticks, while its node stays where it
    // is. The angle must be set before CheckBulletLength, which reads it to find the far end.
    SetDir(MoveMgr()._Angle + 5);
    RefreshDir();
    CheckBulletLength();
}

void Bullet10020010::CheckBulletLength() {
    const Vec3 from = Node()->Position();
    const float radians = MoveMgr()._Angle * 3.14159265f / 180;
    // Angle 0 points along +z and 90 along +x, so with range 10 at 90 degrees the end lies 10
    // along x.
    const Vec3 end = from + Vec3{std::sin(radians), 0, std::cos(radians)} * range;
    if (mStartObj) mStartObj->SetPosition(from);
    if (mEndObj) mEndObj->SetPosition(end);
    if (line) {
        line->points = {from, end};
        if (const Ptr<Material> material = line->OwnMaterial()) {
            // The texture repeats by length rather than being stretched, so beams of different
            // ranges look alike; the offset then makes it flow over time.
            material->textureScale = {(end - from).Length() / textureLengthScale, 1};
            material->textureOffset.x -= textureScrollSpeed * Time::Delta();
        }
    }
    if (!ColidMgr()._BoxArr.empty() && ColidMgr()._BoxArr.front()) {
        const Ref<BoxCollider>& box = ColidMgr()._BoxArr.front();
        // The box is centred halfway along the beam: with range 10 it sits at z = 5 and is 10
        // deep, covering 0 to 10 ahead of the node. Width and height keep the values they had.
        box->SetCenter({0, 0, range / 2});
        const Vec3 size = box->Size();
        box->SetSize({size.x, size.y, range});
    }
}
