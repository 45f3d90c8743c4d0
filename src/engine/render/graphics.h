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
Stats LastFrame();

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
