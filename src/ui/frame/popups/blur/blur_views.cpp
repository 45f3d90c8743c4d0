/*
 * Two components put a blurred picture of what lies behind an element on its raw image. Both draw
 * the cameras beneath the canvas's own, then (optionally in RectBlur) the canvas camera with the
 * canvases from the element's upward switched off, blur the whole-screen picture and crop it with
 * UVs to the element's place. BlurBGBehaviour does this at once, through a BlurBackground on the
 * same object; RectBlur's requests only raise a flag, and the work follows at the end of the frame
 * with two textures that it swaps.
 */
#include "ui/frame/popups/blur/blur_views.h"

#include <algorithm>

#include "base/log.h"
#include "engine/loop/time.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_textures.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/popups/blur/blur_background.h"

namespace RoDurir::Item {
namespace {

constexpr char kWrongCanvas[] = "***************Canvas.renderMode模式不对*****************";
constexpr char kShaderName[] = "NBMobileBlur";
constexpr Rect kWhole{0, 0, 1, 1};
/// `RectBlur`'s first picture: once, at the end of its first frame.
constexpr float kOnceDuration = 0.001f;

Ref<Canvas> CanvasOf(const SceneObject& object) {
    return object.GetComponentInParents<Canvas>();
}

/// The order that a canvas's graphics are drawn in: its own, or that of the nearest canvas above
/// it that has one.
int SortingOrder(const Canvas& canvas) {
    for (Ref<Canvas> at(const_cast<Canvas*>(&canvas)); at;) {
        if (at->overrideSorting || at->IsRoot()) return at->sortKey.order;
        // The search goes on from the parent, since from the canvas's own object it would find the
        // same canvas again.
        at = at->Node()->Parent()->GetComponentInParents<Canvas>();
    }
    return 0;
}

/// Switches off, while it lives, every canvas of `current`'s camera from its order up.
class CanvasesAbove {
public:
    CanvasesAbove(const Canvas& current, std::vector<Ref<Canvas>>& cache) : cache(cache) {
        cache.clear();
        const Ref<SceneObject> root = current.Node()->Root();
        for (const Ref<Canvas>& canvas : root->GetComponentsInChildren<Canvas>()) {
            // Only enabled canvases are noted, so those that were off already stay off afterwards.
            // With `current` at order 10, canvases at 10 and 12 go off, itself included, and one
            // at 5 stays.
            if (canvas->Enabled() && IsSameCameraAndAbove(current, *canvas))
                cache.push_back(canvas);
        }
        // A second loop, so that every order is worked out before the first canvas changes.
        for (const Ref<Canvas>& canvas : cache) canvas->SetEnabled(false);
    }
    ~CanvasesAbove() {
        for (const Ref<Canvas>& canvas : cache)
            if (canvas) canvas->SetEnabled(true);
    }

private:
    std::vector<Ref<Canvas>>& cache;
};

void DrawWhole(Camera& camera, RenderTexture& target) {
    const Rect kept = camera.viewport;
    camera.viewport = kWhole;
    graphics::DrawCamera(camera, target);
    camera.viewport = kept;
}

}  // namespace

Rect RectTransformToViewportSpace(const UiRect& rect, const Canvas* canvas) {
    Ref<Canvas> own;
    if (!canvas) {
        own = CanvasOf(*rect.Node());
        canvas = own.Get();
    }
    std::array<Vec3, 4> corners = rect.WorldCorners();
    const Ref<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
    for (Vec3& corner : corners) {
        if (camera) {
            corner = camera->WorldToViewport(corner);
        } else {
            const Vec2 screen = Canvas::WorldToScreen({corner.x, corner.y});
            corner = {screen.x / static_cast<float>(Screen::Width()),
                      screen.y / static_cast<float>(Screen::Height()), 0};
        }
    }
    // Corners 0 and 2 lie diagonally opposite. On a 1920 by 1080 screen without a camera, screen
    // points (480, 270) and (1440, 810) give x and y of 0.25 and a width and height of 0.5.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool IsSameCameraAndAbove(const Canvas& current, const Canvas& canvas) {
    return canvas.GetCamera() == current.GetCamera() &&
           SortingOrder(canvas) >= SortingOrder(current);
}

// ---- BlurBGBehaviour

void BlurBGBehaviour::Describe(Fields& fields) {
    fields("updateBlur", updateBlur);
}

void BlurBGBehaviour::LoadBlur() {
    blurBG = Node()->GetOrAddComponent<BlurBackground>();
    // Finds the shader before the first blur below asks for a material.
    blurBG->Init();
    rawImage = Node()->GetOrAddComponent<RawImage>();
    rawImage->SetEnabled(true);
    BlurBG();
    SetUV();
}

void BlurBGBehaviour::OnFrame() {
    if (updateBlur) BlurBG();
}

void BlurBGBehaviour::BlurBG() {
    // Off while the picture is taken, so that the element doesn't appear in its own background;
    // both branches lead to the line that turns it on again.
    Node()->SetActive(false);
    const Ref<Canvas> canvas = CanvasOf(*Node());
    const Ref<Camera> canvasCamera = canvas ? canvas->GetCamera() : nullptr;
    if (canvasCamera) {
        Canvas::FitAllToScreen();
        layout::RebuildNow(*canvas->Node()->Root());
        // Wipes the last blur, which would otherwise remain wherever no camera draws.
        blurBG->ClearPicture();
        for (const Ref<Camera>& camera : Camera::All()) {
            if (camera->depth >= canvasCamera->depth) continue;
            blurBG->targetCameraObj = camera->Node();
            blurBG->Render();
        }
        RenderCanvasCamera();
        blurBG->isBlurred = true;
        // The crop follows the element, which may have been laid out only since it was made.
        SetUV();
    } else {
        logging::Warning(kWrongCanvas);
    }
    Node()->SetActive(true);
}

void BlurBGBehaviour::RenderCanvasCamera() {
    const Ref<Canvas> canvas = CanvasOf(*Node());
    // Named, so that it lives until the end of the method and the canvases come back only after
    // Blur1 has drawn.
    const CanvasesAbove off(*canvas, canvasCache);
    blurBG->targetCameraObj = canvas->GetCamera()->Node();
    // Blurs what the canvas camera draws while the canvases above are off.
    blurBG->Blur1();
}

void BlurBGBehaviour::SetUV() {
    if (rawImage) rawImage->SetUv(RectTransformToViewportSpace(*UiRect::Of(Node())));
}

Rect BlurBGBehaviour::SetUV2() const {
    const UiRect& rect = *UiRect::Of(Node());
    const Ref<Camera> main = Camera::Main();
    const Vec3 corner = rect.WorldCorners()[0];
    const Vec3 screen = main ? main->WorldToScreen(corner) : corner;
    const UiRect* parent = rect.ParentRect();
    const Vec2 whole = parent ? parent->Size() : Canvas::kDesignSize;
    return {screen.x / static_cast<float>(Screen::Width()),
            screen.y / static_cast<float>(Screen::Height()), rect.Width() / whole.x,
            rect.Height() / whole.y};
}

REGISTER_COMPONENT(BlurBGBehaviour);

// ---- RectBlur

void RectBlur::Describe(Fields& fields) {
    fields("ignoreCurrentCamera", ignoreCurrentCamera)("downsample", downsample)(
        "blurSize", blurSize)("blurIterations", blurIterations);
}

void RectBlur::OnCreated() {
    downsample = std::clamp(downsample, 0, 5);
    blurSize = std::clamp(blurSize, 0.f, 50.f);
    blurIterations = std::clamp(blurIterations, 1, 4);
    if (!blurShader) blurShader = Shader::Find(kShaderName);
}

// With a duration of 0.001 the routine normally raises the flag, waits a frame and ends, which
// gives one picture. A routine that was started earlier is left to run.
void RectBlur::OnStarted() {
    // Once running: a routine started while the object is still being made would not go on.
    if (!_updateBlurThread) StartUpdateBlur(kOnceDuration, 0);
}

void RectBlur::StartUpdateBlur(float duration, float interval) {
    // Only one routine runs at a time, so a new call replaces the old duration and interval.
    if (_updateBlurThread) StopRoutine(_updateBlurThread);
    _updateBlurThread = StartRoutine(UpdateBlur(duration, interval));
}

Routine RectBlur::UpdateBlur(float duration, float interval) {
    const float start = Time::RealNow();
    for (;;) {
        _updateFlag = true;
        if (interval > 0) {
            co_await UnscaledSeconds(interval);
        } else {
            co_await NextFrame();
        }
        // Tested after the wait, so the flag goes up at least once however short the duration.
        // With 1 second and an interval of 0.4, it goes up at 0, 0.4 and 0.8, and the routine ends
        // at about 1.2. With a duration of 0 or less the routine doesn't end by itself.
        if (duration > 0 && Time::RealNow() >= start + duration) {
            ReleaseSwapTexture();
            co_return;
        }
    }
}

void RectBlur::OnFrameEnd() {
    // Several requests in one frame lead to a single blur.
    if (!_updateFlag) return;
    BlurBG();
    _updateFlag = false;
}

void RectBlur::BlurBG() {
    RenderCameras();
    // Passed by reference, because Run may return the other texture of the pair and the field has
    // to follow.
    Blur(_texture);
    SetUV();
}

void RectBlur::Blur(Ptr<RenderTexture>& picture) {
    Material* material = blurMaterial();
    if (!material || !picture) return;
    // Brings the swap texture to the picture's size first, so that Run can go back and forth
    // between the two without taking another from the pool.
    swapTexture();
    const BlurPasses passes{
        .blurSize = blurSize, .downsample = downsample, .blurIterations = blurIterations};
    picture = passes.Run(*material, picture, &_swapTexture);
    if (const Ref<RawImage> image = rawImage()) image->SetTexture(picture);
}

void RectBlur::RenderCameras() {
    const Ref<Canvas> canvas = CanvasOf(*Node());
    const Ref<Camera> canvasCamera = canvas ? canvas->GetCamera() : nullptr;
    if (!canvasCamera) {
        logging::Warning(kWrongCanvas);
        return;
    }
    // What is drawn is what the frame would draw: its layouts done.
    Canvas::FitAllToScreen();
    layout::RebuildNow(*canvas->Node()->Root());
    RenderTexture& target = *texture();
    graphics::ClearTexture(target, Color::Black());
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera == canvasCamera || camera->target || camera->depth >= canvasCamera->depth)
            continue;
        DrawWhole(*camera, target);
    }
    if (!ignoreCurrentCamera) RenderCanvasCamera();
}

void RectBlur::RenderCanvasCamera() {
    const Ref<Canvas> canvas = CanvasOf(*Node());
    const CanvasesAbove off(*canvas, canvasCache);
    DrawWhole(*canvas->GetCamera(), *texture());
}

void RectBlur::SetUV() {
    const Ref<RawImage> image = rawImage();
    if (!image) return;
    image->SetUv(RectTransformToViewportSpace(*UiRect::Of(Node())));
    image->SetEnabled(true);
}

// More than a getter: after a change of screen size or of `downsample` it releases the old
// picture, takes a new one and puts that on the image. For 1920 by 1080, a downsample of 2 gives
// 480 by 270.
const Ptr<RenderTexture>& RectBlur::texture() {
    const int width = Screen::Width() >> downsample;
    const int height = Screen::Height() >> downsample;
    // A new height alone makes a new texture too, or the picture would be stretched.
    if (!_texture || _texture->Width() != width || _texture->Height() != height) {
        ReleaseTexture();
        _texture = graphics::GetTemporary(width, height, Edges::Smooth);
        if (const Ref<RawImage> image = rawImage()) image->SetTexture(_texture);
    }
    return _texture;
}

const Ptr<RenderTexture>& RectBlur::swapTexture() {
    if (!_swapTexture || _swapTexture->Width() != texture()->Width() ||
        _swapTexture->Height() != _texture->Height()) {
        ReleaseSwapTexture();
        _swapTexture = graphics::GetTemporary(_texture->Width(), _texture->Height(), Edges::Smooth);
    }
    return _swapTexture;
}

void RectBlur::ReleaseTexture() {
    if (!_texture) return;
    // The image lets go first, since the pool may hand the texture to someone else.
    if (const Ref<RawImage> image = rawImage()) image->SetTexture(nullptr);
    graphics::ReleaseTemporary(std::exchange(_texture, nullptr));
}

void RectBlur::ReleaseSwapTexture() {
    graphics::ReleaseTemporary(std::exchange(_swapTexture, nullptr));
}

void RectBlur::OnDestroyed() {
    ReleaseTexture();
    ReleaseSwapTexture();
    _blurMaterial = nullptr;
}

Ref<RawImage> RectBlur::rawImage() {
    if (!_rawImage) _rawImage = Node()->GetComponent<RawImage>();
    return _rawImage;
}

Material* RectBlur::blurMaterial() {
    // Made on first use. Without a shader there is no material, so Blur returns early and the
    // picture stays unblurred.
    if (!_blurMaterial && blurShader) _blurMaterial = New<Material>(blurShader);
    if (!_blurMaterial) logging::Warning("blurShader == null");
    return _blurMaterial.Get();
}

REGISTER_COMPONENT(RectBlur);

}  // namespace RoDurir::Item
