/*
 * Turns touches on an on-screen stick into a direction, a length and a compass angle, and passes
 * them to listeners. A press, or the first drag when double clicks are listened for, moves the
 * ring under the finger; each drag then refills `m_Data` and raises the events. Release or hiding
 * goes through `EndTouch`, which puts ring and knob back. `touchdown` says that the ring is held,
 * and `mTouchID` which finger's drags and release count.
 */
#include "battle/ui/joystick/scroll_ball.h"

#include <cmath>

#include "base/boot.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "core/game/game_mgr.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(ScrollBall);

namespace {

constexpr float kStill = 0.00001f;  // a drag shorter than this has no direction
constexpr char kTouchRipple[] = "Assets/DynamicAssets/Resource/OperationUI/touch_screen_view";

const std::map<JoyNameType, std::string>& JoyDic() {
    static const std::map<JoyNameType, std::string> names{{JoyNameType::MoveJoy, JoyData::kMoveJoy},
                                                          {JoyNameType::AttackJoy, "AttackJoy"}};
    return names;
}

struct JoyEvents {
    ScrollBall::JoyTouchStart start;
    ScrollBall::JoyTouching touching;
    ScrollBall::JoyTouchEnd end;
    Delegate<> doubleClick;
};

// One set of events serves all sticks, so a listener tells them apart by the name in the data it
// gets.
JoyEvents& Events() {
    return PerBoot<JoyEvents>();
}

float Width(const Ref<SceneObject>& object) {
    const UiRect* rect = object ? UiRect::Find(*object) : nullptr;
    return rect ? rect->Width() : 0;
}

/// 0 is straight up and angles grow clockwise, in [0, 360), cut to two decimals.
float CompassAngle(float x, float z) {
    // Adding 360 keeps the value positive for `fmod`. Right (1, 0) gives 90, left (-1, 0) gives
    // 270, and no direction at all (0, 0) also gives 90.
    const float degrees = std::fmod(-std::atan2(z, x) * 57.29578f + 90 + 360, 360.0f);
    return std::trunc(degrees * 100) / 100;
}

}  // namespace

ScrollBall::JoyTouchStart& ScrollBall::On_JoyTouchStart() {
    return Events().start;
}
ScrollBall::JoyTouching& ScrollBall::On_JoyTouching() {
    return Events().touching;
}
ScrollBall::JoyTouchEnd& ScrollBall::On_JoyTouchEnd() {
    return Events().end;
}
Delegate<>& ScrollBall::OnDoubleClick() {
    return Events().doubleClick;
}

void ScrollBall::Describe(Fields& fields) {
    fields.Shorthand("JoyType", [this](const DataNode& node, FieldContext&) {
        // Any text other than "AttackJoy" gives the move stick.
        JoyType = node.AsText() == "AttackJoy" ? JoyNameType::AttackJoy : JoyNameType::MoveJoy;
    });
    fields.Cloned(JoyType);
    fields("bShowDirection", bShowDirection);
}

void ScrollBall::OnCreated() {
    ClickDelayTime = lobby_links::Controls().doubleClickSeconds;
    child = Node()->Require("panel/bg");
    bgParent = child->Require("bgParent");
    bgParengbgbg = bgParent->Require("bg/bg");
    touch = child->Require("touch");
    direction = bgParent->Require("direction");
    StartPos = child->LocalPosition();
    const float knob = static_cast<float>(lobby_links::Controls().joyScaleTouch) / 100;
    // Comes before `ApplyRadii`, which may read the knob's scale.
    touch->SetLocalScale({knob, knob, knob});
    ApplyRadii();
    m_Data.name = JoyDic().at(JoyType);
    if (JoyType == JoyNameType::MoveJoy) m_Data.action = "Run";
    direction->SetActive(bShowDirection);
    lobby_links::OnControlsChange({this, &ScrollBall::OnValueChange});
    m_Data.direction = {};
}

void ScrollBall::OnValueChange() {
    ApplyRadii();
}

// Settings are percentages. With a ring 200 wide, `joyRadius` 100 and `joyScaleBG` 150, the drag
// limit is 200 * 0.5 * 1 * 1.5 = 150. With `TouchIn`, a knob 80 wide at scale 1 may travel only
// (100 - 40) * 1.5 = 90.
void ScrollBall::ApplyRadii() {
    const lobby_links::ControlSettings settings = lobby_links::Controls();
    const float radius = static_cast<float>(settings.joyRadius) / 100;
    const float scaleBg = static_cast<float>(settings.joyScaleBG) / 100;
    const float r = Width(child) * 0.5f * radius;
    mRadius = r;
    mRadiusSmall = r;
    if (TouchIn) mRadiusSmall = r - Width(touch) * 0.5f * radius * touch->LocalScale().x;
    mRadius *= scaleBg;
    mRadiusSmall *= scaleBg;
    bgParengbgbg->SetLocalScale({scaleBg, scaleBg, scaleBg});
}

void ScrollBall::OnEnabled() {
    disable = false;
    touchdown = false;
    if (const Ref<SceneObject> parent = Node()->Parent()) parent->MoveToFirst();
}

void ScrollBall::OnDisabled() {
    // Must run before `disable` is set, since `EndTouch` returns at once on a disabled stick.
    EndTouch(nullptr);
    disable = true;
    touchdown = false;
}

// During a touch the ring is under the finger, so the bounds saved by `PlaceAt` are given instead.
Rect ScrollBall::RingAtRest() const {
    return touchdown ? ringAtRest : UiRect::Of(child)->WorldBounds();
}

Vec2 ScrollBall::GetPos(Vec2 screen) const {
    // Design units from the middle of the screen, which the stick's root covers.
    const UiRect* root = UiRect::Find(*Node());
    return root ? root->ScreenToLocal(screen) : screen;
}

void ScrollBall::PlaceAt(Vec2 p) {
    // Saved before the ring moves, and only when no touch holds it, or the finger's place would
    // pass for the resting one.
    if (!touchdown) ringAtRest = UiRect::Of(child)->WorldBounds();
    touchdownpos = p;
    touchdown = true;
    child->SetLocalPosition({p.x, p.y, 0});
    child->SetActive(true);
    Origin = p;
    DealDrag(p, true);
}

void ScrollBall::OnPointerDown(const PointerEvent& event) {
    // The newest press takes the stick over; drags and releases of an earlier finger are ignored
    // from then on.
    mTouchID = event.id;
    const Vec2 p = GetPos(event.position);
    if (disable) return;
    bDrag = false;
    // With a double-click listener the ring stays put on a press and moves at the first drag.
    if (!OnDoubleClick()) {
        PlaceAt(p);
        return;
    }
    if (const Ref<SceneObject> ripple = CGameMgr::EffectGet(kTouchRipple)) {
        ripple->SetParent(Node(), Keep::LocalPose);
        ripple->SetLocalPosition({p.x, p.y, 0});
    }
    const float now = Time::Now();
    if (now - fClickTime < ClickDelayTime) {
        // Both presses are used up here, even when there is no hero to act on them.
        fClickTime = -1;
        if (CGameBattleMgr::Instance().EntSelf()) OnDoubleClick()();
    } else {
        fClickTime = now;
    }
}

void ScrollBall::OnDrag(const PointerEvent& event) {
    if (disable || event.id != mTouchID) return;
    // Also reached when the stick was hidden and shown again under a finger still down: the ring
    // starts afresh there.
    if (!touchdown) PlaceAt(GetPos(event.position));
    // Raised on each drag event, before `DealDrag`, so it carries the values of the previous
    // update.
    On_JoyTouchStart()(m_Data);
    bDrag = true;
    DealDrag(GetPos(event.position), true);
    On_JoyTouching()(m_Data);
}

void ScrollBall::OnPointerUp(const PointerEvent& event) {
    EndTouch(&event);
}

void ScrollBall::EndTouch(const PointerEvent* event) {
    // A lifted finger ends its own touch. Hidden, as between rooms, the stick ends the touch it
    // holds, since the finger's release then never reaches it, and the ring would stay where the
    // finger pressed. The knob goes back to the middle even when no one listens, as when a skill
    // choice has taken the stick from the hero before hiding it: it stayed pushed over.
    if (disable || (event ? event->id != mTouchID : !touchdown)) return;
    touchdown = false;
    // A press that became a drag can't be the first half of a double click.
    if (bDrag) fClickTime = -1;
    touch->SetLocalPosition({});
    if (!On_JoyTouchEnd().Empty()) On_JoyTouchEnd()(m_Data);
    child->SetLocalPosition(StartPos);
    direction->SetLocalRotation({});
}

void ScrollBall::DealDrag(Vec2 p, bool updateUI) {
    Vec2 d = p - Origin;
    // Shortens a long drag but keeps its direction: with a limit of 100, (300, 400) becomes (60,
    // 80).
    if (d.Length() > mRadius) d = d / d.Length() * mRadius;
    Vec2 k = d;
    // This tighter limit affects only where the knob is drawn, not the reported length.
    if (k.Length() > mRadiusSmall) k = k / k.Length() * mRadiusSmall;
    DealDrag_touchpos1 = k;
    m_Data.length = d.Length();
    // Avoids dividing by zero when the finger hasn't left the origin.
    const Vec2 u = d.Length() <= kStill ? Vec2{} : d / d.Length();
    // Screen up becomes depth, stretched by `kDepthStretch`, so the vector need not have length 1.
    // The angle below is taken from the stretched vector.
    m_Data.direction = {u.x, m_Data.direction.y, u.y * kDepthStretch};
    m_Data.angle = CompassAngle(m_Data.direction.x, m_Data.direction.z);
    if (!updateUI) return;
    touch->SetLocalPosition({k.x, k.y, 0});
    direction->SetLocalEulerAngles({0, 0, -m_Data.angle});
}

// Centres the knob and sends listeners blank data rather than `m_Data`; the ring and `touchdown`
// stay as they are.
void ScrollBall::Reset() {
    touch->SetLocalPosition({});
    if (!On_JoyTouchEnd().Empty()) On_JoyTouchEnd()(JoyData{});
}
