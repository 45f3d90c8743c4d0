#include "engine/text/typeface.h"

#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "support/temp_folder.h"

namespace {

// Latin and the CJK fallback, each in both weights.
constexpr Glyph kGlyphs[] = {{U'A'}, {U'A', true}, {U'g'}, {U'金'}, {U'币', true}, {U'&'}};

using Fields = std::vector<DistanceField>;

Fields DrawAll() {
    Fields fields;
    for (const Glyph glyph : kGlyphs) fields.push_back(Typeface::Instance().Draw(glyph));
    return fields;
}

void ExpectSame(const Fields& drawn, const Fields& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto character = static_cast<int>(kGlyphs[i].character);
        EXPECT_EQ(drawn[i].width, expected[i].width) << character;
        EXPECT_EQ(drawn[i].height, expected[i].height) << character;
        EXPECT_EQ(drawn[i].area, expected[i].area) << character;
        EXPECT_EQ(drawn[i].texels, expected[i].texels) << character;
    }
}

TEST(Typeface, DrawsTheSameFieldsAheadAsWhenAsked) {
    const Fields asked = DrawAll();
    Engine::EndBoot();

    // Some glyphs are measured before the helpers start, and some after.
    Typeface& typeface = Typeface::Instance();
    typeface.Metrics(kGlyphs[0]);
    typeface.Metrics(kGlyphs[3]);
    typeface.DrawAhead();
    for (const Glyph glyph : kGlyphs) typeface.Metrics(glyph);
    ExpectSame(DrawAll(), asked);
    // A glyph drawn again, as after the atlas turns a page, is drawn once more.
    ExpectSame(DrawAll(), asked);
}

TEST(Typeface, TakesTheFieldsThatTheBuildDrew) {
    const TempFolder folder;
    const std::string file = folder.Path() + "/glyphs.bin";
    Typeface::Instance().BakedFields().Record();
    const Fields drawn = DrawAll();
    Typeface::Instance().BakedFields().Write(file);
    Engine::EndBoot();

    ASSERT_TRUE(Typeface::Instance().BakedFields().Open(file));
    ExpectSame(DrawAll(), drawn);
}

TEST(Typeface, DrawsEveryLetterOfTheLanguagesOnOffer) {
    // Indonesian needs no more than English; Portuguese and Spanish need these, and the marks
    // that their texts are written with.
    const std::u32string letters = U"ãáâàçéêíóôõúüñÃÁÂÀÇÉÊÍÓÔÕÚÜÑ¿¡ºª«»“”‘’–—…€";
    for (const char32_t letter : letters) {
        EXPECT_TRUE(Typeface::Instance().Draws(letter)) << static_cast<int>(letter);
        for (const bool bold : {false, true}) {
            const DistanceField field = Typeface::Instance().Draw({letter, bold});
            EXPECT_GT(field.width * field.height, 0) << static_cast<int>(letter);
        }
    }
    EXPECT_FALSE(Typeface::Instance().Draws(U'\U0010FFFD'));  // private use: no face has it
}

TEST(Typeface, EndsItsBootWithGlyphsStillToDraw) {
    Typeface& typeface = Typeface::Instance();
    typeface.DrawAhead();
    for (char32_t c = U'一'; c < U'一' + 200; ++c) typeface.Metrics({c});
    typeface.Draw({U'一'});
    Engine::EndBoot();
}

}  // namespace
