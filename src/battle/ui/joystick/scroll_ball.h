#pragma once

#include <map>
#include <string>

#include "base/delegate.h"
#include "battle/session/controls/joy_data.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer_handlers.h"

class UiRect;

enum class JoyNameType { MoveJoy = 0, AttackJoy = 1 };

/// The on-screen stick of a battle. It follows one finger, keeps the knob inside its ring, and
/// publishes the drag as a direction, a compass angle and a length, in design units.
class ScrollBall final : public Component, public PressHandler, public DragHandler {
public:
    using JoyTouchStart = Event<JoyData>;
    using JoyTouching = Event<JoyData>;
    using JoyTouchEnd = Event<JoyData>;

    static JoyTouchStart& On_JoyTouchStart();
    static JoyTouching& On_JoyTouching();
    static JoyTouchEnd& On_JoyTouchEnd();
    /// Nothing assigns it; with a handler, taps count double taps instead of placing the stick.
    static Delegate<>& OnDoubleClick();
    static constexpr bool TouchIn = true;
    /// The screen's vertical stretched onto the world's z, after normalising.
    static constexpr float kDepthStretch = 1.23f;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// Puts the knob back and ends the move with an empty sample.
    void Reset();
    /// Applies the size settings again.
    void OnValueChange();

    const JoyData& Data() const { return m_Data; }
    float Radius() const { return mRadius; }
    float KnobRadius() const { return mRadiusSmall; }
    /// The knob's offset from the ring's centre.
    Vec2 KnobOffset() const { return DealDrag_touchpos1; }
    /// Where the ring stands in the world at rest, wherever a finger has moved it to.
    Rect RingAtRest() const;

private:
    Vec2 GetPos(Vec2 screen) const;
    void PlaceAt(Vec2 p);
    void DealDrag(Vec2 p, bool updateUI);
    void ApplyRadii();
    void EndTouch(const PointerEvent* event);

    JoyNameType JoyType = JoyNameType::MoveJoy;
    Vec2 Origin;
    float mRadius = 0;
    float mRadiusSmall = 0;
    Ref<SceneObject> child;
    Ref<SceneObject> bgParent;
    Ref<SceneObject> bgParengbgbg;
    Ref<SceneObject> touch;
    Ref<SceneObject> direction;
    Vec3 StartPos;
    Rect ringAtRest;  // where the ring stood before the finger that holds it pressed
    bool bShowDirection = true;
    JoyData m_Data;
    bool disable = false;
    bool touchdown = false;
    Vec2 touchdownpos;
    int mTouchID = -1;
    float fClickTime = 0;
    float ClickDelayTime = 0.2f;  // seconds; replaced by the setting
    bool bDrag = false;
    Vec2 DealDrag_touchpos1;
};
