/*
 * Plays an entity's reactions to a hit and gives the brightness of its white flash. Init fits the
 * flash curve to its duration, finds or adds the animators and registers OnUpdate; Dispose undoes
 * the last two. The squash and the shake are two Reaction objects that work alike: Play starts a
 * state or asks for a restart, and the Step calls from OnUpdate carry that restart out over
 * several updates.
 */
#include "battle/entity/body/attacked_animate.h"

#include "assets/resource_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "core/timing/game_updater.h"
#include "engine/animation/animator.h"

REGISTER_COMPONENT(CAttackedAnimate);

using Ko::Util::CGameUpdater;

namespace {

constexpr const char* kJellyController = "Resource/animator/Jelly.controller";
constexpr const char* kPositionController = "Resource/animator/PosAni.controller";
constexpr const char* kRestState = "Normal";
constexpr int kRestartFrame = 2;

/// The animator on the object, or a new one with that graph.
Ref<Animator> AnimatorOn(const Ref<SceneObject>& object, const char* controller) {
    if (!object) return nullptr;
    // An animator that is already there keeps its own graph; the controller is loaded only for a
    // new one.
    if (const Ref<Animator> found = object->GetComponent<Animator>()) return found;
    const Ref<Animator> made = object->AddComponent<Animator>();
    made->SetGraph(ResourceManager::Load<AnimatorGraph>(controller));
    return made;
}

}  // namespace

void CAttackedAnimate::Describe(Fields& fields) {
    fields("HittedWhiteTime", HittedWhiteTime)("HittedWhiteCurve", HittedWhiteCurve)(
        "HittedWhiteMax", HittedWhiteMax)("HittedScaleAnimation", HittedScaleAnimation)(
        "HittedPositionAnimation", HittedPositionAnimation);
}

void CAttackedAnimate::Init(const CEntityBase& entity) {
    InitHittedWhiteCurve();
    // An animator is added only where it has something to play, so that a resting one never
    // holds a node that the body scales.
    if (!entity.IsSelf() && entity.BodyObj) {
        if (HittedScaleAnimation != EHittedScaleAnimation::eNone) {
            jelly.animator = AnimatorOn(entity.BodyObj->Node(), kJellyController);
            // The enum value is the index into the names, so the enumerators and the array must
            // stay in the same order. With eNone the state stays empty and Play does nothing.
            jelly.state =
                EnumNames(HittedScaleAnimation)[static_cast<size_t>(HittedScaleAnimation)];
        }
        if (HittedPositionAnimation != EHittedPositionAnimation::eNone) {
            shake.animator = AnimatorOn(entity.BodyObj->RotateMask, kPositionController);
            shake.state =
                EnumNames(HittedPositionAnimation)[static_cast<size_t>(HittedPositionAnimation)];
        }
    }
    CGameUpdater::AddToUpdater({this, &CAttackedAnimate::OnUpdate});
}

void CAttackedAnimate::Dispose() {
    for (Reaction* reaction : {&jelly, &shake}) {
        if (reaction->animator) reaction->animator->Destroy();
        // Once cleared, later calls to Play, Step or EnableAnimators pass over this reaction.
        reaction->animator = nullptr;
    }
    CGameUpdater::RemoveFromUpdater({this, &CAttackedAnimate::OnUpdate});
}

void CAttackedAnimate::InitHittedWhiteCurve() {
    const std::vector<CurveKey>& keys = HittedWhiteCurve.Keys();
    // Without keys there is nothing to fit, and a last key at 0 would make the scale a division by
    // zero.
    if (keys.empty() || keys.back().time <= 0) return;
    // Stretches the curve so that its last key falls on HittedWhiteTime: keys at 0, 0.5 and 1 move
    // to 0, 0.15 and 0.3 for a time of 0.3.
    const float scale = HittedWhiteTime / keys.back().time;
    if (scale == 1) return;
    // Moved in the order that keeps each key from passing its neighbour.
    const auto move = [&](size_t index) {
        CurveKey key = HittedWhiteCurve.Keys()[index];
        key.time *= scale;
        HittedWhiteCurve.MoveKey(index, key);
    };
    if (scale > 1) {
        for (size_t index = keys.size(); index-- > 0;) move(index);
    } else {
        for (size_t index = 0; index < keys.size(); ++index) move(index);
    }
}

float CAttackedAnimate::GetHittedWhiteByTime(float time) const {
    // Outside the flash the result is fixed, 1 before it and 0 after it; HittedWhiteMax scales
    // only what the curve gives in between.
    if (time < 0) return 1;
    if (time > HittedWhiteTime) return 0;
    return HittedWhiteCurve.Evaluate(time) * HittedWhiteMax;
}

void CAttackedAnimate::HittedAnimationCallBack() {
    jelly.Play();
}

void CAttackedAnimate::HittedPosAni() {
    shake.Play();
}

void CAttackedAnimate::EnableAnimators(bool enable) {
    for (Reaction* reaction : {&jelly, &shake}) {
        // Either animator can be missing: before Init, after Dispose, for the self entity, or when
        // its animation is eNone.
        if (reaction->animator) reaction->animator->SetEnabled(enable);
    }
}

void CAttackedAnimate::OnUpdate(float) {
    jelly.Step();
    shake.Step();
}

void CAttackedAnimate::Reaction::Play() {
    if (!animator || state.empty()) return;
    if (animator->CurrentState() == state) {
        // The state is already current, so Step first leaves it for the rest state and then enters
        // it again. A repeated hit restarts the wait.
        restartFrame = 0;
    } else {
        animator->Play(state);
    }
}

// After a request, the first update plays "Normal", the second only counts, and the third plays
// the state again and ends the restart. The count runs out even without an animator.
void CAttackedAnimate::Reaction::Step() {
    if (!restartFrame) return;
    if (*restartFrame == 0 && animator) animator->Play(kRestState);
    if (*restartFrame == kRestartFrame) {
        if (animator) animator->Play(state);
        restartFrame.reset();
        return;
    }
    *restartFrame += 1;
}
