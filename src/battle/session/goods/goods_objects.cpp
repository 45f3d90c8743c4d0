/*
 * Room fixtures answer contact with the battle's hero by hurting, buffing or teleporting it, or by
 * raising a room event. The base turns each physics contact into the other collider's node, and
 * the fixtures that react ask HeroIf first, so other objects have no effect. Spike traps are also
 * fed by a box cast that calls the same entry handler again and again while the hero stays inside.
 * Timed phases advance in OnFrameUpdate on CGameUpdater's clock. The doors share one Door1151,
 * which each joins on starting and which forgets them at the next room. The event mark is separate
 * and only switches its text.
 */
#include "battle/session/goods/goods_objects.h"

#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/map_attr_add.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/room_info.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/animation/animated.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/text/world_text.h"

REGISTER_COMPONENT(CGameObjGoodsBase);
REGISTER_COMPONENT(CGameObjGoods1002);
REGISTER_COMPONENT(CGameObjGoods1003);
REGISTER_COMPONENT(CGameObjGoods1004);
REGISTER_COMPONENT(CGameObjGoods1005);
REGISTER_COMPONENT(CGameObjGoods1101);
REGISTER_COMPONENT(CGameObjGoods1151);
REGISTER_COMPONENT(CGameObjGoods2001);
REGISTER_COMPONENT(CGameObjTriggerBase);
REGISTER_COMPONENT(CGameObjGoodsEvent);

namespace {

using Ko::Util::CGameUpdater;

constexpr int kZoneBuff = 1020;
constexpr float kZoneInterval = 0.1f;
constexpr int64_t kFireHit = 20;
constexpr float kHiddenBoxZ = 10000;
constexpr const char* kFireEffect = "Effect/Goods/Goods1003";
constexpr const char* kSpikeEffect = "Assets/DynamicAssets/Resource/goods/Element_1004_EF.prefab";
constexpr float kSpikeHitInterval = 1;  // seconds between two hits of one spike trap
constexpr int64_t kSpikeStaleFrames = 2;
constexpr int kTeleportEffect = 3200001;
constexpr float kTeleportLeave = 0.4f;   // then the hero is moved
constexpr float kTeleportArrive = 0.5f;  // then the effect at the other door
constexpr float kTeleportShow = 0.5f;    // then the hero shows again

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

// Callers pass damage as a positive amount and the sign turns here: the fire trap's 20 is sent as
// -20.
void TrapHit(const Ref<CEntityHero>& hero, int64_t amount) {
    CBattleGame::SendHit_Trap(hero, -amount);
}

int64_t MapTrapHit() {
    return Battle().MapAttrAdd().GetTrapHit();
}

Ref<SceneObject> MapEffectAt(const std::string& key, Vec3 at) {
    const Ref<SceneObject> effect = Battle().MapEffect().Get(key, false);
    if (effect) effect->SetPosition(at);
    return effect;
}

}  // namespace

// The base.

void CGameObjGoodsBase::OnCreated() {
    // The class name supplies the goods id: "CGameObjGoods1002" gives "1002" and so 1002, while
    // the base's own "Base" does not parse and gives 0. A subclass that does not override
    // ClassTypeName takes its parent's id and table row. The row and the box are fetched before
    // AwakeInit, so an override can use both.
    const std::string_view name = ClassTypeName();
    _NameObject = std::string(name.substr(name.size() - 4));
    _IDObject = parse::TryInt(_NameObject).value_or(0);
    goodsRow = CDTMgr::Instance().DT_Goods_Goods.GetItemByID(_IDObject);
    m_Box = Node()->GetComponent<BoxCollider>();
    AwakeInit();
}

void CGameObjGoodsBase::OnTriggerEnter(const Ref<Collider>& other) {
    if (other && other->Node()) TriggerEnterTo(other->Node());
}

void CGameObjGoodsBase::OnTriggerExit(const Ref<Collider>& other) {
    if (other && other->Node()) TriggetExitTo(other->Node());
}

// Matches the hero's own node only, so a collider on one of its child nodes does not count. Gives
// null as well while the battle has no hero.
Ref<CEntityHero> CGameObjGoodsBase::HeroIf(const Ref<SceneObject>& object) {
    const Ref<CEntityHero> hero = Battle().EntSelf();
    return hero && object == hero->Node() ? hero : nullptr;
}

// The buff zone.

void CGameObjGoods1002::TriggerEnterTo(const Ref<SceneObject>& object) {
    const Ref<CEntityHero> hero = HeroIf(object);
    if (!hero || hero->GetFlying()) return;
    bStartTrap = true;
    // Setting the time back to -1 lets the next update give the buff without waiting. After a buff
    // at 5.0 s the next comes once the clock is past 5.1 s. A hero who flies in does not start the
    // zone, and landing inside does not either, since only an entry is tested.
    trapTime = -1;
}

void CGameObjGoods1002::TriggetExitTo(const Ref<SceneObject>& object) {
    if (HeroIf(object)) bStartTrap = false;
}

void CGameObjGoods1002::OnFrameUpdate() {
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (!bStartTrap || !hero || hero->GetIsDead()) return;
    const float now = CGameUpdater::TimeAlive();
    if (now - trapTime <= kZoneInterval) return;
    trapTime = now;
    CBattleGame::SendBuff(hero, kZoneBuff);
}

// The fire trap.

void CGameObjGoods1003::Initialize() {
    box = Node()->GetComponent<BoxCollider>();
}

void CGameObjGoods1003::OnFrameUpdate() {
    const float delta = CGameUpdater::DeltaTime();
    currenttime += delta;
    if (currenttime >= delaytime) {
        // Subtracting the cycle instead of zeroing keeps the overrun, so late frames do not add up
        // to drift: 4.02 s leaves 0.02 s towards the next burst. Bursts begin near 4 s, 8 s and 12
        // s, and each ends about 2 s later through the separate firing timer.
        currenttime -= delaytime;
        bStartFire = true;
        DisplayBoxs(true);
        CreateEffect();
    }
    if (!bStartFire) return;
    firecurrenttime += delta;
    if (firecurrenttime < firetime) return;
    firecurrenttime = 0;
    bStartFire = false;
    DisplayBoxs(false);
}

void CGameObjGoods1003::DisplayBoxs(bool show) {
    if (!box) return;
    const Vec3 centre = box->Center();
    // Showing puts z at 0 and does not restore an earlier value, so a box whose centre belongs at
    // another depth would end up misplaced. The x and y are kept.
    box->SetCenter(centre.WithZ(show ? 0 : kHiddenBoxZ));
}

void CGameObjGoods1003::CreateEffect() {
    MapEffectAt(kFireEffect, Node()->Position());
}

void CGameObjGoods1003::TriggerEnterTo(const Ref<SceneObject>& object) {
    if (const Ref<CEntityHero> hero = HeroIf(object)) TrapHit(hero, kFireHit);
}

// The box-cast trigger.

void CGameObjTriggerBase::OnCreated() {
    _box = Node()->GetComponent<BoxCollider>();
}

void CGameObjTriggerBase::OnFrame() {
    const float now = Time::Now();
    // While time stands still the cast is skipped, so a stopped game does not repeat the contact.
    if (now == _lasttime || !_box) return;
    _lasttime = now;
    const Ref<SceneObject>& self = Node();
    // A cast of zero length works as an overlap test at the node's position; the collider's own
    // centre offset is not added. Several hits in one frame mean several calls, so the receiver
    // has to limit its own rate.
    _Trigger_RaycastHits =
        physics::CastAll(Volume::Box(self->Position(), _box->Size() * 0.5f, self->Rotation()), dir,
                         0, layers::Mask(CLayerMgr::Player));
    for (const CastHit& hit : _Trigger_RaycastHits) {
        if (!_Goods) return;
        if (hit.collider) _Goods->TriggerEnterTo(hit.collider->Node());
    }
}

// The spike traps.

void CGameObjGoods1004::Initialize() {
    _colliderBase = Node()->GetComponentInChildren<CGameObjTriggerBase>(Search::IncludeInactive);
    if (_colliderBase) _colliderBase->SetGoods(this);
    _spriteRenderer = Node()->GetComponentInChildren<SpriteRenderer>(Search::IncludeInactive);
}

void CGameObjGoods1005::Initialize() {
    CGameObjGoods1004::Initialize();
    // Initialize runs at every enabling, so this trap starts each time disarmed and its first
    // switch arms it, whereas a new 1004 starts armed and first disarms.
    _bStartSunken = false;
}

void CGameObjGoods1004::OnFrameUpdate() {
    framecount = Time::FrameCount();
    const float now = CGameUpdater::TimeAlive();
    // The switch time begins at 0, so the first switch comes as soon as the clock passes 3 s,
    // however recently the trap was made.
    if (now - _switchTime <= (_bStartSunken ? SwitchToNoTrapTime : SwtichToTrapTime)) return;
    _switchTime = now;
    // This reads the flag before it flips, so the negation is the new state: going from armed to
    // disarmed passes false. The sprite below reads it after the flip. Moving the flip above this
    // line would leave the trigger working in the wrong phase.
    if (_colliderBase) _colliderBase->SetEnabled(!_bStartSunken);
    _bStartSunken = !_bStartSunken;
    if (_spriteRenderer)
        _spriteRenderer->sprite =
            CGameSpriteMgr::GetMapCommon(_bStartSunken ? "solid_1201" : "solid_1101");
    PlayEffect();
}

void CGameObjGoods1004::PlayEffect() {
    // The effect is fetched and placed once, then kept; later switches only activate it again. If
    // none was obtained, the next switch tries again.
    if (!_gameObject_effet) _gameObject_effet = MapEffectAt(kSpikeEffect, Node()->Position());
    if (_gameObject_effet) _gameObject_effet->SetActive(true);
}

void CGameObjGoods1004::TriggerEnterTo(const Ref<SceneObject>& object) {
    const Ref<CEntityHero> hero = HeroIf(object);
    if (!hero || hero->GetFlying() || hero->GetIsDead() || !hero->DataEntity ||
        !hero->DataEntity->GetCanTrapHit())
        return;
    const float now = CGameUpdater::TimeAlive();
    const bool stale = Time::FrameCount() - framecount >= kSpikeStaleFrames;
    // The cast reports the hero in frame after frame, and this turns that into spaced hits. While
    // the trap updates every frame, a hit at 10.0 s holds off the next until the clock is past
    // 11.0 s.
    if (!(now - _fSunkenTime > kSpikeHitInterval) && !stale) return;
    _fSunkenTime = now;
    TrapHit(hero, MapTrapHit());
}

// The pressure button.

void CGameObjGoods1101::Initialize() {
    button = Node()->Find("button");
}

void CGameObjGoods1101::TriggerEnterTo(const Ref<SceneObject>& object) {
    if (!HeroIf(object)) return;
    if (button) button->SetLocalPosition(button->LocalPosition().WithY(y_down));
    // Every new entry runs the action again, and it runs even when the node has no "button" child
    // to sink.
    if (const Delegate<>& pressed = Battle().MapMgr().Action_Event_Button1101) pressed();
}

void CGameObjGoods1101::TriggetExitTo(const Ref<SceneObject>& object) {
    if (HeroIf(object) && button) button->SetLocalPosition(button->LocalPosition().WithY(y_up));
}

// The teleport doors.

Ptr<CGameObjGoods1151::Door1151>& CGameObjGoods1151::DoorData() {
    struct Held {
        Ptr<Door1151> doors;
    };
    return PerBoot<Held>().doors;
}

CGameObjGoods1151::Door1151::Door1151() {
    Battle().Action_OnGotoNextRoom += {this, &Door1151::OnGotoNextRoom};
}

void CGameObjGoods1151::Door1151::AddDoor(const Ref<CGameObjGoods1151>& door) {
    Doors.push_back(door);
    // Clear disposes of the action when the room changes, so it is initialised again as doors
    // register.
    action.Initialize();
}

// Registration order decides the target. With doors A, B and C, A leads to B while B and C both
// lead to A, so C is never a destination; the scheme suits two doors to a room.
Ref<CGameObjGoods1151> CGameObjGoods1151::Door1151::GetOtherDoor(
    const Ref<CGameObjGoods1151>& door) const {
    for (const Ref<CGameObjGoods1151>& other : Doors)
        if (other && other != door) return other;
    return nullptr;
}

void CGameObjGoods1151::Door1151::GotoDoor(const Ref<CGameObjGoods1151>& door) {
    // Without a partner nothing happens: hiding the hero first would leave it hidden, without
    // its colliders, and the joystick gone for good.
    const Ref<CGameObjGoods1151> other = GetOtherDoor(door);
    if (!other) {
        logging::Error("A teleport door has no partner in this room");
        return;
    }
    CBattleGame::PlayEffect(kTeleportEffect, door->Node()->Position());
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (hero) hero->ShowEntity(false);
    Battle().ShowJoy(false);
    // Marked before the hero is moved, so that its arrival does not count as stepping in and send
    // it straight back.
    other->SetState(DoorState::eThrough);
    // The waits follow one another: the hero moves at 0.4 s, the arrival effect plays at 0.9 s and
    // the hero shows again at 1.4 s. Hero and door are tested again in each step because they may
    // be gone by then, and the joystick returns even without a hero.
    action.AddActionWaitDelegate(kTeleportLeave, [hero, other] {
        if (hero && other) hero->SetPosition(other->Node()->Position());
    });
    action.AddActionWaitDelegate(kTeleportArrive, [other] {
        if (other) CBattleGame::PlayEffect(kTeleportEffect, other->Node()->Position());
    });
    action.AddActionWaitDelegate(kTeleportShow, [hero] {
        if (hero) hero->ShowEntity(true);
        Battle().ShowJoy(true);
    });
}

void CGameObjGoods1151::Door1151::OnGotoNextRoom(const CRoomInfo&) {
    Clear();
}

// The subscription stays in place, so the same object serves the next room; only Dispose ends it.
// A door that registered before the room change is forgotten and has to register again.
void CGameObjGoods1151::Door1151::Clear() {
    Doors.clear();
    action.Dispose();
}

void CGameObjGoods1151::Door1151::Dispose() {
    Clear();
    Battle().Action_OnGotoNextRoom -=
        Delegate<void(const CRoomInfo&)>{this, &Door1151::OnGotoNextRoom};
}

void CGameObjGoods1151::StartInit() {
    Ptr<Door1151>& doors = DoorData();
    if (!doors) doors = New<Door1151>();
    doors->AddDoor(this);
}

void CGameObjGoods1151::TriggerEnterTo(const Ref<SceneObject>& object) {
    if (!HeroIf(object) || state != DoorState::eNormal || !DoorData()) return;
    DoorData()->GotoDoor(this);
}

// Leaving makes an arrival door usable again, so the hero must step off it and back on to return.
void CGameObjGoods1151::TriggetExitTo(const Ref<SceneObject>& object) {
    if (HeroIf(object) && state == DoorState::eThrough) state = DoorState::eNormal;
}

// The moving trap.

void CGameObjGoods2001::Initialize() {
    child = Node()->Find("trapEntity");
}

// The start is read from the current local position, so the trap must already be in place. From
// (0,0,0) to (6,0,0) the distance is 6 and the direction (1,0,0), which takes 2 s each way. Ends
// that nearly coincide give a zero direction, avoiding a division by almost nothing, and the trap
// stays still.
void CGameObjGoods2001::SetEndPosition(Vec3 end) {
    startpos = Node()->LocalPosition();
    endpos = end;
    dis = Distance(end, startpos);
    dir = dis <= kLeastDirectionLength ? Vec3{} : (end - startpos) / dis;
}

void CGameObjGoods2001::OnFrameUpdate() {
    if (dis <= kLeastDirectionLength) return;
    const Ref<SceneObject>& self = Node();
    const Vec3 at = self->LocalPosition();
    const Vec3 step = dir * speed * CGameUpdater::DeltaTime();
    if (state == 0) {
        // Progress is measured from the end being left, not towards the one ahead, so a step that
        // overshoots still counts as arriving. The turning frame itself does not move the trap,
        // and only the child is rotated.
        if (Distance(at, startpos) / dis < 1) {
            self->SetLocalPosition(at + step);
        } else {
            state = 1;
            if (child) child->SetLocalRotation(Quat::Euler(0, 180, 0));
        }
    } else {
        if (Distance(at, endpos) / dis < 1) {
            self->SetLocalPosition(at - step);
        } else {
            state = 0;
            if (child) child->SetLocalRotation({});
        }
    }
}

// Damage falls once per entry with no interval of its own, and a flying hero is spared.
void CGameObjGoods2001::TriggerEnterTo(const Ref<SceneObject>& object) {
    const Ref<CEntityHero> hero = HeroIf(object);
    if (hero && !hero->GetFlying()) TrapHit(hero, MapTrapHit());
}

// The event mark.

void CGameObjGoodsEvent::OnCreated() {
    if (const Ref<SceneObject> text = Node()->Find("child/Text")) {
        _textMesh = text->GetComponent<WorldText>();
        if (_textMesh) {
            _textMesh->SetSortingLayer("SkillEffect");
            _textMesh->sortingOrder = 999;
        }
    }
    if (const Ref<SceneObject> child = Node()->Find("child"))
        _ani = child->GetComponent<Animated>();
}

void CGameObjGoodsEvent::OnEnabled() {
    // Enabling returns the mark to "?", whatever it showed before it was disabled.
    Far();
    if (_ani) _ani->SetEnabled(true);
}

void CGameObjGoodsEvent::OnDisabled() {
    if (_ani) _ani->SetEnabled(false);
}

void CGameObjGoodsEvent::Near() {
    if (_textMesh) _textMesh->SetText("!");
}

void CGameObjGoodsEvent::Far() {
    if (_textMesh) _textMesh->SetText("?");
}
