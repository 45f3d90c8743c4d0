#pragma once

#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite.h"

/// Draws a sprite in the world.
class SpriteRenderer final : public Renderer {
public:
    enum class Facing {
        Object,  // in its object's xy plane
        Ground,  // in its object's xz plane, top toward z
        Camera,
    };
    friend constexpr auto EnumNames(Facing) { return std::array{"object", "ground", "camera"}; }

    void Describe(Fields& fields) override;
    void Draw(DrawQueue& queue) override;

    Ptr<Sprite> sprite;
    std::optional<Shape> shape;  // drawn when there is no sprite
    Color color;
    /// In the object's units; by default the sprite's own. A sprite's border does not stretch.
    std::optional<Vec2> size;
    Facing facing = Facing::Object;
    bool flipX = false;
    bool flipY = false;

protected:
    std::string_view DefaultShader() const override;

private:
    Mat4 Plane(const DrawQueue& queue) const;
};
