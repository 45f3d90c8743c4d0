#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"

class Sprite;

/// Shows a sprite, or without one a rectangle of its colour.
class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    /// The way a filled image grows. The turning ones start at the top.
    enum class Fill { Right, Left, Up, Down, Clockwise, CounterClockwise };

    friend constexpr auto EnumNames(Type) { return std::array{"simple", "sliced", "filled"}; }
    friend constexpr auto EnumNames(Fill) {
        return std::array{"right", "left", "up", "down", "clockwise", "counter-clockwise"};
    }

    void Describe(Fields& fields) override;

    const Ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ptr<Sprite> value);
    /// Unless it was set: sliced for a sprite with a border, otherwise simple.
    Type GetType() const;
    void SetType(Type value);
    void SetFill(Fill value);
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Keeps the sprite's proportions inside the rectangle.
    void SetKeepAspect(bool value);
    void SetSlicedFill(bool value);
    /// How large a sliced sprite's border is drawn, against its own pixels.
    float BorderScale() const { return borderScale; }

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    Texture* MainTexture() const override;
    LayoutSize Measure(Axis axis) override;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    Rect DrawnArea() const;
    Rect Uv() const;
    void BuildSliced(UiMesh& mesh, const Rect& area) const;
    void BuildBar(UiMesh& mesh) const;
    void BuildPie(UiMesh& mesh) const;

    Ptr<Sprite> sprite;
    std::optional<Type> type;
    Fill fill = Fill::Right;
    float fillAmount = 1;
    float borderScale = 1;
    /// A linear fill of a sprite with a border stays nine-slice: a bar keeps its round ends.
    bool slicedFill = false;
    bool keepAspect = false;
};

/// Shows a texture, or a part of one.
class RawImage : public Graphic {
public:
    void Describe(Fields& fields) override;

    const Ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(Ptr<Texture> value) { texture = std::move(value); }
    const Rect& Uv() const { return uv; }
    void SetUv(const Rect& value);
    void SetNativeSize();

    Texture* MainTexture() const override { return texture.Get(); }

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    Ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
};
