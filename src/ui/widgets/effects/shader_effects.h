#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

class Camera;
class Graphic;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Shader;

/// The game's one registry of shaders, which it looks up by name.
class KoShaderUtil : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    static Ref<KoShaderUtil> Instance();
    /// None for a name it does not hold.
    Ptr<Shader> GetShader(std::string_view name) const;

private:
    std::vector<Ptr<Shader>> _shaders;
    std::vector<Ptr<Material>> specialMats;  // held so that they stay loaded
};

/// A flipbook on a quad: it shows one tile of a grid at a time, from meshes shared by all sheets
/// of the same mesh and material.
class UVanim : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

    /// How long one play lasts, in seconds.
    float TimeLen() const;
    /// -1 until a tile is shown; the blank frame is the tile count.
    int ShownTile() const { return shown; }
    bool IsPlay() const { return isPlay; }
    std::array<int, 4> Corners() const { return {i1, i2, i3, i4}; }

    int uvAnimationTileX = 4;
    int uvAnimationTileY = 4;
    float framesPerSecond = 10;
    float delayTime = 0;
    float realTime = -1;
    bool loop = true;

private:
    struct MeshSet;

    void BuildMeshes();
    void Show(int tile);
    int Tiles() const { return uvAnimationTileX * uvAnimationTileY; }

    float startTime = 0;
    bool isPlay = true;
    Vec2 size;
    Ref<MeshRenderer> meshFilter;
    std::string meshType;
    std::shared_ptr<MeshSet> meshes;
    int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
    int shown = -1;
};

/// Pulses an alpha between two values, and can fade out and go back to the battle's pools. Alphas
/// are from 0 to 255.
class AlphaPulse : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;

    void Reset();
    /// From 0 to 1.
    void SetAlpha(float alpha);
    void FadeOut();
    void SetInterval(float interval);
    float CurrentAlpha() const { return mCurAlpha; }

    float mStartAlpha;
    float mEndAlpha = 255;
    float mInerval = 1;  // seconds of each half of a pulse

protected:
    explicit AlphaPulse(float startAlpha) : mStartAlpha(startAlpha) {}

    void UpdateSpeed() { mSpeed = (mEndAlpha - mStartAlpha) / mInerval; }

private:
    virtual void Show(float alpha) = 0;

    float mCurAlpha = 0;
    float mSpeed = 0;
    float mPastTime = 0;
    bool mStateAdd = true;
    bool mNeedHide = false;
};

/// The pulse on the interface graphics below it.
class FadeInOut : public AlphaPulse {
public:
    FadeInOut() : AlphaPulse(100) {}

    void OnStarted() override;

private:
    void Show(float alpha) override;

    std::vector<Ref<Graphic>> mGraphArr;
};

/// The pulse on the materials of the renderers below it.
class RenderShine : public AlphaPulse {
public:
    RenderShine() : AlphaPulse(60) {}

    void OnStarted() override;
    void OnDestroyed() override { mats.clear(); }

private:
    void Show(float alpha) override;

    std::vector<Ptr<Material>> mats;
};

/// Drives the "_N_mask" of the materials below it from 0 to 1 or back, in half a second.
class RenderFadeMask : public Component {
public:
    void OnStarted() override { Collect(); }
    void OnFrame() override;

    void StartIn() { Start(true); }
    void StartOut() { Start(false); }
    bool Fading() const { return mEnable; }

private:
    void Collect();
    void Start(bool in);

    std::vector<Ptr<Material>> mats;
    float mEndValue = 1;
    float mPastTime = 0;
    bool mEnable = false;
    bool mIsIn = false;
    float mSpeed = 0;
};

/// Draws the whole picture of its camera in grey, and can hand one finished frame over.
class ScreenGray : public Component {
public:
    static constexpr std::string_view SHADER_GRAY = "Custom/ScreenGray";

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// The next frame drawn through the effect goes to it, once.
    void SetCapCb(Delegate<void(RenderTexture&)> callback) { mCapCb = std::move(callback); }
    void Reset() { SetEnabled(false); }

private:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination);

    Ptr<Shader> curShader;
    Ptr<Material> curMaterial;
    Delegate<void(RenderTexture&)> mCapCb;
};
