#pragma once

#include <optional>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/glyph_mesh.h"

/// Shows a text in its rectangle. It takes no hits unless told to.
///
/// Template fields: `text`, and those of `Graphic`, `TextStyle` and `TextDecor`. Mesh effects see
/// only the letters; the outline and the shadow are added after them.
class Text : public Graphic, public LayoutSource {
public:
    Text() { takesHits = false; }

    void Describe(Fields& fields) override;
    void OnRectChanged() override;

    /// Virtual for texts that show something other than what they are given.
    virtual const std::string& GetText() const { return content; }
    virtual void SetText(std::string value);

    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);
    float FontSize() const { return style.size; }
    void SetFontSize(float size);
    void SetAlignment(Alignment alignment);

    const TextDecor& Decor() const { return decor; }
    void SetDecor(const TextDecor& value);

    // These are right straight after a change, also while inactive.
    float PreferredWidth() const;
    /// At the rectangle's present width.
    float PreferredHeight() const;
    /// Where each character is, in the object's space.
    const TextLayout& Layout() const;
    /// Whether the text is too long for its rectangle (`TextLayout::overflows`).
    bool Overflows() const { return Layout().overflows; }

    Texture* MainTexture() const override { return page.Get(); }
    LayoutSize Measure(Axis axis) override;

protected:
    void BuildMesh(UiMesh& mesh) override;
    void FinishMesh(UiMesh& mesh) override;

private:
    void Invalidate();

    std::string content;
    TextStyle style;
    TextDecor decor;
    Ptr<Texture> page;
    mutable std::optional<TextLayout> arranged;
};
