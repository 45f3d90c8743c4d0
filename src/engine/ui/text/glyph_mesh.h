#pragma once

#include <optional>

#include "base/ptr.h"
#include "engine/ui/ui_mesh.h"

class Fields;
class Texture;
struct TextLayout;

/// The outline and the drop shadow under a text's letters. Lengths are in ems, so they keep their
/// look at every size.
struct TextDecor {
    static constexpr float kWidestOutline = 0.16f;

    bool operator==(const TextDecor&) const = default;
    void Describe(Fields& fields);

    /// How far the outline reaches beyond a letter; 0 without one.
    float Reach() const;

    std::optional<Color> outline;
    float outlineWidth = 0.085f;
    std::optional<Color> shadow;  // of the letters with their outline
    Vec2 shadowOffset{0, -0.07f};
};

/// Turns a layout into triangles.
namespace glyph_mesh {

/// Fills an empty mesh with a quad for each drawn character, in order, and returns the texture that
/// they use.
Ptr<Texture> AddLetters(UiMesh& mesh, const TextLayout& layout, Color color,
                        const TextDecor& decor);
/// Puts the outline and the shadow under whatever the mesh has become.
void Decorate(UiMesh& mesh, const TextDecor& decor, float fontSize);

}  // namespace glyph_mesh
