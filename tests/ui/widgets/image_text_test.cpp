/*
 * Checks a number drawn as a row of digit pictures, its count-up animation, and a text that shows
 * sprites at its quad tags. A new value does not change the glyphs at once but at the next frame,
 * so the tests run frames between setting a value and looking at the children. Without the cache
 * the glyphs are destroyed and made anew, while with it they stay in a list and are switched on
 * and off. The animation drives the same value, starting from the one that was set before it was
 * added.
 */
#include "ui/widgets/framework/image_text.h"

#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "support/ui_test.h"

namespace {

using RoDurir::Item::GraphicText;
using RoDurir::Item::ImageText;
using RoDurir::Item::ImageTextNumScrollAni;

Ptr<Sprite> MakeSprite(std::string name, int width, int height) {
    const Ptr<Sprite> sprite = New<Sprite>(
        New<Texture>(width, height, PixelFormat::Alpha, std::vector<uint8_t>(width * height, 255)));
    sprite->SetName(std::move(name));
    return sprite;
}

class DigitImages : public UiTest {
protected:
    DigitImages() {
        // Each digit is one wider than the one before, from 20 for 0 to 29 for 9, so a size
        // reveals which pictures were used.
        for (int digit = 0; digit < 10; ++digit)
            digits.push_back(MakeSprite(fmt::format("atlas/digits/num_{}", digit), 20 + digit, 30));
    }

    Ref<ImageText> AddDigits(bool cached) {
        const auto row = AddBox("Number", {100, 100, 300, 60});
        const auto layout = row->AddComponent<HorizontalLayout>();
        const auto number = row->AddComponent<ImageText>();
        number->sprites = digits;
        // A character's place in the pattern selects the sprite, so both must keep the same order.
        number->pattern = "0123456789";
        number->useCacheImage = cached;
        RunFrames();
        return number;
    }

    // Lists the active children in order. Without the cache a glyph is named after its character.
    // With it the name is the glyph's place counted from 1, so "100" reads as 1, 2, 3.
    static std::vector<std::string> Shown(const Ref<ImageText>& number) {
        std::vector<std::string> names;
        for (const auto& child : number->Node()->Children()) {
            if (child->ActiveSelf()) names.push_back(child->Name());
        }
        return names;
    }

    std::vector<Ptr<Sprite>> digits;
};

TEST_F(DigitImages, ARebuildMakesAGlyphForEachCharacterAtTheNextFrame) {
    const auto number = AddDigits(false);
    number->SetValue("305");
    EXPECT_TRUE(Shown(number).empty()) << "not before the next frame";
    RunFrames();
    EXPECT_EQ(Shown(number), (std::vector<std::string>{"3", "0", "5"}));
    EXPECT_EQ(number->Node()->Require<Image>("3")->GetSprite(), digits[3]);
    EXPECT_EQ(number->Node()->Require<UiRect>("5")->Size(), Vec2(25, 30));
    EXPECT_EQ(UiRect::Of(number->Node())->Size(), Vec2(23 + 20 + 25, 30)) << "fitted to its glyphs";

    // The same value again changes nothing.
    const Ref<SceneObject> three = number->imageGO[0];
    number->SetValue("305");
    RunFrames();
    EXPECT_EQ(number->imageGO[0], three);

    number->SetValue("7");
    // Two values within one frame lead to a single refresh with the last one. The x is not in the
    // pattern, so it gets a glyph without a sprite.
    number->SetValue("7x");
    RunFrames();
    EXPECT_EQ(Shown(number), (std::vector<std::string>{"7", "x"}));
    EXPECT_FALSE(number->Node()->Require<Image>("x")->GetSprite()) << "x has no picture";
    EXPECT_FALSE(three) << "each refresh makes new glyphs";

    number->SetValue(std::nullopt);
    RunFrames();
    EXPECT_EQ(number->Node()->ChildCount(), 0);
}

TEST_F(DigitImages, TheCachedModeHidesGlyphsAndShowsThemAgain) {
    const auto number = AddDigits(true);
    number->SetValue("1234");
    RunFrames();
    ASSERT_EQ(number->images.size(), 4u);
    // A copy of the list, so the later comparisons prove that the very same images are used for
    // shorter, longer and missing values.
    const std::vector<Ref<Image>> made = number->images;
    EXPECT_EQ(Shown(number), (std::vector<std::string>{"1", "2", "3", "4"}));

    number->SetValue("12");
    RunFrames();
    EXPECT_EQ(Shown(number), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(number->images, made);

    number->SetValue("9876");
    RunFrames();
    EXPECT_EQ(number->images, made);
    EXPECT_EQ(Shown(number).size(), 4u);
    // The fourth image showed 4 before and now shows the 6 of "9876", so a reused image takes a
    // new sprite.
    EXPECT_EQ(made[3]->GetSprite(), digits[6]);

    number->SetValue(std::nullopt);
    RunFrames();
    EXPECT_TRUE(Shown(number).empty());
    EXPECT_EQ(number->images, made);
}

TEST_F(DigitImages, ANumberRollsUpAfterItsDelayOverItsDuration) {
    const auto number = AddDigits(true);
    number->SetValue("100");
    const auto roll = number->Node()->AddComponent<ImageTextNumScrollAni>();
    roll->delay = 0.5f;
    roll->duration = 1;
    RunFrames();
    const auto group = number->Node()->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    // During the delay the number is hidden by a canvas group at alpha 0. That group is removed
    // when the roll begins, and the reference then turns false.
    EXPECT_EQ(group->Alpha(), 0);
    RunSeconds(0.4f);
    EXPECT_TRUE(group) << "still unseen";

    RunSeconds(0.2f);
    EXPECT_FALSE(group);
    const int early = std::stoi(*number->value);
    // About 0.6 s have passed, 0.1 s of them in the roll of 1 s, so the value must still be small.
    // The limit of 15 leaves room for whole frames.
    EXPECT_LE(early, 15);
    RunSeconds(0.5f);
    const int middle = std::stoi(*number->value);
    EXPECT_GT(middle, early);
    EXPECT_LT(middle, 100);
    RunSeconds(0.6f);
    // By now about 1.7 s have passed, beyond the 1.5 s of delay and roll, and the value must be
    // exactly the one it started from.
    EXPECT_EQ(number->value, "100");
    EXPECT_EQ(Shown(number), (std::vector<std::string>{"1", "2", "3"}));

    // A value that is no number does not roll.
    const auto word = AddDigits(false);
    word->SetValue("abc");
    word->Node()->AddComponent<ImageTextNumScrollAni>()->duration = 1;
    RunSeconds(0.5f);
    EXPECT_EQ(word->value, "abc");
}

TEST_F(DigitImages, AQuadTagShowsItsSpriteWhereTheTagKeepsRoom) {
    const auto box = AddBox("Line", {0, 0, 600, 100});
    const auto line = box->AddComponent<GraphicText>();
    line->SpriteList = {MakeSprite("atlas/item/star", 10, 10),
                        MakeSprite("atlas/item/gem", 64, 32)};
    // The tag names just the last part of the sprite's path, so gem finds atlas/item/gem. Nothing
    // in the list ends in ruby.
    line->SetText("Gems <quad sprite=gem size=40 /> and <quad sprite=ruby size=40 />");
    RunFrames();
    ASSERT_EQ(line->Images().size(), 2u);
    const Ref<Image> gem = line->Images()[0];
    EXPECT_TRUE(gem->Node()->ActiveSelf());
    EXPECT_EQ(gem->GetSprite(), line->SpriteList[1]);
    // The 64 by 32 sprite keeps its ratio of 2 to 1, so the height is half of 36.21.
    EXPECT_NEAR(gem->Area().Width(), 36.21f, 0.01f);
    EXPECT_NEAR(gem->Area().Height(), 18.11f, 0.01f);
    // "Gems " fills places 0 to 4, so the whole tag stands as the one character at place 5. Its
    // ink rectangle supplies the sprite's position.
    const Rect room = line->Layout().characters[5].ink;
    EXPECT_FALSE(line->Layout().characters[5].IsDrawn()) << "the tag draws nothing itself";
    EXPECT_EQ(gem->Node()->LocalPosition(),
              Vec3(room.x, room.y + line->FontSize() * 0.4f - gem->Area().Height() / 2, 0));
    EXPECT_FALSE(line->Images()[1]->Node()->ActiveSelf()) << "no ruby in the list";

    line->SetText("None");
    RunFrames();
    EXPECT_EQ(line->Images().size(), 2u);
    EXPECT_FALSE(gem->Node()->ActiveSelf()) << "kept for later tags, hidden";
}

}  // namespace
