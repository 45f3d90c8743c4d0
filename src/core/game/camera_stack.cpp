/*
 * Builds the stack of cameras that goes with a base camera. Both components feed the same helper,
 * which drops empty references, adds a camera once and sorts again, so they may start in any order
 * and stack the same camera repeatedly.
 */
#include "core/game/camera_stack.h"

#include "engine/render/camera.h"

namespace KoGame {

REGISTER_COMPONENT(KoOverlayCamera);
REGISTER_COMPONENT(KoBaseCameraStack);

namespace {

OverlaySortType SortTypeOf(const Ref<Camera>& camera) {
    const Ref<KoOverlayCamera> overlay = camera->Node()->GetComponent<KoOverlayCamera>();
    return overlay ? overlay->CamSortType : OverlaySortType::Main;
}

void Stack(Camera& base, const Ref<Camera>& camera) {
    // Must come first, since the sort key below calls through every reference.
    std::erase_if(base.stack, [](const Ref<Camera>& stacked) { return !stacked; });
    if (std::ranges::count(base.stack, camera) == 0) base.stack.push_back(camera);
    std::ranges::stable_sort(base.stack, {}, &SortTypeOf);
}

void StackOverlays(Camera& base) {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->overlay) Stack(base, camera);
    }
}

}  // namespace

void KoOverlayCamera::OnStarted() {
    const Ref<Camera> camera = Node()->GetComponent<Camera>();
    // A base camera joins its own stack, so its sort type places it among the overlays.
    if (camera && !camera->overlay) Stack(*camera, camera);
}

void KoBaseCameraStack::OnStarted() {
    StackOverlays(*Node()->GetComponent<Camera>());
}

void KoBaseCameraStack::StackOnFirstBase() {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (!camera->overlay) return StackOverlays(*camera);
    }
}

}  // namespace KoGame
