/*
 * Draws a string as a mesh in the world and rebuilds it at drawing time when needed. builtColor
 * holds the color baked into the vertices and, when empty, says that the text has changed, so one
 * comparison in Draw covers both.
 */
#include "engine/ui/text/world_text.h"

#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(WorldText);

void WorldText::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("text", content)("color", color)("box", box);
    style.Describe(fields);
    decor.Describe(fields);
}

void WorldText::Draw(DrawQueue& queue) {
    if (builtColor != color) Build();
    Submit(queue, {.vertices = mesh.vertices,
                   .indices = mesh.indices,
                   .transform = Node()->WorldMatrix(),
                   .texture = page.Get()});
}

void WorldText::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    builtColor.reset();
}

void WorldText::Build() {
    TextStyle used = style;
    // Without a box the rectangle below is a point, which leaves no room to wrap, fit or cut in.
    if (!box) used.wrap = used.bestFit = used.truncate = false;
    const Vec2 half = box.value_or(Vec2()) / 2;
    const TextLayout layout = typeset::Arrange(content, used, Rect::FromCorners(-half, half));

    mesh.Clear();
    page = glyph_mesh::AddLetters(mesh, layout, color, decor);
    glyph_mesh::Decorate(mesh, decor, layout.fontSize);
    builtColor = color;
}
