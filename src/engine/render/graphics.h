#pragma once

#include <filesystem>

#include "base/ptr.h"
#include "engine/render/texture.h"

class Camera;
class Material;

/// Draws the scene. With no `Window` open everything is still gathered and counted, but no pixel
/// changes.
namespace graphics {

struct Stats {
    int drawCalls = 0;
    int triangles = 0;  // without outlines
};

/// Draws every enabled base camera by depth, each with its overlays, and then the canvases that
/// have no camera. The picture is good until the next call.
RenderTexture& DrawFrame(int width, int height, Edges edges = Edges::Smooth);
/// Gathers what the next `DrawFrame` of the same size and edges draws, asking nothing of the
/// device unless a warm-up is due, so that it can be done while the device is still busy with the
/// frame before. Nothing may change the scene in between.
void GatherFrame(int width, int height, Edges edges = Edges::Smooth);
Stats LastFrame();

/// Draws the scene as it stands, but out of sight and with whatever lies outside the cameras'
/// views too, with each kind of edges, so that what it shows is on the device and the driver has
/// made all it needs to draw it before a frame does. Before any frame is drawn it also makes the
/// picture that a window would have by then, at the screen's size. Leaves `LastFrame` alone, and
/// does nothing with no `Window` open.
void Warm();
/// Warms at the start of the next `DrawFrame`, when the scene is as that frame draws it: its
/// layouts done, and its texts as they will show.
void WarmBeforeNextFrame();

/// Draws one camera alone into `target`, at once.
void DrawCamera(Camera& camera, RenderTexture& target);

/// Fills `target` with `source`, through a material's shader when one is given. The blur shader
/// works vertically in pass 1 and horizontally in pass 2, "_Parameter".x pixels to a step.
void Blit(Texture& source, RenderTexture& target, const Material* material = nullptr, int pass = 0);

/// What was drawn into `target`, as an ordinary texture.
Ptr<Texture> ReadBack(RenderTexture& target);
/// The scene as it stands, at the screen's size.
Ptr<Texture> Screenshot();
/// Throws when the file cannot be written.
void SavePng(const Texture& picture, const std::filesystem::path& file);

}  // namespace graphics
