// Boss and elite shots whose reach goes beyond their own collider: a snowball that leaves a
// slowing patch, lanes of slowing ground with a damage sweep along them, a shock wave of three
// rings, a vortex that pulls the hero in and bursts, a bullet that drags a hurting ray behind it
// and a bomb whose blast hurts only where it meets a wall.

#include "battle/weapon/area_bullets.h"

#include <algorithm>
#include <array>

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/battle_area.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/timing/game_obj_pause.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

// Drops the height and scales the rest to length 1: {3, 7, 4} becomes {0.6, 0, 0.8}. A vector that
// is all but vertical gives zero instead of a division by almost nothing, so callers then do not
// move at all.
Vec3 GroundUnit(Vec3 v) {
    v.y = 0;
    return v.Length() > 1e-5f ? v.Normalized() : Vec3{};
}

bool OnPlayerLayer(const Ref<Collider>& collider) {
    return collider && collider->Node() && collider->Node()->Layer() == CLayerMgr::Player;
}

// ---- The snowball and its patch -------------------------------------------------------------

/// A patch that slows each hero standing in it for 7 s, renewing the slow while they stay.
class Bullet10540801_SlowdownArea final : public CGameObjPause, public ContactListener {
public:
    static constexpr int buffId = 9415;

    // Timer and list start afresh at each enabling, so nothing carries over from an earlier use of
    // the same object.
    void OnEnabled() override {
        passTime = 0;
        targets.clear();
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore +=
            {this, &Bullet10540801_SlowdownArea::OnGotoNextRoomBefore};
    }
    void OnDisabled() override {
        Lift();
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore -=
            {this, &Bullet10540801_SlowdownArea::OnGotoNextRoomBefore};
    }
    void OnTriggerEnter(const Ref<Collider>& other) override {
        const Ref<CEntityBase> hero = HeroOf(other);
        // Each hero is listed once, however many of its colliders touch the patch.
        if (!hero || std::ranges::find(targets, hero) != targets.end()) return;
        targets.push_back(hero);
        CBattleGame::SendBuff(hero, mEntity, buffId, {});
    }
    void OnTriggerStay(const Ref<Collider>&) override {
        // Checks the whole list whichever collider raised the event, and sends the slow again only
        // after the previous one has run out, so it is not stacked on every step.
        for (const Ref<CEntityBase>& target : targets) {
            if (target && !target->GetBuffByID(buffId))
                CBattleGame::SendBuff(target, mEntity, buffId, {});
        }
    }
    void OnTriggerExit(const Ref<Collider>& other) override {
        const Ref<CEntityBase> hero = HeroOf(other);
        // Erasing nothing means that this patch had not listed the hero, and its buff is then left
        // alone.
        if (!hero || std::erase(targets, hero) == 0) return;
        hero->RemoveBuffByID(buffId);
    }

    Ref<CEntityBase> mEntity;  // the source of the slow

protected:
    virtual float duration() const { return 7; }

    void OnFrameUpdate() override {
        passTime += CGameUpdater::DeltaTime();
        if (passTime <= duration()) return;
        CGameMgr::EffectCache(Node());
        // Empties the list as well, so the same call in OnDisabled finds nothing left to remove.
        Lift();
    }

private:
    static Ref<CEntityBase> HeroOf(const Ref<Collider>& other) {
        if (!other) return nullptr;
        // The collider may sit on a child of the entity, so the owner is looked up from the node;
        // anything that is no hero is ignored.
        const Ref<CEntityBase> entity = CEntityManager::GetEntityByChild(other->Node());
        return entity && entity.As<CEntityHero>() ? entity : nullptr;
    }
    void Lift() {
        for (const Ref<CEntityBase>& target : targets)
            if (target) target->RemoveBuffByID(buffId);
        targets.clear();
    }
    void OnGotoNextRoomBefore() {
        // A room change ends the patch before its time. An inactive patch has nothing to put away.
        if (!Node()->ActiveInHierarchy()) return;
        CGameMgr::EffectCache(Node());
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore -=
            {this, &Bullet10540801_SlowdownArea::OnGotoNextRoomBefore};
    }

    float passTime = 0;
    std::vector<Ref<CEntityBase>> targets;
};

/// Hurts for a moment from 0.3 s to 0.5 s, and leaves its patch as it opens.
class Bullet10540801 final : public CBulletObjBase {
protected:
    static constexpr float enableCollideDelay = 0.3f;
    static constexpr float disableCollideDelay = 0.5f;
    static constexpr char kArea[] =
        "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_10540801_SlowdownArea.prefab";

    void OnInitialize() override {
        passTime = 0;
        collideEnabled = false;
        done = false;
        // Starts harmless: the collider stays off until OnTick has counted past the first delay.
        SetColliderEnable(false);
    }
    void OnTick() override {
        if (done) return;
        passTime += CGameUpdater::DeltaTime();
        // The flag stays set after the collider goes off again, so a shot leaves one patch only.
        if (passTime > enableCollideDelay && !collideEnabled) {
            SetColliderEnable(true);
            collideEnabled = true;
            CreateSlowdownArea();
        }
        // Not an else branch, so one long step may pass both delays: from 0.25 s, a step of 0.3 s
        // reaches 0.55 s, leaves the patch and ends the hurting in the same tick.
        if (passTime > disableCollideDelay) {
            SetColliderEnable(false);
            done = true;
        }
    }

private:
    void CreateSlowdownArea() {
        slowdownArea = CGameMgr::EffectGet(kArea);
        if (!slowdownArea) return;
        // The patch stays where the shot was and runs on its own timer. It takes over the shot's
        // entity, which it names as the source of the slow.
        slowdownArea->SetPosition(Node()->Position());
        if (const auto area = slowdownArea->GetComponent<Bullet10540801_SlowdownArea>())
            area->mEntity = GetEntity();
    }

    float passTime = 0;
    bool collideEnabled = false;
    bool done = false;
    Ref<SceneObject> slowdownArea;
};

// ---- Slowing lanes --------------------------------------------------------------------------

}  // namespace

// ---- Slowing lanes --------------------------------------------------------------------------

void Bullet10740202_SlowdownArea::CreateBullet() {
    // A lane has at most one damage bullet, so an earlier one is handed back before its pointer is
    // overwritten.
    ReturnBullet();
    const Ref<CEntityBase>& owner = entity();
    const Ref<SceneObject> bullet = CBattleGame::CreateBullet(
        _idBullet, Node()->Position(), owner, owner ? owner->AttackTarget() : nullptr,
        Node()->EulerAngles().y, true);
    if (!bullet) return;
    // Stored before the collider is looked up, so ReturnBullet can hand the bullet back even if it
    // has no box.
    _bullet = bullet;
    _colliderBullet = bullet->GetComponent<BoxCollider>();
    if (!_colliderBullet) return;
    _colliderBullet->SetEnabled(true);
    // Starts with no extent; OnFrameUpdate then lets it grow together with the lane's own box.
    _colliderBullet->SetSize({});
}

Vec3 Bullet10740202_SlowdownArea::GetColliderCenter(float depth) const {
    // Half the depth ahead, which keeps the near edge on the node: a depth of 6 covers z from 0 to
    // 6, so the lane grows forward only.
    return {0, 0, depth / 2};
}

void Bullet10740202_SlowdownArea::AwakeInternal() {
    // An area type that already slows, set up beforehand, is kept; any other is replaced.
    if (!dynamic_cast<BattleAreaTypeSlowdown*>(GetBattleAreaType().Get()))
        SetAreaType(New<BattleAreaTypeSlowdown>());
    _collider = Node()->GetComponent<BoxCollider>();
    if (!_collider) return;
    // The full size has to be read before the box is flattened below, as it is the size the lane
    // later grows to.
    _colliderSize = _collider->Size();
    _collider->SetCenter({});
    _collider->SetSize({_colliderSize.x, _colliderSize.y, 0});
}

void Bullet10740202_SlowdownArea::OnEnableInternal() {
    _isExtended = false;
    _tickExtended = CGameUpdater::TimeAlive() + _timeExtend;
}

void Bullet10740202_SlowdownArea::OnDisableInternal() {
    // Gives the box back its full size, the state in which AwakeInternal measures it.
    if (_collider) _collider->SetSize(_colliderSize);
    ReturnBullet();
}

void Bullet10740202_SlowdownArea::OnFrameUpdate() {
    if (_isExtended || !_collider) return;
    const float now = CGameUpdater::TimeAlive();
    float depth = _colliderSize.z;
    if (now < _tickExtended) {
        // Grows evenly from 0 to the full depth. With a depth of 10, an extension time of 2 s and
        // 0.5 s left, it is 10 * (1 - 0.25) = 7.5. The division is reached only while time is
        // left, so an extension time of 0 goes straight to the full depth.
        depth *= 1 - Ko::Util::KoMath::Clamp01((_tickExtended - now) / _timeExtend);
    } else {
        _isExtended = true;
    }
    _collider->SetSize({_colliderSize.x, _colliderSize.y, depth});
    _collider->SetCenter(GetColliderCenter(depth));
    if (!_colliderBullet) return;
    // The damage box copies the slowing box in each frame, so the sweep and the lane share one
    // front.
    _colliderBullet->SetSize(_collider->Size());
    _colliderBullet->SetCenter(_collider->Center());
    // Damage lasts only as long as the growth. The slowing box keeps its full size afterwards.
    if (_isExtended) _colliderBullet->SetEnabled(false);
}

void Bullet10740202_SlowdownArea::ReturnBullet() {
    if (_bullet) CBattleGame::BulletCache(_idBullet, _bullet);
    // Both pointers are cleared together, because the collider belongs to the bullet and must not
    // be resized once that is handed back. A second call then does nothing.
    _bullet = nullptr;
    _colliderBullet = nullptr;
}

Vec3 Bullet10740101_SlowdownArea::GetColliderCenter(float) const {
    // The centre stays on the node whatever the depth, so a depth of 6 reaches 3 units to either
    // side instead of 6 ahead.
    return {};
}

namespace {

// ---- The shock wave -------------------------------------------------------------------------

/// Three rings run outward; each can hurt the hero once, while he is in its band in its time.
class Bullet10540105 final : public CBulletObjBase {
protected:
    // Seconds since the shot began, one window for each ring. They overlap, so at 1.0 s the first
    // and second ring are both live.
    static constexpr std::array<std::pair<float, float>, 3> _timesHurt = {
        {{0.33f, 1.46f}, {0.95f, 2.08f}, {1.6f, 2.8f}}};
    // Distances from the centre, matched to the windows by index. A band counts in full during its
    // window, and the gaps between bands hurt nobody: at 1.0 s a hero 8 units away is in the
    // second band, one at 7 units in none.
    static constexpr std::array<std::pair<float, float>, 3> _areasHurt = {
        {{3.24f, 6.65f}, {7.31f, 10.6f}, {11.3f, 14.8f}}};

    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        _tickInit = CGameUpdater::TimeAlive();
        _isHurt = {};
    }
    void OnTick() override {
        const float since = CGameUpdater::TimeAlive() - _tickInit;
        // GetInit is asked again before each ring, because TrigMore may have ended the bullet in
        // the ring before.
        for (size_t i = 0; i < 3 && GetInit(); ++i) {
            const auto [from, to] = _timesHurt[i];
            if (since < from || since > to) continue;
            const Ref<CEntityBase> target = GetEntity() ? GetEntity()->AttackTarget() : nullptr;
            if (!target) return;
            const Vec3 at = Node()->Position();
            const float d = (target->Position() - at).Length();
            if (d <= _areasHurt[i].first || d >= _areasHurt[i].second) continue;
            const float height = target->BodyObj && target->BodyObj->BodyCenter
                                     ? target->BodyObj->BodyCenter->Position().y
                                     : target->Position().y;
            // The ray starts at the height of the target's body centre, not at the ring's own
            // height on the ground, and falls back to the target's position when there is no body
            // centre.
            const Vec3 origin{at.x, height, at.z};
            const Vec3 way = target->Position() - origin;
            const Vec3 dir = way.Length() > 1e-5f ? way.Normalized() : Vec3{};
            // The distance test has already decided the hit; the ray serves to find the collider
            // that TrigMore needs. Whatever else lies on the way is passed over, so obstacles give
            // no cover.
            for (const CastHit& hit : physics::RaycastAll(origin, dir, 99)) {
                if (!OnPlayerLayer(hit.collider)) continue;
                if (!_isHurt[i]) {
                    // Set before the call, so this ring cannot count again. The search ends at the
                    // first collider on the player layer, whether or not it was hurt now.
                    _isHurt[i] = true;
                    TrigMore(hit.collider);
                }
                break;
            }
        }
    }

    std::array<bool, 3> _isHurt{};
    float _tickInit = 0;
};

// ---- The vortex -----------------------------------------------------------------------------

/// Pulls the hero toward its shooter for 3.3 s, then bursts for 0.1 s.
class Bullet10640104 final : public CBulletObjBase {
public:
    void Describe(Fields& fields) override {
        CBulletObjBase::Describe(fields);
        fields("force", force);
        fields("VFXBoom", VFXBoom);
    }

    float force = 3;
    Ref<SceneObject> VFXBoom;

protected:
    static constexpr float _timeBoom = 3.3f;

    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        _isSucking = true;
        _tickBoom = CGameUpdater::TimeAlive() + _timeBoom;
        if (VFXBoom) VFXBoom->SetActive(false);
        SetColliderEnable(true);
    }
    void TrigMore(const Ref<Collider>& collider) override {
        // Contact has two meanings: during the pull it only moves the hero, and after the burst it
        // goes to the ordinary bullet handling.
        if (!_isSucking) return CBulletObjBase::TrigMore(collider);
        if (!OnPlayerLayer(collider) || !GetEntity()) return;
        const Ref<CEntityBase> pulled = CEntityManager::GetEntityByChild(collider->Node());
        const Ref<CEntityBase>& target = MoveMgr()._Targ;
        if (!pulled || !target || !target->DataEntity) return;
        // The pull leads to the shooter, not to the middle of the vortex. Its step scales with the
        // target's speed: a force of 3, a frame of 0.02 s and a speed of 5 give 0.3 units.
        const Vec3 dir = GroundUnit(GetEntity()->Position() - collider->Node()->Position());
        // Through the walk's obstacle test, so that the pull never drags anyone into a wall.
        pulled->SetPositionBy(dir *
                              (force * CGameUpdater::DeltaTime() * target->DataEntity->GetSpeed()));
    }
    void OnTick() override {
        CBulletObjBase::OnTick();
        // The base tick may have ended the bullet, and then its collider must not be switched any
        // more.
        if (!GetInit()) return;
        const float now = CGameUpdater::TimeAlive();
        if (_isSucking) {
            if (now < _tickBoom) return;
            _isSucking = false;
            if (VFXBoom) VFXBoom->SetActive(true);
            // Off in the tick in which the pull ends and on again from the next one, now with the
            // burst's meaning of a contact.
            SetColliderEnable(false);
            _tickColliderDisable = now + 0.1f;
            return;
        }
        // Keeps the burst's collider on until 0.1 s after the change, then off in every later
        // tick.
        SetColliderEnable(now <= _tickColliderDisable);
    }

    float _tickBoom = 0;
    bool _isSucking = false;
    float _tickColliderDisable = 0;
};

// ---- The trailing ray -----------------------------------------------------------------------

/// Hurts whoever stands on the ray it drags 100 units behind it.
class Bullet10640105 final : public CBulletObjBase {
protected:
    void OnTick() override {
        CBulletObjBase::OnTick();
        if (!GetInit()) return;
        const Vec3 at = Node()->Position();
        // Cast at a fixed height of 1, whatever the bullet's own height, and straight back from
        // its heading. No record of earlier hits is kept, so a hero on the ray is passed to
        // TrigMore anew in each tick.
        for (const CastHit& hit : physics::RaycastAll({at.x, 1, at.z}, -Node()->Forward(), 100)) {
            // A hit may end the bullet while the list still holds others, and those must no longer
            // count.
            if (!GetInit()) return;
            if (OnPlayerLayer(hit.collider)) TrigMore(hit.collider);
        }
    }
};

// ---- The bomb -------------------------------------------------------------------------------

/// A bomb: a direct hit counts as the bullet's own; at a wall it bursts in a blast that hurts for
/// 0.1 s, larger when a boss threw it.
class Bullet10610101 final : public CBulletObjBase {
public:
    static constexpr float bossScale = 2;
    static constexpr float monstScale = 1.2f;

    void showBomEffect(bool withHurt) {
        const Ref<SceneObject> blast = CGameMgr::EffectGet(
            "Assets/DynamicAssets/Resource/BulletPrefab/main6/106101_Bom.prefab");
        if (!blast) return;
        blast->SetLocalPosition(Node()->LocalPosition());
        const Ref<CEntityBase>& shooter = GetEntity();
        // Anything but a boss, and also a missing shooter, gives the smaller scale.
        const float scale =
            shooter && shooter->Type() == EEntityType::Boss ? bossScale : monstScale;
        blast->SetLocalScale({scale, scale, scale});
        if (const auto body = blast->GetComponentInChildren<CPassiveCtrlSphereHitBody>())
            body->Init(shooter, {1});
        const Ref<CapsuleCollider> capsule = blast->GetComponentInChildren<CapsuleCollider>();
        if (!capsule) return;
        // Set both ways, because the delayed call below leaves the capsule off, and a blast used
        // again would otherwise keep that state.
        capsule->SetEnabled(withHurt);
        tween::Sequence().Interval(0.1f).Call({capsule, [capsule] { capsule->SetEnabled(false); }});
    }

protected:
    void OnHitHero(const Ref<CEntityBase>&) override {
        Dispose();
        // The direct hit has counted already, so this blast is for show and its capsule stays off.
        showBomEffect(false);
    }
    void OnReachWall() override { showBomEffect(true); }
};

// Always returns true, which keeps the chain below going: with &&, a false would skip every
// registration after it.
template <class Kind>
bool Add(std::initializer_list<const char*> names) {
    for (const char* name : names) RegisterComponent(name, &Component::Make<Kind>);
    return true;
}

// Only the initialiser matters: it registers the classes when the program loads, before any of
// them is created by name. A new bullet in these sections needs its own entry here.
[[maybe_unused]] const bool registered =
    Add<Bullet10540801>({"Bullet10540801"}) &&
    Add<Bullet10540801_SlowdownArea>({"Bullet10540801_SlowdownArea"}) &&
    Add<Bullet10740202_SlowdownArea>({"Bullet10740202_SlowdownArea"}) &&
    Add<Bullet10740101_SlowdownArea>({"Bullet10740101_SlowdownArea"}) &&
    Add<Bullet10540105>({"Bullet10540105"}) && Add<Bullet10640104>({"Bullet10640104"}) &&
    Add<Bullet10640105>({"Bullet10640105"}) && Add<Bullet10610101>({"Bullet10610101"});

}  // namespace
