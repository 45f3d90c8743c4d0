/*
 * Pictures are taken by drawing cameras into a texture sized from the screen, running blur passes
 * over it, and handing the result to the raw image. Blur takes the suitable cameras in one go and
 * shows a copy in `m_rawTexture`, so its working texture goes straight back to the pool; Render
 * and Blur1 build on one working texture that stays and is itself shown. Init has to come first,
 * since the material is made from the shader that it finds.
 */
#include "ui/frame/popups/blur/blur_background.h"

#include <algorithm>

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_textures.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"

namespace RoDurir {
namespace {

constexpr int kVerticalPass = 1;
constexpr int kHorizontalPass = 2;
constexpr char kShaderName[] = "NBMobileBlur";
constexpr Rect kWhole{0, 0, 1, 1};
/// `Init`'s spread and iterations, unless the template keeps its own.
constexpr float kBlurSize = 2;
constexpr int kBlurIterations = 4;

}  // namespace

// Without a `swap` the first pass already gives `picture` back to the pool, so the caller must go
// on with the returned texture alone. With a `swap` of the same size, the even number of passes
// puts the result back in the texture that came in.
Ptr<RenderTexture> BlurPasses::Run(Material& material, Ptr<RenderTexture> picture,
                                   Ptr<RenderTexture>* swap) const {
    const float w = 1.0f / static_cast<float>(1 << downsample);
    material.SetVector("_Parameter", {blurSize * w, -blurSize * w, 0, 0});
    const auto pass = [&](int which) {
        Ptr<RenderTexture> into =
            swap ? *swap : graphics::GetTemporary(picture->Width(), picture->Height());
        if (!into || into->Width() != picture->Width() || into->Height() != picture->Height())
            into = graphics::GetTemporary(picture->Width(), picture->Height());
        graphics::Blit(*picture, *into, &material, which);
        if (swap) {
            *swap = std::exchange(picture, into);
        } else {
            graphics::ReleaseTemporary(std::exchange(picture, into));
        }
    };
    for (int i = 0; i < blurIterations; ++i) {
        // The spread is scaled down with the picture and grows by 1 each round: a blurSize of 2 at
        // downsample 1 gives w = 0.5 and steps of 1, 2, 3 and 4.
        const float step = blurSize * w + static_cast<float>(i);
        material.SetVector("_Parameter", {step, -step, 0, 0});
        pass(kVerticalPass);
        pass(kHorizontalPass);
    }
    picture->filter = TextureFilter::Linear;
    return picture;
}

void BlurBackground::Describe(Fields& fields) {
    KoBehaviour::Describe(fields);
    fields("targetCameraObj", targetCameraObj)("customParam", customParam)(
        "downsample", downsample)("blurSize", blurSize)("blurIterations", blurIterations);
}

void BlurBackground::OnCreated() {
    m_tfTextureBlur = Node();
    // The value serves as a shift on the screen's size, so it has to stay small and not negative:
    // at 1, 1920 by 1080 becomes 960 by 540, and at 5 it becomes 60 by 33.
    downsample = std::clamp(downsample, 0, 5);
    blurSize = std::clamp(blurSize, 0.f, 50.f);
    blurIterations = std::clamp(blurIterations, 1, 4);
}

void BlurBackground::OnDestroyed() {
    graphics::ReleaseTemporary(std::exchange(m_renderTexture, nullptr));
    m_rawTexture = nullptr;
    KoBehaviour::OnDestroyed();
}

void BlurBackground::Init() {
    if (!customParam) {
        blurSize = kBlurSize;
        blurIterations = kBlurIterations;
    }
    // The engine's own, which the asset service will serve from "shaders/based_shaders".
    blurShader = Shader::Find(kShaderName);
    if (!blurShader) logging::Warning("Init blurShader == null");
}

Material* BlurBackground::BlurMaterial() {
    if (!m_blurMaterial && blurShader) m_blurMaterial = New<Material>(blurShader);
    if (!m_blurMaterial) logging::Warning("blurShader == null");
    return m_blurMaterial.Get();
}

BlurPasses BlurBackground::Passes() const {
    return {.blurSize = blurSize, .downsample = downsample, .blurIterations = blurIterations};
}

Ref<RawImage> BlurBackground::Image() const {
    return m_tfTextureBlur ? m_tfTextureBlur->GetComponent<RawImage>() : nullptr;
}

void BlurBackground::Blur(const BlurComplete& callback, const Ptr<Object>& param) {
    m_delegateBlurComplete = callback;
    m_param = param;
    if (m_tfTextureBlur) m_tfTextureBlur->SetActive(false);
    Blur();
}

void BlurBackground::Blur() {
    const int width = Screen::Width() >> downsample;
    const int height = Screen::Height() >> downsample;
    if (!m_rawTexture) m_rawTexture = New<RenderTexture>(width, height, Edges::Hard);

    cameras.clear();
    const Ref<RawImage> image = Image();
    const Ref<Canvas> canvas = image ? image->Node()->GetComponentInParents<Canvas>() : nullptr;
    if (const Ref<Camera> canvasCamera = canvas ? canvas->GetCamera() : nullptr) {
        // With no canvas camera the list stays empty and the picture stays black. A camera with
        // its own target is left out, since it doesn't draw to the screen.
        for (const Ref<Camera>& camera : Camera::All())
            if (camera->Node()->ActiveInHierarchy() && camera->depth <= canvasCamera->depth &&
                !camera->target)
                cameras.push_back(camera);
    }
    // Later cameras draw over earlier ones, so the lowest depth comes first; the stable sort
    // leaves equal depths in the order they were listed.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });

    m_renderTexture = graphics::GetTemporary(m_rawTexture->Width(), m_rawTexture->Height());
    if (!m_renderTexture) {
        logging::Error("null m_renderTexture");
        return;
    }
    // What is drawn is what the frame would draw: its layouts done.
    if (canvas) {
        Canvas::FitAllToScreen();
        layout::RebuildNow(*canvas->Node()->Root());
    }
    graphics::ClearTexture(*m_renderTexture, Color::Black());
    for (const Ref<Camera>& camera : cameras) {
        const Rect kept = camera->viewport;
        camera->viewport = kWhole;
        graphics::DrawCamera(*camera, *m_renderTexture);
        camera->viewport = kept;
    }
    BlurRendered();
    // The callback runs while the blurred working texture still exists and before the raw image
    // has the new picture. It stays stored, so a later plain Blur tells it too.
    if (m_delegateBlurComplete) m_delegateBlurComplete(m_param);
    graphics::Blit(*m_renderTexture, *m_rawTexture);
    if (image) image->SetTexture(m_rawTexture);
    graphics::ReleaseTemporary(std::exchange(m_renderTexture, nullptr));
}

void BlurBackground::BlurRendered() {
    Material* material = BlurMaterial();
    if (!material) {
        logging::Warning("BlurBackground blur(cameraRenderTexture) blurMaterial is null ");
        return;
    }
    // Run may have given the old texture back, so the field has to take the one it returns.
    m_renderTexture = Passes().Run(*material, m_renderTexture);
}

Ref<Camera> BlurBackground::TargetCamera() const {
    return targetCameraObj ? targetCameraObj->GetComponent<Camera>() : nullptr;
}

void BlurBackground::MakeTextures() {
    const int width = Screen::Width() >> downsample;
    const int height = Screen::Height() >> downsample;
    if (!m_rawTexture) m_rawTexture = New<RenderTexture>(width, height, Edges::Hard);
    // An existing working picture is kept with what is on it, which lets successive Render calls
    // add one camera after another.
    if (!m_renderTexture) {
        m_renderTexture = graphics::GetTemporary(m_rawTexture->Width(), m_rawTexture->Height());
        graphics::ClearTexture(*m_renderTexture, Color::Black());
    }
}

void BlurBackground::ClearPicture() {
    MakeTextures();
    graphics::ClearTexture(*m_renderTexture, Color::Black());
}

void BlurBackground::Render() {
    const Ref<Camera> camera = TargetCamera();
    if (!camera) return;
    MakeTextures();
    const Rect kept = camera->viewport;
    camera->viewport = kWhole;
    graphics::DrawCamera(*camera, *m_renderTexture);
    camera->viewport = kept;
}

void BlurBackground::Blur1() {
    // Render makes no textures when there is no target camera, and BlurRendered needs one to work
    // on.
    MakeTextures();
    Render();
    BlurRendered();
    isBlurred = true;
    const Ref<RawImage> image = Image();
    if (image) {
        if (image->GetTexture() != m_renderTexture) backupTexture = image->GetTexture();
        // The working texture itself is shown, so unlike in Blur it isn't released here.
        image->SetTexture(m_renderTexture);
    }
    if (m_delegateBlurComplete) m_delegateBlurComplete(m_param);
}

void BlurBackground::UnBlur() {
    if (const Ref<RawImage> image = Image()) image->SetTexture(backupTexture);
}

void BlurBackground::Show() {
    if (m_tfTextureBlur) m_tfTextureBlur->SetActive(true);
    if (targetCameraObj) targetCameraObj->SetActive(false);
}

void BlurBackground::Hide() {
    if (m_tfTextureBlur) m_tfTextureBlur->SetActive(false);
    if (targetCameraObj) targetCameraObj->SetActive(true);
}

REGISTER_COMPONENT(BlurBackground);

}  // namespace RoDurir
