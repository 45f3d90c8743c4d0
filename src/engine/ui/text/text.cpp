/*
 * Keeps a string and its style and turns them into letters, arranging them only when a layout is
 * asked for. A change to what is arranged drops the stored layout and marks the mesh and the
 * surrounding layout dirty; the next Layout() call arranges anew. The decor is added in
 * FinishMesh, after BuildMesh has made the letters.
 */
#include "engine/ui/text/text.h"

#include "engine/render/texture.h"

REGISTER_COMPONENT(Text);

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", content);
    style.Describe(fields);
    decor.Describe(fields);
}

void Text::OnRectChanged() {
    arranged.reset();
    Graphic::OnRectChanged();
    // Another width may wrap to another height.
    if (style.wrap) MarkLayoutDirty();
}

void Text::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    Invalidate();
}

void Text::SetStyle(const TextStyle& value) {
    if (std::exchange(style, value) != value) Invalidate();
}

void Text::SetFontSize(float size) {
    if (std::exchange(style.size, size) != size) Invalidate();
}

void Text::SetAlignment(Alignment alignment) {
    if (std::exchange(style.align, alignment) != alignment) Invalidate();
}

// Decor moves no letter, so the arrangement stays and only the mesh is rebuilt.
void Text::SetDecor(const TextDecor& value) {
    if (std::exchange(decor, value) != value) MarkMeshDirty();
}

float Text::PreferredWidth() const {
    return typeset::PreferredWidth(content, style);
}

float Text::PreferredHeight() const {
    return typeset::PreferredHeight(content, style, Area().Width());
}

// The reference lasts only until the next change of text, style or rectangle.
const TextLayout& Text::Layout() const {
    if (!arranged) arranged = typeset::Arrange(content, style, Area().LocalRect());
    return *arranged;
}

LayoutSize Text::Measure(Axis axis) {
    // The preferred height depends on the present width, so the width has to be settled first.
    return {.min = 0, .preferred = axis == kHorizontal ? PreferredWidth() : PreferredHeight()};
}

void Text::BuildMesh(UiMesh& mesh) {
    page = glyph_mesh::AddLetters(mesh, Layout(), GetColor(), decor);
}

void Text::FinishMesh(UiMesh& mesh) {
    glyph_mesh::Decorate(mesh, decor, Layout().fontSize);
}

void Text::Invalidate() {
    arranged.reset();
    MarkMeshDirty();
    MarkLayoutDirty();
}
