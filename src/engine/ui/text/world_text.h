#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text/glyph_mesh.h"

/// Shows a text in the world, in its object's xy plane and aligned to its origin. Sizes are in the
/// object's units.
///
/// Template fields: `text`, `color`, `box`, and those of `Renderer`, `TextStyle` and `TextDecor`.
class WorldText final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawQueue& queue) override;

    const std::string& GetText() const { return content; }
    void SetText(std::string value);

    Color color;

private:
    void Build();

    std::string content;
    TextStyle style{.size = 0.5f, .minSize = 0.2f};
    TextDecor decor;
    /// The room around the origin to wrap and fit in. Without one, lines end only where they say.
    std::optional<Vec2> box;

    std::optional<Color> builtColor;  // none while the mesh is out of date
    UiMesh mesh;
    Ptr<Texture> page;
};
