#pragma once

#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class Canvas;
class Material;
class RawImage;
class RenderTexture;
class Shader;
class UiRect;

namespace RoDurir {
class BlurBackground;
}

namespace RoDurir::Item {

/// Where a rectangle lies on its canvas's camera, from 0 to 1: x, y, width and height.
Rect RectTransformToViewportSpace(const UiRect& rect, const Canvas* canvas = nullptr);
/// Whether `canvas` is drawn by the same camera as `current`, and not beneath it.
bool IsSameCameraAndAbove(const Canvas& current, const Canvas& canvas);

/// Shows on its raw image a blurred picture of what lies behind it: every frame while
/// `updateBlur`, through a `BlurBackground` on its object that draws each camera in turn.
class BlurBGBehaviour final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override { LoadBlur(); }
    void OnFrame() override;

    void LoadBlur();
    void BlurBG();
    /// Crops the full-screen picture to this element.
    void SetUV();
    /// The same crop, worked out through the main camera and the parent canvas; nothing uses it.
    Rect SetUV2() const;

    Ref<RawImage> rawImage;
    Ref<BlurBackground> blurBG;
    bool updateBlur = true;

private:
    /// Draws the canvas camera without the canvases from this one's order up, into the blur.
    void RenderCanvasCamera();

    std::vector<Ref<Canvas>> canvasCache;
};

/// Shows on its raw image a blurred picture of what lies behind it, taken into its own pair of
/// textures at the end of a frame on request: once at its start, or again and again for a time.
class RectBlur final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStarted() override;
    void OnFrameEnd() override;
    void OnDestroyed() override;

    /// Blurs every `interval` seconds, or every frame, until `duration` has passed, when that is
    /// above 0, and then frees the swap texture.
    void StartUpdateBlur(float duration, float interval);
    /// Blurs at the end of this frame.
    void UpdateBlurLate() { _updateFlag = true; }
    void BlurBG();
    void Blur(Ptr<RenderTexture>& picture);
    void RenderCameras();
    void SetUV();
    void ReleaseTexture();
    void ReleaseSwapTexture();

    const Ptr<RenderTexture>& texture();
    const Ptr<RenderTexture>& swapTexture();
    const Ptr<RenderTexture>& Texture() const { return _texture; }
    const Ptr<RenderTexture>& SwapTexture() const { return _swapTexture; }

    Ptr<Shader> blurShader;
    bool ignoreCurrentCamera = false;  // leave out what the own canvas's camera draws
    int downsample = 1;
    float blurSize = 0;
    int blurIterations = 2;

private:
    Routine UpdateBlur(float duration, float interval);
    void RenderCanvasCamera();
    Ref<RawImage> rawImage();
    Material* blurMaterial();

    RoutineHandle _updateBlurThread;
    bool _updateFlag = false;
    Ref<RawImage> _rawImage;
    Ptr<Material> _blurMaterial;
    Ptr<RenderTexture> _texture;
    Ptr<RenderTexture> _swapTexture;
    std::vector<Ref<Canvas>> canvasCache;
};

}  // namespace RoDurir::Item
