#pragma once

#include <functional>
#include <vector>

#include "base/delegate.h"
#include "core/framework/ko_behaviour.h"

class Camera;
class Material;
class RawImage;
class RenderTexture;
class Shader;
class Texture;

namespace RoDurir {

/// The passes that blur a picture, each iteration once down and once across, wider each time.
struct BlurPasses {
    float blurSize = 0;      // the spread
    int downsample = 1;      // the picture is the screen divided by 2 to this power
    int blurIterations = 2;  // from 1 to 4

    /// Blurs `picture` through `material` and gives the texture that holds the result. With a
    /// `swap` the passes go back and forth between the two; without one each pass takes a new
    /// texture from the pool and gives back the one it leaves.
    Ptr<RenderTexture> Run(Material& material, Ptr<RenderTexture> picture,
                           Ptr<RenderTexture>* swap = nullptr) const;
};

/// Draws cameras into a texture, blurs it, and shows it on its object's raw image.
class BlurBackground final : public KoBehaviour {
public:
    using BlurComplete = Delegate<void(const Ptr<Object>& param)>;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    /// Takes the template's spread and iterations only with `customParam`, and loads the shader.
    void Init();
    /// Hides the picture and takes it again of every camera up to the canvas's, then tells
    /// `callback`.
    void Blur(const BlurComplete& callback, const Ptr<Object>& param);
    void Blur();
    /// Blurs what the target camera draws, shown in place of the raw image's own texture.
    void Blur1();
    /// Draws the target camera over the working picture, made when missing.
    void Render();
    /// Makes the working picture when missing, and clears it to black.
    void ClearPicture();
    void Show();
    void Hide();
    void UnBlur();
    void GetCurRenderTexture() {}

    /// Null until a blur needs it; logs when there is no shader to make it of.
    Material* BlurMaterial();
    const std::vector<Ref<Camera>>& Cameras() const { return cameras; }
    const Ptr<RenderTexture>& RawTexture() const { return m_rawTexture; }
    Ref<RawImage> Image() const;

    Ref<SceneObject> targetCameraObj;
    Ref<SceneObject> m_tfTextureBlur;
    BlurComplete m_delegateBlurComplete;
    Ptr<Object> m_param;
    Ptr<RenderTexture> m_renderTexture;
    bool customParam = false;
    int downsample = 1;
    float blurSize = 0;
    int blurIterations = 2;
    Ptr<Shader> blurShader;
    Ptr<Texture> backupTexture;
    bool isBlurred = false;

private:
    BlurPasses Passes() const;
    void BlurRendered();
    Ref<Camera> TargetCamera() const;
    void MakeTextures();

    Ptr<Material> m_blurMaterial;
    std::vector<Ref<Camera>> cameras;
    Ptr<RenderTexture> m_rawTexture;  // the copy that the raw image shows
};

}  // namespace RoDurir
