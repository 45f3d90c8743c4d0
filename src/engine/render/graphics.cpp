#include "engine/render/graphics.h"

#include <stb/stb_image_write.h>

#include <array>
#include <glm/ext/matrix_clip_space.hpp>
#include <stdexcept>

#include "base/numbers.h"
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
// The warm-up's pictures are this much smaller than the screen each way: what is drawn matters
// there, not how many pixels it fills.
constexpr float kWarmShrink = 4;

/// One clearing and drawing into a target, as gathered before the device is asked for any of it.
struct Step {
    RenderTexture* target;
    Rect viewport;
    std::optional<Color> color;      // cleared with, besides depth and stencil
    const DrawList* list = nullptr;  // none for a clearing alone
    Ref<Camera> camera;              // whose image effect follows
};

/// A frame's steps, gathered before it is drawn.
struct Gathered {
    RenderTexture* picture;
    std::vector<Step> steps;
    size_t queuesBefore;  // those in use when it was gathered, given back once it is drawn
};

struct Frame {
    /// A queue for each view gathered and not yet drawn; each keeps its room from frame to frame.
    std::vector<std::unique_ptr<DrawQueue>> queues;
    size_t queuesInUse = 0;
    std::optional<Gathered> gathered;  // for the next frame
    /// The screen's picture with hard edges and with smooth ones, each kept while the other is
    /// drawn, so that a switch of edges makes nothing.
    std::array<Ptr<RenderTexture>, 2> pictures;
    std::optional<std::pair<int, int>> drawnSize;  // of the last frame
    Ptr<RenderTexture> filtered;
    Stats stats;
    bool warmDue = false;
};

Ptr<RenderTexture>& PictureWith(Frame& frame, Edges edges) {
    return frame.pictures[edges == Edges::Smooth];
}

RenderTexture& Sized(Ptr<RenderTexture>& texture, int width, int height, Edges edges) {
    if (!texture || texture->Width() != width || texture->Height() != height ||
        texture->edges != edges) {
        texture = New<RenderTexture>(width, height, edges);
    }
    return *texture;
}

/// Of one copy of a mesh, without the outline's.
size_t TrianglesOf(const DrawState& state) {
    const Mesh& mesh = *state.mesh;
    const bool above = state.fromAbove;
    switch (state.part) {
        case MeshPart::Outline:
        case MeshPart::WideOutline: return 0;
        case MeshPart::Faceted:
            return (above ? mesh.FacetedFromAbove() : mesh.FacetedIndices()).size() / 3;
        case MeshPart::Smooth:
            return (above ? mesh.SmoothFromAbove() : mesh.SmoothIndices()).size() / 3;
        case MeshPart::All: return mesh.Indices().size() / 3;
        case MeshPart::Ball: return 2;  // the square that holds it
        case MeshPart::Body:
            return (above ? mesh.ShownFromAbove() : mesh.ShownIndices()).size() / 3;
        default: return mesh.ShownIndices().size() / 3;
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

const DrawList& Gather(const Camera* camera, const Mat4& view, const Mat4& projection, Vec2 pixels,
                       bool culled) {
    Frame& frame = PerBoot<Frame>();
    if (frame.queuesInUse == frame.queues.size())
        frame.queues.push_back(std::make_unique<DrawQueue>());
    DrawQueue& queue = *frame.queues[frame.queuesInUse++];
    queue.Begin(view, projection, pixels, culled);
    DrawSource::DrawAll(camera, queue);
    return queue.Finish();
}

/// `shrunk`: how many times smaller the target is each way than the picture it stands for, which
/// decides how small things stand on it.
Step GatherView(Camera& camera, RenderTexture& target, bool culled, float shrunk = 1) {
    const Vec2 pixels = Vec2(static_cast<float>(target.Width()) * camera.viewport.width,
                             static_cast<float>(target.Height()) * camera.viewport.height) *
                        shrunk;
    const DrawList& list =
        Gather(&camera, camera.ViewMatrix(), camera.ProjectionMatrix(), pixels, culled);
    return {.target = &target,
            .viewport = camera.viewport,
            .color = camera.overlay ? std::nullopt : camera.background,
            .list = &list,
            .camera = Ref<Camera>(&camera)};
}

void GatherStack(Camera& base, RenderTexture& target, bool culled, std::vector<Step>& steps,
                 float shrunk = 1) {
    steps.push_back(GatherView(base, target, culled, shrunk));
    for (const Ref<Camera>& overlay : std::vector(base.stack)) {
        if (overlay && overlay->overlay && overlay->IsRunning())
            steps.push_back(GatherView(*overlay, target, culled, shrunk));
    }
}

void GatherScreenOverlay(RenderTexture& target, bool culled, float shrunk,
                         std::vector<Step>& steps) {
    const Vec2 size = Screen::Size();
    const DrawList& list = Gather(
        nullptr, Mat4(1),
        glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -kOverlayDepthRange, kOverlayDepthRange),
        Vec2(static_cast<float>(target.Width()), static_cast<float>(target.Height())) * shrunk,
        culled);
    if (!list.batches.empty())
        steps.push_back({.target = &target, .viewport = kWhole, .list = &list});
}

/// `shrunk` as for `GatherView`, of the screen's picture.
std::vector<Step> GatherScene(RenderTexture& picture, bool culled, float shrunk = 1) {
    std::vector<Ref<Camera>> cameras = Camera::All();
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera->overlay; });

    std::vector<Step> steps;
    // Textures first, since the screen may show them.
    for (const Ref<Camera>& camera : cameras) {
        if (const Ptr<RenderTexture> target = camera->target)
            GatherStack(*camera, *target, culled, steps);
    }
    steps.push_back({.target = &picture, .viewport = kWhole, .color = Color::Black()});
    for (const Ref<Camera>& camera : cameras) {
        if (camera && !camera->target) GatherStack(*camera, picture, culled, steps, shrunk);
    }
    GatherScreenOverlay(picture, culled, shrunk, steps);
    return steps;
}

void Run(const Step& step) {
    Clear(*step.target, step.viewport, step.color);
    if (step.list) Execute(*step.list, *step.target, step.viewport);
    if (!step.camera || !step.camera->imageEffect) return;
    RenderTexture& target = *step.target;
    RenderTexture& filtered =
        Sized(PerBoot<Frame>().filtered, target.Width(), target.Height(), Edges::Hard);
    logging::Guarded("An image effect", [&] {
        step.camera->imageEffect(target, filtered);
        Blit(filtered, target);
    });
}

/// Gives back, when it goes, the queues taken since it was made: their lists are drawn by then,
/// or given up. Until then an image effect that draws a camera gathers into another.
class QueuesTaken {
public:
    explicit QueuesTaken(size_t before = PerBoot<Frame>().queuesInUse) : before(before) {}
    QueuesTaken(const QueuesTaken&) = delete;
    QueuesTaken& operator=(const QueuesTaken&) = delete;
    ~QueuesTaken() { PerBoot<Frame>().queuesInUse = before; }

private:
    size_t before;
};

void DrawScene(RenderTexture& picture, bool culled, float shrunk = 1) {
    const QueuesTaken taken;
    for (const Step& step : GatherScene(picture, culled, shrunk)) Run(step);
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

RenderTexture& FramePicture(int width, int height, Edges edges) {
    Frame& frame = PerBoot<Frame>();
    frame.drawnSize = {std::max(width, 1), std::max(height, 1)};
    return Sized(PictureWith(frame, edges), frame.drawnSize->first, frame.drawnSize->second, edges);
}

}  // namespace

void GatherFrame(int width, int height, Edges edges) {
    Frame& frame = PerBoot<Frame>();
    if (frame.gathered) frame.queuesInUse = frame.gathered->queuesBefore;  // given up
    frame.gathered.reset();
    if (std::exchange(frame.warmDue, false)) Warm();
    RenderTexture& picture = FramePicture(width, height, edges);
    const size_t queuesBefore = frame.queuesInUse;
    try {
        frame.gathered = Gathered{&picture, GatherScene(picture, true), queuesBefore};
    } catch (...) {
        frame.queuesInUse = queuesBefore;
        throw;
    }
}

RenderTexture& DrawFrame(int width, int height, Edges edges) {
    Frame& frame = PerBoot<Frame>();
    const RenderTexture* gatheredInto = frame.gathered ? frame.gathered->picture : nullptr;
    if (!gatheredInto || gatheredInto != &FramePicture(width, height, edges))
        GatherFrame(width, height, edges);
    const Gathered gathered = std::move(*frame.gathered);
    frame.gathered.reset();
    const QueuesTaken taken(gathered.queuesBefore);
    frame.stats = {};
    for (const Step& step : gathered.steps) Run(step);
    return *gathered.picture;
}

void Warm() {
    gl::Device* device = gl::Device::Current();
    if (!device) return;
    Frame& frame = PerBoot<Frame>();
    // The frame's figures and its picture for image effects stay as the last frame left them.
    const Stats stats = frame.stats;
    const Ptr<RenderTexture> filtered = frame.filtered;
    // A window has drawn into a picture of the screen's size long before a scene is warmed. Off
    // screen, with no frame drawn yet, the first frame would make it, which on a software
    // renderer costs that frame 15 to 20 ms of drawing; and the first frame after a switch of
    // edges would make the other, multisampled or not. So both are made here, at the screen's
    // size, unless a frame has made one already at the size it draws.
    const auto [width, height] =
        frame.drawnSize.value_or(std::pair(Screen::Width(), Screen::Height()));
    for (const Edges edges : {Edges::Hard, Edges::Smooth}) {
        Ptr<RenderTexture>& picture = PictureWith(frame, edges);
        const bool made = picture && picture->Width() == width && picture->Height() == height;
        if (!made) Clear(Sized(picture, width, height, edges), kWhole, Color::Black());
    }
    const Vec2 size = Screen::Size() / kWarmShrink;
    for (const Edges edges : {Edges::Hard, Edges::Smooth}) {
        const auto picture = New<RenderTexture>(std::max(num::RoundToInt(size.x), 1),
                                                std::max(num::RoundToInt(size.y), 1), edges);
        // Each thing in the detail that the screen draws it in, so that what it needs is made.
        DrawScene(*picture, false, kWarmShrink);
        // Shown, a multisampled picture is resolved first, which a software renderer does with
        // a shader of its own.
        if (edges == Edges::Smooth) device->ReadPixels(*picture);
    }
    frame.filtered = filtered;
    frame.stats = stats;
    device->Finish();
}

Stats LastFrame() {
    return PerBoot<Frame>().stats;
}

void WarmBeforeNextFrame() {
    PerBoot<Frame>().warmDue = true;
}

void DrawCamera(Camera& camera, RenderTexture& target) {
    const QueuesTaken taken;
    Run(GatherView(camera, target, true));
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
