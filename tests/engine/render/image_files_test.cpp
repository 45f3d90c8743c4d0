#include "engine/render/image_files.h"

#include <gtest/gtest.h>

#include "support/gif_bytes.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// A GIF of 2 by 2: red for a tenth of a second, then with its top left pixel blue.
std::string TwoFrameGif() {
    return GifBytes(2, 2, {255, 0, 0}, {0, 0, 255},
                    {{.width = 2, .height = 2, .colour = 0, .hundredths = 10},
                     {.width = 1, .height = 1, .colour = 1, .hundredths = 20}});
}

TEST(ImageFiles, AGifGivesEachWholeFrameAndItsTime) {
    const std::string gif = TwoFrameGif();
    const auto frames = image_files::DecodeGif(gif);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames[0].seconds, 0.1f);
    EXPECT_FLOAT_EQ(frames[1].seconds, 0.2f);
    EXPECT_EQ(frames[0].picture->Pixel(0, 0), kRed);
    EXPECT_EQ(frames[1].picture->Pixel(0, 0), kBlue);
    EXPECT_EQ(frames[1].picture->Pixel(1, 1), kRed);
    EXPECT_EQ(image_files::Decode(gif)->Pixel(0, 0), kRed);
}

TEST(ImageFiles, APngComesBackAsItWasAndNothingElseIsAPicture) {
    std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 0, 255, 128};
    const Texture picture(2, 1, PixelFormat::Rgba, pixels);
    const Ptr<Texture> back = image_files::Decode(image_files::EncodePng(picture));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 2);
    EXPECT_TRUE(std::ranges::equal(back->Pixels(), pixels));

    std::string huge = image_files::EncodePng(picture);
    huge[16] = 0x7f;  // the width in the header, now far beyond any texture
    for (const std::string& bad : {std::string(), std::string("GIF89a"), huge}) {
        EXPECT_FALSE(image_files::Decode(bad));
        EXPECT_TRUE(image_files::DecodeGif(bad).empty());
    }
}

}  // namespace
