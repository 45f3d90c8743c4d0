/*
 * Turns pointer, touch and typing events into the richer input that windows use: held presses,
 * click callbacks, pinch zoom, row picks, filtered typing and drags handed on to a scroll view.
 * The widgets mostly stand alone; `DropdownEx` builds on `ClickBehaviour` by putting a listener on
 * its rows. The text filters are validators that return a character to keep it or 0 to drop it.
 * The zoom and hold widgets carry state from event to event and act on it in `OnFrame`.
 */
#include "ui/widgets/interaction/interaction_widgets.h"

#include <fmt/format.h>
#include <re2/re2.h>

#include "base/log.h"
#include "base/text.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(ButtonHolder);
REGISTER_COMPONENT(ClickBehaviour);
REGISTER_COMPONENT(ControllerForZoom);
REGISTER_COMPONENT(DropdownEx);
REGISTER_COMPONENT(InputFieldEx);
REGISTER_COMPONENT(InputFieldRestrict);
REGISTER_COMPONENT(PassDragEvent);

namespace {

constexpr float kDesignShape = 0.5622189f;  // 375 / 667, the shape the zoom range was set for
constexpr float kLargestPinchStep = 0.1f;   // of scale, a frame
constexpr float kWheelStep = 0.1f;          // of scale, a notch

/// The low bound wins when the bounds cross, as when the content is smaller than its view.
float ClampLowFirst(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace

void ButtonHolder::Describe(Fields& fields) {
    fields("bIsOnce", bIsOnce)("fInterval", fInterval);
}

void ButtonHolder::OnPointerDown(const PointerEvent&) {
    bIsPointerDown = true;
    fRecordTime = Time::Now();
}

void ButtonHolder::OnFrame() {
    // With `bIsOnce` a press fires a single time; `Let` clears the mark for the next one.
    if (!bIsPointerDown || (bIsOnce && bHasInvoked)) return;
    // The start is not renewed, so a held button fires in every frame once its time has come.
    if (Time::Now() - fRecordTime <= fInterval) return;
    ueOnPress();
    bHasInvoked = true;
}

// Ends a press. The release callback is raised even if the hold was too short for the press
// callback to fire.
void ButtonHolder::Let() {
    bHasInvoked = false;
    bIsPointerDown = false;
    ueOnRelease();
}

void ClickBehaviour::RegisterEventListener(const Ref<SceneObject>& object,
                                           const Callback& callback) {
    // All listeners of an object share one component, made for the first of them and destroyed
    // with the last.
    object->GetOrAddComponent<ClickBehaviour>()->_clickCB += callback;
}

void ClickBehaviour::UnRegisterEventListener(const Ref<SceneObject>& object,
                                             const Callback& callback) {
    const Ref<ClickBehaviour> found = object->GetComponent<ClickBehaviour>();
    if (!found) return;
    found->_clickCB -= callback;
    // At once, so that a registration in the same frame makes a new one.
    if (found->_clickCB.Empty()) found->DestroyNow();
}

void ClickBehaviour::OnPointerClick(const PointerEvent& event) {
    if (!_clickCB.Empty()) _clickCB(Node(), event);
}

void ControllerForZoom::Describe(Fields& fields) {
    ScrollView::Describe(fields);
    fields("magnificationParam", magnificationParam)("minShrinkFactor", minShrinkFactor);
    fields("maxMagnifyFactor", maxMagnifyFactor);
}

void ControllerForZoom::OnStarted() {
    // A screen of 375 by 667 gives 1, and one of 1125 by 2436 gives about 1.22, so a taller shape
    // gets larger zoom limits.
    ScaleFactor =
        static_cast<float>(Screen::Height()) * kDesignShape / static_cast<float>(Screen::Width());
    // The limits are scaled in place, so this must run only once; a second run would scale them
    // again.
    minShrinkFactor *= ScaleFactor;
    maxMagnifyFactor *= ScaleFactor;
    // The content starts at its largest.
    _scale = maxMagnifyFactor;
    if (content) content->Node()->SetLocalScale(Vec3(_scale, _scale, _scale));
    Input::Instance().multiTouch = true;
}

void ControllerForZoom::OnBeginDrag(const PointerEvent& event) {
    if (Input::Instance().Touches().size() <= 1) ScrollView::OnBeginDrag(event);
}

void ControllerForZoom::OnDrag(const PointerEvent& event) {
    const int touches = static_cast<int>(Input::Instance().Touches().size());
    if (touches >= 2) {
        // Remembered for the first one-finger drag after the pinch, which has to begin a new
        // scroll instead of carrying on the one from before the pinch.
        mTouchNum = touches;
        return;
    }
    if (mTouchNum >= 2) {
        // The finger left after a pinch scrolls on from where it is.
        mTouchNum = 1;
        ScrollView::OnBeginDrag(event);
        return;
    }
    ScrollView::OnDrag(event);
}

void ControllerForZoom::OnFrame() {
    if (!content) return;
    const Input& input = Input::Instance();
    // The desktop's wheel stands in for a pinch.
    if (input.Wheel() != 0) {
        _scale =
            ClampLowFirst(_scale + input.Wheel() * kWheelStep, minShrinkFactor, maxMagnifyFactor);
        content->Node()->SetLocalScale(Vec3(_scale, _scale, _scale));
        return;
    }
    const std::vector<Touch>& touches = input.Touches();
    if (touches.size() < 2) return;
    const Touch& first = touches[0];
    const Touch& second = touches[1];
    // Squared, so the same movement counts for more when the fingers are far apart: from 100 to
    // 110 the difference is 2100, from 300 to 310 it is 6100. `magnificationParam` therefore
    // divides squared distances.
    const float distance = (first.position - second.position).SquaredLength();
    const bool pinching = first.phase == TouchPhase::Moved && second.phase == TouchPhase::Moved;
    if (pinching) {
        // The start is kept, so the zoom goes on changing while the fingers stay apart from it.
        const float step = std::clamp((distance - touchDis_old) / magnificationParam,
                                      -kLargestPinchStep, kLargestPinchStep);
        Zoom(ClampLowFirst(_scale + step, minShrinkFactor, maxMagnifyFactor));
    }
    KeepContentInView();
    // A frame in which either finger is not moving, such as the one where the second lands, sets
    // the start that the next pinch is measured from.
    if (!pinching) touchDis_old = distance;
}

void ControllerForZoom::Zoom(float scale) {
    _scale = scale;
    content->Node()->SetLocalScale(Vec3(_scale, _scale, 0));
}

void ControllerForZoom::KeepContentInView() {
    SceneObject& moved = *content->Node();
    const Ref<SceneObject> parent = moved.Parent();
    const Vec3 parentAt = parent ? parent->LocalPosition() : Vec3();
    // The limits apply to the content's place with its parent's offset added; the offset is taken
    // off again when the position is written.
    const Vec3 at = moved.LocalPosition() + parentAt;
    // Half of what sticks out of the view on each axis. Content 1000 wide at scale 1.2 in a view
    // of 800 gives 600 - 400 = 200, so x may run from -200 to 200.
    const Vec2 room = content->Size() * _scale / 2.f - Viewport().Size() / 2.f;
    const float x = ClampLowFirst(at.x, -room.x, room.x);
    const float y = ClampLowFirst(at.y, -room.y, room.y);
    moved.SetLocalPosition({x - parentAt.x, y - parentAt.y, moved.LocalPosition().z});
}

void DropdownEx::SetCaptionText(const std::string& text) {
    if (caption) caption->SetText(text);
}

Ref<Toggle> DropdownEx::CreateRow(const Toggle& pattern) {
    const Ref<Toggle> row = Dropdown::CreateRow(pattern);
    // A click listener also hears a click on the row that is already chosen.
    ClickBehaviour::RegisterEventListener(row->Node(), {this, &DropdownEx::OnRowClicked});
    return row;
}

void DropdownEx::OnRowClicked(const Ref<SceneObject>& row, const PointerEvent&) {
    int index = -1;
    if (const Ref<SceneObject> parent = row->Parent()) {
        for (int child = 0; child < parent->ChildCount(); ++child) {
            // Counts all the parent's children, whether they are rows or not. Without a parent the
            // callback gets -1.
            if (parent->Child(child) == row) index = child;
        }
    }
    onOptionSelecCB(index);
}

void InputFieldEx::OnCreated() {
    InputField::OnCreated();
    validator = {this, &InputFieldEx::ValidateRemojiInput};
}

char32_t InputFieldEx::ValidateRemojiInput(const std::string&, int, char32_t character) {
    // A surrogate half, or what lies beyond the basic plane and so takes two of them where text
    // is kept in 16-bit units.
    const bool half = character >= 0xD800 && character <= 0xDFFF;
    // U+1F600 is dropped and U+4E2D kept. Symbols within the basic plane, such as U+2764, pass as
    // well.
    return half || character > 0xFFFF ? 0 : character;
}

InputFieldRestrict::InputFieldRestrict() = default;
// Defined here, where the RE2 type is complete, as destroying the held pattern requires.
InputFieldRestrict::~InputFieldRestrict() = default;

void InputFieldRestrict::Describe(Fields& fields) {
    fields("input", input)("restrict", restrict)("includePunctuation", includePunctuation);
}

void InputFieldRestrict::OnCreated() {
    // A field has one validator, so this and the one `InputFieldEx` sets for itself replace each
    // other, and the later assignment counts.
    if (input) input->validator = {this, &InputFieldRestrict::ValidateInput};
}

const std::string& InputFieldRestrict::punctuation() const {
    static const std::string marks = R"([.~!@#$%^&*()+=|\\{}\[\]:;<,>?/"'])";
    return marks;
}

char32_t InputFieldRestrict::ValidateInput(const std::string&, int, char32_t character) {
    // Either side of the bar is enough: with `[0-9]` and punctuation on, "7" and "?" pass and "a"
    // does not.
    const std::string pattern =
        includePunctuation ? fmt::format("{0}|{1}", punctuation(), restrict) : restrict;
    // Built again only when the pattern differs from the compiled one, so the fields may change at
    // run time without a compilation for each character.
    if (!compiled || compiled->pattern() != pattern) {
        compiled = std::make_unique<re2::RE2>(pattern, re2::RE2::Quiet);
    }
    // A pattern that does not compile blocks all typing, with an error line for each character.
    if (!compiled->ok()) {
        logging::Error("InputFieldRestrict :: ValidateInput : bad pattern \"{}\": {}", pattern,
                       compiled->error());
        return 0;
    }
    std::string typed;
    text::AppendCharacter(typed, character);
    // The pattern sees one character at a time, never the whole text, so it cannot limit length or
    // order.
    return re2::RE2::PartialMatch(typed, *compiled) ? character : 0;
}

void PassDragEvent::OnDragPrepared(const PointerEvent& event) {
    if (mScrollView) mScrollView->OnDragPrepared(event);
}

void PassDragEvent::OnBeginDrag(const PointerEvent& event) {
    // The flag follows the gesture even when no scroll view is set to receive it.
    mIsDragging = true;
    if (mScrollView) mScrollView->OnBeginDrag(event);
}

void PassDragEvent::OnDrag(const PointerEvent& event) {
    if (mScrollView) mScrollView->OnDrag(event);
}

void PassDragEvent::OnEndDrag(const PointerEvent& event) {
    mIsDragging = false;
    if (mScrollView) mScrollView->OnEndDrag(event);
}
