#include "engine/render/graphics.h"

#include <stb/stb_image_write.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/draw_source.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"

namespace graphics {
namespace {

constexpr Rect kWhole{0, 0, 1, 1};
constexpr float kOverlayDepthRange = 10000;  // either side of the screen's plane
constexpr int kVerticalBlurPass = 1;
constexpr int kHorizontalBlurPass = 2;

struct Frame {
    DrawQueue queue;
    Ptr<RenderTexture> picture;
    Ptr<RenderTexture> filtered;
    Stats stats;
};

RenderTexture& Sized(Ptr<RenderTexture>& texture, int width, int height, Edges edges) {
    if (!texture || texture->Width() != width || texture->Height() != height ||
        texture->edges != edges) {
        texture = New<RenderTexture>(width, height, edges);
    }
    return *texture;
}

/// Of one copy of a mesh, without the outline's.
size_t TrianglesOf(const DrawState& state) {
    switch (state.part) {
        case MeshPart::Outline:
        case MeshPart::WideOutline: return 0;
        case MeshPart::Faceted: return state.mesh->FacetedIndices().size() / 3;
        case MeshPart::Smooth: return state.mesh->SmoothIndices().size() / 3;
        case MeshPart::All: return state.mesh->Indices().size() / 3;
        case MeshPart::Ball: return 2;  // the square that holds it
        default: return state.mesh->ShownIndices().size() / 3;
    }
}

void Clear(RenderTexture& target, const Rect& viewport, std::optional<Color> color) {
    if (gl::Device* device = gl::Device::Current()) device->Clear(target, viewport, color);
}

void Execute(const DrawList& list, RenderTexture& target, const Rect& viewport) {
    Stats& stats = PerBoot<Frame>().stats;
    for (const Batch& batch : list.batches) {
        const size_t perCount = batch.state.mesh ? 3 * TrianglesOf(batch.state) : 1;
        stats.triangles += static_cast<int>(batch.count * perCount / 3);
        ++stats.drawCalls;
    }
    if (gl::Device* device = gl::Device::Current()) device->Draw(target, viewport, list);
}

const DrawList& Gather(const Camera* camera, const Mat4& view, const Mat4& projection) {
    DrawQueue& queue = PerBoot<Frame>().queue;
    queue.Begin(view, projection);
    DrawSource::DrawAll(camera, queue);
    return queue.Finish();
}

void DrawStack(Camera& base, RenderTexture& target) {
    DrawCamera(base, target);
    for (const Ref<Camera>& overlay : std::vector(base.stack)) {
        if (overlay && overlay->overlay && overlay->IsRunning()) DrawCamera(*overlay, target);
    }
}

void DrawScreenOverlay(RenderTexture& target) {
    const Vec2 size = Screen::Size();
    const DrawList& list = Gather(
        nullptr, Mat4(1),
        glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -kOverlayDepthRange, kOverlayDepthRange));
    if (list.batches.empty()) return;
    Clear(target, kWhole, std::nullopt);
    Execute(list, target, kWhole);
}

void Unpremultiply(std::vector<uint8_t>& rgba) {
    uint8_t* const end = rgba.data() + rgba.size();
    for (uint8_t* pixel = rgba.data(); pixel != end; pixel += 4) {
        if (pixel[3] == 0 || pixel[3] == 255) continue;
        for (int c = 0; c < 3; ++c) {
            pixel[c] = static_cast<uint8_t>(std::min(pixel[c] * 255 / pixel[3], 255));
        }
    }
}

}  // namespace

RenderTexture& DrawFrame(int width, int height, Edges edges) {
    Frame& frame = PerBoot<Frame>();
    frame.stats = {};
    RenderTexture& picture = Sized(frame.picture, std::max(width, 1), std::max(height, 1), edges);
    std::vector<Ref<Camera>> cameras = Camera::All();
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera->overlay; });

    // Textures first, since the screen may show them.
    for (const Ref<Camera>& camera : cameras) {
        if (const Ptr<RenderTexture> target = camera->target) DrawStack(*camera, *target);
    }
    Clear(picture, kWhole, Color::Black());
    for (const Ref<Camera>& camera : cameras) {
        if (camera && !camera->target) DrawStack(*camera, picture);
    }
    DrawScreenOverlay(picture);
    return picture;
}

Stats LastFrame() {
    return PerBoot<Frame>().stats;
}

void DrawCamera(Camera& camera, RenderTexture& target) {
    Clear(target, camera.viewport, camera.overlay ? std::nullopt : camera.background);
    Execute(Gather(&camera, camera.ViewMatrix(), camera.ProjectionMatrix()), target,
            camera.viewport);
    if (!camera.imageEffect) return;
    RenderTexture& filtered =
        Sized(PerBoot<Frame>().filtered, target.Width(), target.Height(), Edges::Hard);
    logging::Guarded("An image effect", [&] {
        camera.imageEffect(target, filtered);
        Blit(filtered, target);
    });
}

void Blit(Texture& source, RenderTexture& target, const Material* material, int pass) {
    if (&source == &target) throw std::invalid_argument("A texture cannot be drawn into itself");
    DrawState state{.texture = &source, .blend = false};
    if (material) {
        state.program = material->GetShader()->traits.program;
        const float step = material->GetFloat("_Parameter");
        if (pass == kHorizontalBlurPass)
            state.parameters[0] = step / static_cast<float>(source.Width());
        if (pass == kVerticalBlurPass)
            state.parameters[1] = step / static_cast<float>(source.Height());
    }
    Execute(DrawList::Covering(state), target, kWhole);
}

Ptr<Texture> ReadBack(RenderTexture& target) {
    std::vector<uint8_t> pixels;
    if (gl::Device* device = gl::Device::Current()) pixels = device->ReadPixels(target);
    Unpremultiply(pixels);
    return New<Texture>(target.Width(), target.Height(), PixelFormat::Rgba, std::move(pixels));
}

Ptr<Texture> Screenshot() {
    return ReadBack(DrawFrame(Screen::Width(), Screen::Height()));
}

void SavePng(const Texture& picture, const std::filesystem::path& file) {
    if (!stbi_write_png(file.c_str(), picture.Width(), picture.Height(), picture.BytesPerPixel(),
                        picture.Pixels().data(), 0)) {
        throw std::runtime_error(fmt::format("Cannot write {}", file.string()));
    }
}

}  // namespace graphics
