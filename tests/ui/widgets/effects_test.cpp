/*
 * Adds colour, outline, slope and material effects to a short text or an image and checks the
 * triangles, colours and material that result. The fixture supplies the text, reads its mesh back
 * as a flat list of triangle corners, and counts those corners with the effect off, so that copies
 * can be stated as multiples of the bare text. The outline, title, gray and slope tests write
 * plain fields and then switch the effect off and on before reading the result, whereas
 * SetTopColor shows up in the next mesh without that step.
 */
#include "engine/render/material.h"
#include "engine/ui/text/text.h"
#include "support/ui_test.h"
#include "ui/widgets/effects/gradient_effects.h"
#include "ui/widgets/effects/text_effects.h"

namespace {

class TextEffects : public UiTest {
protected:
    /// A text of three glyphs, 40 high.
    Ref<Text> AddText(std::string value = "ABC") {
        const Ref<Text> text = AddBox("Text", {0, 0, 400, 100})->AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText(std::move(value));
        // Half-transparent white, so that a gradient which kept the text's own colour or alpha
        // would not match the opaque colours expected later.
        text->SetColor({1, 1, 1, 0.5f});
        return text;
    }

    static std::vector<Vertex> Triangles(const Ref<Text>& text) {
        return text->GetMesh().Triangles();
    }

    // Looks the effect up by its base type, so it serves whichever effect the test added. The node
    // must already carry one, and a second effect could leave the count above that of the bare
    // text. The effect is enabled again before returning, so the caller can measure it straight
    // away.
    static size_t Plain(const Ref<Text>& text) {
        text->Node()->GetComponent<MeshEffect>()->SetEnabled(false);
        const size_t count = Triangles(text).size();
        text->Node()->GetComponent<MeshEffect>()->SetEnabled(true);
        return count;
    }
};

TEST_F(TextEffects, TwoColourGradientsRunFromTheTopGlyphToTheBottomOne) {
    const Ref<Text> text = AddText();
    const auto gradient = text->Node()->AddComponent<Ko::UI::KoTextColor>();
    gradient->topColor = {1, 0, 0, 1};
    gradient->bottomColor = {0, 0, 1, 1};
    float top = -1e9f, bottom = 1e9f;
    for (const Vertex& vertex : Triangles(text)) {
        top = std::max(top, vertex.position.y);
        bottom = std::min(bottom, vertex.position.y);
    }
    for (const Vertex& vertex : Triangles(text)) {
        // Exact comparison is enough here, because top and bottom were taken from the positions of
        // this same mesh. Corners between the two extremes are left unchecked, since their colour
        // depends on the blend.
        if (vertex.position.y == top) {
            EXPECT_EQ(vertex.color, Color(1, 0, 0, 1));
        } else if (vertex.position.y == bottom) {
            EXPECT_EQ(vertex.color, Color(0, 0, 1, 1));
        }
    }

    // Half of 255 is 127.5, and the expected 127 shows that the fraction is dropped, not rounded.
    EXPECT_EQ(LerpBytes(Color::Black(), Color::White(), 0.5f), Color::Bytes(127, 127, 127))
        << "halfway, truncated, and opaque whatever the text's alpha";
}

TEST_F(TextEffects, TheOutlineCopiesTheTextOncePerShadowAndCorner) {
    const Ref<Text> text = AddText();
    const auto outline = text->Node()->AddComponent<Ko::UI::KoOutLine>();
    const size_t plain = Plain(text);
    // Each shadow position costs five copies: one in place and four for the corners. Two positions
    // give 2 * 5 = 10, one gives 5.
    EXPECT_EQ(Triangles(text).size(), plain * 10)
        << "an outlined drop shadow under an outlined text";
    outline->shadowPosList = {{0, 0}};
    outline->SetEnabled(false);
    outline->SetEnabled(true);
    EXPECT_EQ(Triangles(text).size(), plain * 5);
    outline->shadowPosList = {{0, -6}, {0, 0}};
    outline->SetEnabled(false);
    outline->SetEnabled(true);
    const auto triangles = Triangles(text);
    EXPECT_EQ(triangles.size(), plain * 10) << "a second (0, 0) adds only another outline";
    // The mesh begins with the drop shadow and ends with the text itself, so the last run of plain
    // corners starts at size - plain. The first corner of each is the same corner of the same
    // glyph. At font size 40 the drop is 0.12 * 40 = 4.8, although the list entry says -6.
    EXPECT_NEAR(triangles.front().position.y, triangles[triangles.size() - plain].position.y - 4.8f,
                1e-4f)
        << "the drop shadow sits 0.12 of the font size below the text";
}

TEST_F(TextEffects, TheTitleStyleMakesAHundredAndTwentyEightCopies) {
    const Ref<Text> text = AddText();
    const auto title = text->Node()->AddComponent<Ko::UI::KoTextColor3>();
    const size_t plain = Plain(text);
    EXPECT_EQ(Triangles(text).size(), plain * 128);
    // Without shadow positions the copies vanish, leaving a single run of plain corners whose
    // colours can be checked directly.
    title->shadowPosList.clear();
    title->SetEnabled(false);
    title->SetEnabled(true);
    const auto triangles = Triangles(text);
    ASSERT_EQ(triangles.size(), plain);
    const auto highest = std::max_element(triangles.begin(), triangles.end(), [](auto& a, auto& b) {
        return a.position.y < b.position.y;
    });
    EXPECT_EQ(highest->color, title->topColor) << "only the gradient text is left";
}

TEST_F(TextEffects, GrayColorLendsItsMaterialWhileEnabled) {
    const auto image = AddImage("Image", {0, 0, 10, 10})->GetComponent<Image>();
    image->SetColor({0.5f, 0.5f, 0.5f, 1});
    const auto gray = image->Node()->AddComponent<Ko::UI::GrayColor>();
    // The material is assigned after the component was added, so the effect has to be enabled anew
    // for the image to receive it.
    gray->hueMaterial = New<Material>("Gray");
    gray->SetEnabled(false);
    gray->SetEnabled(true);
    EXPECT_EQ(image->GetMaterial(), gray->hueMaterial);
    EXPECT_EQ(gray->hueMaterial->MainColor(), image->GetColor());
    gray->SetEnabled(false);
    EXPECT_FALSE(image->GetMaterial());
}

TEST_F(TextEffects, ThreeColoursCutEachGlyphAtItsMiddle) {
    const Ref<Text> text = AddText();
    const auto bronze = text->Node()->AddComponent<VuzavErizevo::GradientText3Colors>();
    const size_t plain = Plain(text);
    const auto triangles = Triangles(text);
    ASSERT_EQ(triangles.size(), plain * 2);
    // Three glyphs of two triangles are 18 corners. The cut turns each glyph into two stacked
    // quads, which is 12 corners a glyph and 36 in all.
    EXPECT_EQ(triangles.size(), 36u);
    for (size_t glyph = 0; glyph < triangles.size(); glyph += 12) {
        const Vertex* quad = &triangles[glyph];
        EXPECT_EQ(quad[0].color, bronze->TopColor());
        EXPECT_EQ(quad[2].color, bronze->CenterColor());
        EXPECT_EQ(quad[9].color, bronze->BottomColor());
        // Corners 1 and 8 lie on the same side at the top and bottom, so the shared middle corner
        // must be exactly halfway between them.
        EXPECT_EQ(quad[2].position, (quad[1].position + quad[8].position) * 0.5f);
    }
}

TEST_F(TextEffects, AGradientFollowsItsColoursAndASlopeLeansTheTops) {
    const Ref<Text> text = AddText("I");
    const auto gradient = text->Node()->AddComponent<VuzavErizevo::Gradient>();
    // Builds the mesh once before the colour changes, so the next read proves that the setter
    // causes a rebuild and does not merely precede the first build.
    text->GetMesh();
    gradient->SetTopColor({0, 1, 0, 1});
    const auto painted = Triangles(text);
    EXPECT_EQ(painted[0].color, Color(0, 1, 0, 1));
    // The slope is then measured against the text without the gradient. Only x at the top may
    // move: by 4 for corner 0, and not at all for corner 2.
    gradient->SetEnabled(false);

    const auto before = Triangles(text);
    const auto slope = text->Node()->AddComponent<KoSlopeText>();
    slope->slope = 4;
    slope->SetEnabled(false);
    slope->SetEnabled(true);
    const auto leaning = Triangles(text);
    ASSERT_EQ(leaning.size(), before.size());
    EXPECT_EQ(leaning[0].position.x, before[0].position.x + 4) << "top left";
    EXPECT_EQ(leaning[2].position.x, before[2].position.x) << "bottom right";
}

}  // namespace
