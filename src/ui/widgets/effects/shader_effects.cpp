/*
 * Animates and recolours what is drawn by swapping meshes, writing material properties or
 * filtering a camera's picture. The registry is filled on creation, and `ScreenGray` asks it for a
 * shader on start, switching itself off if that or the camera is missing. `UVanim` prepares or
 * shares a mesh per tile on start, then only picks among them each frame. The pulses take their
 * timing from `AlphaPulse`, while each derived class gathers its targets on start and applies the
 * alpha in `Show`.
 */
#include "ui/widgets/effects/shader_effects.h"

#include "base/boot.h"
#include "base/log.h"
#include "base/numbers.h"
#include "core/game/game_mgr.h"
#include "engine/loop/time.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/graphic.h"

REGISTER_COMPONENT(KoShaderUtil);
REGISTER_COMPONENT(UVanim);
REGISTER_COMPONENT(FadeInOut);
REGISTER_COMPONENT(RenderShine);
REGISTER_COMPONENT(RenderFadeMask);
REGISTER_COMPONENT(ScreenGray);

namespace {

struct ShaderRegistry {
    Ref<KoShaderUtil> instance;
};

/// Far outside any texture: the frame that shows nothing.
constexpr float kBlank = 2147483648.f;
constexpr float kFadeSpeed = 2;

std::vector<Ptr<Material>> OwnMaterialsBelow(const SceneObject& root) {
    std::vector<Ptr<Material>> found;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>()) {
        for (const Ptr<Material>& material : renderer->OwnMaterials()) found.push_back(material);
    }
    return found;
}

}  // namespace

// The registry.

void KoShaderUtil::Describe(Fields& fields) {
    fields("_shaders", _shaders)("specialMats", specialMats);
}

void KoShaderUtil::OnCreated() {
    ShaderRegistry& registry = PerBoot<ShaderRegistry>();
    if (registry.instance) logging::Error("重复创建ShaderBinder");
    // A second registry is reported, yet still takes over from the first.
    registry.instance = this;
    // The renderer holds every shader already built; the registry names them all.
    if (_shaders.empty()) _shaders = Shader::All();
}

Ref<KoShaderUtil> KoShaderUtil::Instance() {
    return PerBoot<ShaderRegistry>().instance;
}

Ptr<Shader> KoShaderUtil::GetShader(std::string_view name) const {
    for (const Ptr<Shader>& shader : _shaders) {
        if (shader && shader->traits.name == name) return shader;
    }
    return nullptr;
}

// The flipbook.

struct UVanim::MeshSet {
    std::vector<Ptr<Mesh>> meshes;  // a tile each, then the blank
};

namespace {

// Entries are weak, so the table keeps no set alive, and are typed as void because `MeshSet` is
// private to `UVanim`.
std::map<std::string, std::weak_ptr<void>>& MeshTable() {
    struct Table {
        std::map<std::string, std::weak_ptr<void>> sets;
    };
    return PerBoot<Table>().sets;
}

}  // namespace

void UVanim::Describe(Fields& fields) {
    fields("uvAnimationTileX", uvAnimationTileX)("uvAnimationTileY", uvAnimationTileY);
    fields("framesPerSecond", framesPerSecond)("delayTime", delayTime)("realTime", realTime);
    fields("loop", loop)("isPlay", isPlay);
}

float UVanim::TimeLen() const {
    // Counts one frame more than there are tiles: 16 tiles at 10 frames a second without delay
    // last 17 / 10 = 1.7 seconds. A positive `realTime` overrides the sum.
    return realTime > 0 ? realTime : delayTime + (Tiles() + 1) / framesPerSecond;
}

void UVanim::OnStarted() {
    meshFilter = Node()->GetComponent<MeshRenderer>();
    if (!meshFilter) return;
    BuildMeshes();
    Show(0);
}

void UVanim::BuildMeshes() {
    const Ptr<Mesh> source = meshFilter->mesh;
    if (!source) return;
    meshType = source->Name() + meshFilter->SharedMaterial()->Name();
    // Sheets of one mesh and material share their meshes while any of them lives.
    if (const auto shared = MeshTable()[meshType].lock()) {
        meshes = std::static_pointer_cast<MeshSet>(shared);
        return;
    }
    meshes = std::make_shared<MeshSet>();
    MeshTable()[meshType] = meshes;
    size = {1.f / uvAnimationTileX, 1.f / uvAnimationTileY};

    const std::vector<MeshVertex>& vertices = source->Vertices();
    if (vertices.size() != 4 && vertices.size() != 8) {
        logging::Error("animTX不能挂载在非quad上！    {}", Node()->Name());
    }
    // Which corner each of the first four is, by 2u + v: smallest bottom left, largest top right.
    std::array<int, 4> order{0, 1, 2, 3};
    const size_t corners = std::min<size_t>(vertices.size(), 4);
    // Corners at uv (0,0), (0,1), (1,0) and (1,1) get keys 0, 1, 2 and 3, so sorting finds them
    // whatever order the mesh lists them in.
    const auto key = [&](int i) { return 2 * vertices[i].uv.x + vertices[i].uv.y; };
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(corners),
                     [&](int a, int b) { return key(a) < key(b); });
    if (corners == 4) {
        i1 = order[0];
        i2 = order[3];
        i3 = order[2];
        i4 = order[1];
    }

    for (int tile = 0; tile < Tiles(); ++tile) {
        // Tiles run left to right from the top row, while v grows upwards. On a 4 by 4 grid, tile
        // 5 has left 0.25 * 1 = 0.25 and bottom 1 - 0.25 - 0.25 * 1 = 0.5.
        const float left = size.x * (tile % uvAnimationTileX);
        const float bottom = 1 - size.y - size.y * (tile / uvAnimationTileX);
        std::vector<MeshVertex> copy = vertices;
        const auto set = [&](int at, Vec2 uv) {
            if (at < static_cast<int>(copy.size())) copy[at].uv = uv;
            // Eight vertices are taken as two quads with their corners in the same order.
            if (copy.size() == 8) copy[at + 4].uv = uv;
        };
        if (corners == 4) {
            set(i1, {left, bottom});
            set(i2, {left + size.x, bottom + size.y});
            set(i3, {left + size.x, bottom});
            set(i4, {left, bottom + size.y});
        }
        meshes->meshes.push_back(New<Mesh>(std::move(copy), source->Indices()));
    }
    std::vector<MeshVertex> blank = vertices;
    for (size_t i = 0; i < corners; ++i) blank[i].uv = {kBlank, kBlank};
    // Added last, so its index equals the tile count, which `Show` accepts and `OnFrame` uses to
    // end a play.
    meshes->meshes.push_back(New<Mesh>(std::move(blank), source->Indices()));
}

void UVanim::Show(int tile) {
    if (!meshes || tile < 0 || tile >= static_cast<int>(meshes->meshes.size())) return;
    meshFilter->mesh = meshes->meshes[tile];
    shown = tile;
}

void UVanim::OnEnabled() {
    isPlay = true;
    startTime = Time::Now() + delayTime;
}

void UVanim::OnFrame() {
    if (!meshFilter || !meshes) return;
    const float now = Time::Now();
    // A delay holds the sheet back for one frame only.
    if (now < startTime) {
        startTime = now;
        return;
    }
    // Rounding to the nearest frame brings tile 1 in after half a frame: at 10 frames a second,
    // 0.05 s gives 0.5, which rounds to 0, and 0.06 s gives 1.
    const int frame = static_cast<int>(num::RoundHalfEven((now - startTime) * framesPerSecond));
    if (!isPlay) return;
    const int tile = frame % Tiles();
    Show(tile);
    // With 16 tiles and no loop, reaching tile 15 switches at once to the blank at 16 and ends the
    // play until `OnEnabled` sets `isPlay` again.
    if (!loop && tile + 1 == Tiles()) {
        Show(Tiles());
        isPlay = false;
    }
}

void UVanim::OnDestroyed() {
    if (!meshes) return;
    MeshTable().erase(meshType);
    meshes.reset();
}

// The pulses.

void AlphaPulse::Describe(Fields& fields) {
    fields("mStartAlpha", mStartAlpha)("mEndAlpha", mEndAlpha)("mInerval", mInerval);
}

void AlphaPulse::Reset() {
    mPastTime = 0;
    mStateAdd = true;
    mNeedHide = false;
}

void AlphaPulse::SetAlpha(float alpha) {
    Show(alpha);
    mCurAlpha = alpha;
}

// `mSpeed` depends on the interval, so writing the field alone would shift the turning point
// without changing the pace.
void AlphaPulse::SetInterval(float interval) {
    mInerval = interval;
    UpdateSpeed();
}

// Each half-cycle rises or falls between the two alphas; once a fall that hides is done, the
// object goes back to the pool.
void AlphaPulse::OnFrame() {
    mPastTime += Time::Delta();
    if (mPastTime > mInerval) {
        mPastTime = 0;
        if (mNeedHide) {
            CGameMgr::EffectCache(Node());
            return;
        }
        mStateAdd = !mStateAdd;
    }
    // From 100 to 255 in 1 second the speed is 155, so 0.5 s into a rise the value is 177.5, or
    // about 0.7 once divided by 255.
    const float value =
        mStateAdd ? mStartAlpha + mSpeed * mPastTime : mEndAlpha - mSpeed * mPastTime;
    SetAlpha(num::Clamp01(value / 255));
}

void AlphaPulse::FadeOut() {
    mStateAdd = false;
    // Solves the falling line for the present alpha, so the fade starts without a jump. With end
    // 255, speed 155 and alpha 0.6, which is 153, the fall counts as 102 / 155, about 0.66 s, old.
    mPastTime = (mEndAlpha - 255 * mCurAlpha) / mSpeed;
    // Stays set until `Reset`; without that call, a reused object would go back to the pool after
    // its next half-cycle.
    mNeedHide = true;
}

void FadeInOut::OnStarted() {
    mGraphArr = Node()->GetComponentsInChildren<Graphic>();
    UpdateSpeed();
    Reset();
}

void FadeInOut::Show(float alpha) {
    for (const Ref<Graphic>& graphic : mGraphArr) {
        if (graphic) graphic->SetAlpha(alpha);
    }
}

void RenderShine::OnStarted() {
    mats = OwnMaterialsBelow(*Node());
    UpdateSpeed();
}

void RenderShine::Show(float alpha) {
    for (const Ptr<Material>& material : mats) {
        const char* property = material->HasProperty("_TintColor") ? "_TintColor" : "_Color";
        material->SetColor(property, material->GetColor(property).WithAlpha(alpha));
    }
}

void RenderFadeMask::Collect() {
    mats = OwnMaterialsBelow(*Node());
}

void RenderFadeMask::Start(bool in) {
    // Collecting again lets renderers added since the start take part. Progress restarts at 0 even
    // over a running fade.
    Collect();
    mIsIn = in;
    mSpeed = kFadeSpeed;
    mPastTime = 0;
    mEndValue = 1;
    mEnable = true;
}

void RenderFadeMask::OnFrame() {
    if (!mEnable) return;
    mPastTime += Time::Delta() * mSpeed;
    // The clamped value is written before the end test, so a step from 0.97 to 1.03 still leaves
    // the mask at exactly 1, or 0 when fading out.
    const float value = num::Clamp01(mPastTime);
    for (const Ptr<Material>& material : mats) {
        if (material->HasProperty("_N_mask"))
            material->SetFloat("_N_mask", mIsIn ? value : 1 - value);
    }
    if (mPastTime > mEndValue) {
        mPastTime = 0;
        mEnable = false;
    }
}

// The grey screen.

void ScreenGray::OnStarted() {
    const Ref<KoShaderUtil> registry = KoShaderUtil::Instance();
    curShader = registry ? registry->GetShader(SHADER_GRAY) : nullptr;
    if (!curShader || !Node()->GetComponent<Camera>()) SetEnabled(false);
}

void ScreenGray::OnEnabled() {
    if (const Ref<Camera> camera = Node()->GetComponent<Camera>()) {
        camera->imageEffect = {this, &ScreenGray::OnRenderImage};
    }
}

void ScreenGray::OnDisabled() {
    if (const Ref<Camera> camera = Node()->GetComponent<Camera>()) camera->imageEffect = nullptr;
    curMaterial = nullptr;
}

void ScreenGray::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!curShader) {
        graphics::Blit(source, destination);
        return;
    }
    if (!curMaterial) curMaterial = New<Material>(curShader);
    graphics::Blit(source, destination, curMaterial.Get());
    // The callback is cleared before it is called, so it can ask for another frame without that
    // request being lost.
    if (const auto capture = std::exchange(mCapCb, nullptr)) capture(destination);
}
